// What differs from type to type in the edit of an entity.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "entity/editing.h"

namespace sw::entity {

inline constexpr auto step_requested = static_cast<Status>(KeyCode::f4);

/// From an after-edit routine that has refused the record, and said why.
inline constexpr Status keep_editing{3};

/// Where the user pressed F4 and what the field names, so that the edit can go on at the same place.
struct ZoomState {
  struct Place {
    std::size_t form = 0;  ///< Of the chain.
    int placement = 0;
    std::vector<int> region_tops;
    std::span<char> value;  ///< The field's bytes in the current record buffer.
  };

  std::optional<Place> place;  ///< None before the first step.
  dictionary::TypeNumber related_type = dictionary::TypeNumber::none;
};

struct TypeOperationsRow {
  bool nested_add = true;  ///< An entity can be added from within another's edit.
  bool view_only = false;  ///< A step into an entity only shows it.

  /// Edits the current record buffer. Gives `save_requested`, `step_requested` with the `ZoomState` filled,
  /// or what the edit ends with.
  Status (*edit_callback)(dictionary::EntityTypeDescriptor&, ZoomState&, dictionary::Command) = nullptr;

  /// Null, or what follows the save key: `ok` lets the record be stored.
  Status (*after_edit_callback)(std::span<char> record) = nullptr;
};

TypeOperationsRow type_operations(const dictionary::EntityTypeDescriptor& type);

/// The start of an Entity Type (ENT) entity's record.
struct EntityTypeRecord {
  dictionary::AuditHeader header;
  Reserved<60> definition{};
  dictionary::TypeCode type_code;
  Reserved<1> reserved_183{};
  dictionary::TypeNumber type_number{};
  Reserved<3> reserved_185{};
  FixedText<forms::form_name_size> form_name;
  Reserved<16> reserved_204{};
  Le<std::int32_t> record_length;
};
static_assert(sizeof(EntityTypeRecord) == 224 && offsetof(EntityTypeRecord, type_number) == 184 &&
              offsetof(EntityTypeRecord, form_name) == 188);

/// Checks an ENT record's code and form, gives it the form's record length, and makes the entity type of its
/// number what it says. `ok` or `keep_editing`.
Status apply_entity_type_definition(std::span<char> record);

}  // namespace sw::entity
