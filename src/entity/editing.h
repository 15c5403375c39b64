// Adding and changing an entity in the current record buffer: prepare, edit, store. Every failure is shown.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "common/keys.h"
#include "dictionary/audit.h"

namespace sw::entity {

inline constexpr Status entity_locked{2};   ///< By another user, so that the edit didn't begin.
inline constexpr Status not_added_here{3};  ///< The type can't be added from within another edit.
inline constexpr auto save_requested = static_cast<Status>(KeyCode::f3);

/// An edit that a command starts is at level 0, and each step into a related entity goes one deeper.
inline constexpr std::size_t deepest_edit_level = 6;

/// All three steps for `add` or `modify`, and a look at the entity for `inspect`. Gives `ok`, `cancelled`,
/// one of the two refusals above, or the status of a failure.
Status add_or_modify_entity(dictionary::EntityTypeDescriptor& type, std::string_view name,
                            dictionary::Command command, std::size_t level = 0);

/// Starts an empty record for `add`, and otherwise reads the entity's.
[[nodiscard]] Status prepare_entity_edit(dictionary::EntityTypeDescriptor& type, std::string_view name,
                                         dictionary::Command command);

/// Gives the record what no two entities share: its name, its stamps, its file name and a verb's code.
[[nodiscard]] Status make_record_new(const dictionary::EntityTypeDescriptor& type, std::string_view name);

/// Runs the type's edit routine, and opens the related entities that the user steps into. Only the ending
/// `save_requested` asks for the record to be stored.
[[nodiscard]] Status entity_edit_loop(dictionary::EntityTypeDescriptor& type, dictionary::Command command,
                                      std::size_t level = 0);

/// Stores the current record buffer as far as the type's form finds it filled, or, for a record whose layout
/// fixes its length, as far as `length` says.
[[nodiscard]] Status store_edited_entity(const dictionary::EntityTypeDescriptor& type,
                                         dictionary::Command command,
                                         std::optional<std::size_t> length = std::nullopt);

}  // namespace sw::entity
