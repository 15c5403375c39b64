// A facility's side of `copy_system_definition_to_block`.
#pragma once

namespace sw::dictionary {

/// True when the program's command line said where the copies are.
bool block_has_copies();

/// Fills `relationship_types` and `field_locations`. False when a table has no end within its segment.
[[nodiscard]] bool read_copies_from_block();

}  // namespace sw::dictionary
