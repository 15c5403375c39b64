// The files that an entity owns beside its record. A name that a record holds is used only when it is a plain
// one, so that nothing outside the project's directory is touched. Every failure is shown.
#pragma once

#include <string_view>

#include "dictionary/entity_types.h"

namespace sw::entity {

/// Puts a new file name into `type.record()`, when the type has files.
void name_entity_file(const dictionary::EntityTypeDescriptor& type);

/// A file that is missing is no failure, here and in the next.
Status delete_entity_files(const dictionary::EntityTypeDescriptor& type, std::string_view file_name);
[[nodiscard]] Status copy_entity_file(std::string_view file_name, std::string_view new_file_name);

}  // namespace sw::entity
