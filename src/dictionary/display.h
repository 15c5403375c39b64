// How entities are named on the screen and on the disk.
#pragma once

#include <string>
#include <string_view>

#include "dictionary/entity_types.h"

namespace sw::dictionary {

/// A new name, in lower case, for the file of an entity of the type.
std::string make_entity_file_name(const EntityTypeDescriptor& type);

/// Shows a name and a text about it on the status line.
void show_entity_message(std::string_view name, std::string_view text);

/// Clears the first three rows and writes the text into the second.
void show_title_line(std::string_view text);
void show_entity_title(const AuditHeader& header, const EntityTypeDescriptor& type);

}  // namespace sw::dictionary
