// What a pick list offers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dictionary/system_definition.h"

namespace sw::entity {

struct PickRow {
  std::string name;
  std::string detail;  ///< The second column.
};

/// The entities of a type whose names begin with a prefix. They are read only as far as they are needed.
struct EntityRows {
  dictionary::DictionaryCursor cursor;
  std::string prefix;
  dictionary::ListColumn column;
  bool ended = false;
};

/// Appends rows until there are `count`, or no more. A failure is shown.
[[nodiscard]] Status read_entity_rows(EntityRows& source, std::vector<PickRow>& rows, std::size_t count);

/// True for the types whose lists come from the system definition.
bool lists_definition(dictionary::TypeNumber type);

/// All rows of such a list whose names begin with the prefix, in any case. A prefix that begins with a type's
/// code keeps the relationship types to that type's.
std::vector<PickRow> definition_rows(dictionary::TypeNumber list, std::string_view prefix);

}  // namespace sw::entity
