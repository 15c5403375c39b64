// Keeping the time of the last change to the metamodel, while a facility maintains the system definition.
#pragma once

#include "common/status.h"
#include "dictionary/entity_record.h"

namespace sw::dictionary {

/// Remembers the time, when the facility and the type are ones whose changes count.
void note_system_definition_change(TypeNumber type, bool deleted);

/// Writes the time of the last noted change, if there was one, into the System Definition entity.
[[nodiscard]] Status stamp_system_definition();

}  // namespace sw::dictionary
