// The names that commands are given, and the checks with which they start. Every refusal and failure is
// shown.
#pragma once

#include <string_view>

#include "dictionary/entity_types.h"

namespace sw::entity {

/// True for a name that holds a '*' or starts with a blank.
inline bool is_pattern(dictionary::EntityName name) { return dictionary::has_wildcard(name); }

/// What stands before the first '*'; all of the padded name when there is none.
inline std::string_view name_prefix(const dictionary::EntityName& name) {
  return name.view().substr(0, name.view().find('*'));
}

/// The header of the record in the current record buffer.
inline dictionary::AuditHeader& current_header() {
  return dictionary::header_of(dictionary::current_record_buffer());
}

/// Reads the entity, or the first that a wildcard stands for, into `type.record()` through the type's cursor.
/// `reported` when there is none.
[[nodiscard]] Status read_named_entity(dictionary::EntityTypeDescriptor& type, std::string_view name);

/// `reported` for a name that is not a valid one, or that an entity of the type has.
[[nodiscard]] Status check_new_name(const dictionary::EntityTypeDescriptor& type, std::string_view name);

}  // namespace sw::entity
