// The record in the current record buffer, on the screens of its type's chain of forms.
#pragma once

#include "entity/type_operations.h"

namespace sw::entity {

/// The `edit_callback` of every type that has none of its own. For `inspect` it is `show_entity_form`.
Status edit_entity_form(dictionary::EntityTypeDescriptor& type, ZoomState& zoom, dictionary::Command command);

/// Lets the user page through the record. `ok`, `cancelled`, or the status of a failure that has been shown.
[[nodiscard]] Status show_entity_form(dictionary::EntityTypeDescriptor& type);

}  // namespace sw::entity
