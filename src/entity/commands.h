// What a facility can do with the entities of one type. Every failure is shown. Whatever draws over the
// caller's screen clears `screen_intact`.
#pragma once

#include <string_view>

#include "dictionary/entity_types.h"
#include "entity/action.h"
#include "reportdef/print_format.h"

namespace sw::entity {

/// Runs a standard report or a command on an entity, or on those that a wildcard stands for. A blank name
/// means all. A name that the user picks replaces `name`. `target` is the new name of a copy or a rename.
/// Sets `last_status`.
Status dictionary_command(dictionary::EntityTypeDescriptor& type, Action action, dictionary::EntityName& name,
                          std::string_view target = {});

/// The standard report that an action asks for; `none` for none.
reportdef::PrintFormat report_format_of(Action action);

enum class Confirm { no, yes };

/// Deletes an entity, or all whose names begin with what stands before the first '*', and shows how many.
[[nodiscard]] Status delete_entities(std::string_view name, dictionary::EntityTypeDescriptor& type,
                                     Confirm confirm);

/// An entity that owns a pair of data files is copied without them, and a list with its continuations.
[[nodiscard]] Status copy_entity(std::string_view name, std::string_view new_name,
                                 dictionary::EntityTypeDescriptor& type);

/// The entity keeps its id. The diagrams that show it and the lists that continue in it get the new name.
/// `cancelled` while the analysis queue forbids changing diagrams.
[[nodiscard]] Status rename_entity(std::string_view name, std::string_view new_name,
                                   dictionary::EntityTypeDescriptor& type);

/// Offers to put the new name of a record or an element into the records that contain the old one.
[[nodiscard]] Status rename_in_element_lists(std::string_view old_name, std::string_view new_name,
                                             const dictionary::EntityTypeDescriptor& type);

using RenameFollowUp = Status (*)(std::string_view old_name, std::string_view new_name,
                                  const dictionary::EntityTypeDescriptor& type);

/// What follows the rename of a record or an element: `rename_in_element_lists`, unless the program has put
/// another routine here.
RenameFollowUp& rename_follow_up();

[[nodiscard]] Status inspect_entity(std::string_view name, dictionary::EntityTypeDescriptor& type);

}  // namespace sw::entity
