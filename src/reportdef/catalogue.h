// The fields that a report can select, sort and print. docs/formats/report-definitions.md lists them.
#pragma once

#include <cstddef>
#include <string_view>

#include "dictionary/relationship_types.h"
#include "reportdef/work_area.h"

namespace sw::reportdef {

/// What the editor can show. An entity type other than ANY may have its Type field besides.
inline constexpr std::size_t max_catalogue_fields = 38;

inline constexpr std::string_view undefined_type_text =
    "This is not a defined type.  Please retype or try selector list.";
inline constexpr std::string_view no_field_definitions_text = "Can't find field definitions for this domain";

enum class Catalogue {
  keys,  ///< Only the types and names, and the verb.
  full,
};

/// Makes the catalogue of the work area's domain, and sets the size and the key of its records. A domain that
/// is neither screen data nor an entity type gets the flag `relationships`. Every failure is shown.
[[nodiscard]] Status build_field_catalogue(ReportWorkArea& area, Catalogue extent);

/// Takes the field Type from the catalogue of an entity type other than ANY, where it never varies. Whatever
/// names fields by position is filled in afterwards.
void drop_type_field(ReportWorkArea& area);

/// The entity of a record is its first side. A row of a relationship has a second.
enum class Side { first, second };

/// The positions of the fields that hold a side's type code and name; `no_field` when the catalogue has none.
int type_field(const ReportWorkArea& area, Side side = Side::first);
int name_field(const ReportWorkArea& area, Side side = Side::first);

}  // namespace sw::reportdef
