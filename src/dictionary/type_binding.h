// Making an entity type ready for use: its cursor and its form.
#pragma once

#include "dictionary/entity_types.h"

namespace sw::dictionary {

/// Sets the type's own cursor before its first entity in the project's dictionary, and gives that cursor.
DictionaryCursor& bind_type_cursor(EntityTypeDescriptor& type);

/// The same in the system dictionary.
DictionaryCursor& bind_system_type_cursor(EntityTypeDescriptor& type);

/// Closes the form that was loaded last, unless it is this type's, loads this type's and binds its cursor.
/// `ok` or `reported`.
[[nodiscard]] Status load_type_form(EntityTypeDescriptor& type);

/// Opens a form of the type's for the caller to keep. `ok` or `reported`.
[[nodiscard]] Status open_type_form(const EntityTypeDescriptor& type, forms::FormHandle& form);

void release_type_forms_and_cursors();

/// Reads an entity of the system dictionary into `type.record()`. Every failure is shown.
[[nodiscard]] Status find_system_entity(EntityTypeDescriptor& type, std::string_view name);

}  // namespace sw::dictionary
