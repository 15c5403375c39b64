// The records that wait while the user has stepped into a related entity. Level 0 is the outermost.
#pragma once

#include "dictionary/entity_types.h"

namespace sw::dictionary {

/// Saves the current record buffer as that of a level, in place of this and any deeper level.
void push_edit_level(std::size_t level);

/// Puts a level's record back into the current record buffer. `not_found` for a level that was not saved.
[[nodiscard]] Status pop_edit_level(std::size_t level);

/// True when the entity is saved at this level or an outer one.
bool is_open_at_outer_level(const EntityKey& entity, std::size_t level);

}  // namespace sw::dictionary
