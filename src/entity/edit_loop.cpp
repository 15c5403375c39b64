#include "common/screen.h"
#include "dictionary/edit_levels.h"
#include "dictionary/entities.h"
#include "entity/names.h"
#include "entity/pick_list.h"
#include "entity/type_operations.h"

namespace sw::entity {
namespace {

using dictionary::Command;
using dictionary::EntityName;
using dictionary::EntityTypeDescriptor;

/// How the related entity's edit may end for the outer one to go on: stored, locked, not to be added here, or
/// cancelled. Any other ending is a failure after which the outer record must not be stored either.
bool lets_outer_edit_go_on(Status status) {
  return status == Status::ok || status == entity_locked || status == not_added_here ||
         status == Status::cancelled;
}

/// The record of `level` waits on the edit stack. `ok`, or the failure with which the related edit ended.
Status open_related(EntityTypeDescriptor& type, const EntityName& name, std::size_t level) {
  const dictionary::EntityKey key{type.type_code, name};
  const bool exists = entity_exists(key);
  const bool view_only = type_operations(type).view_only;
  if (view_only && !exists) {
    show_message(Message::entity_not_found);
    return Status::ok;
  }
  if (is_open_at_outer_level(key, level)) {
    show_message(Message::already_being_edited);
    return Status::ok;
  }
  const Command change = exists ? Command::modify : Command::add;
  const Status status =
      add_or_modify_entity(type, name.view(), view_only ? Command::inspect : change, level + 1);
  return lets_outer_edit_go_on(status) ? Status::ok : status;
}

void pick_related(const EntityTypeDescriptor& type, EntityName pattern, std::span<char> field) {
  const bool of_types = type.type_number == dictionary::TypeNumber::entity_type;
  if (pick_entity(pattern, type, of_types ? PickMode::one_stored : PickMode::one) == Status::ok) {
    pad_copy(field, pattern.view());
  }
}

/// However the related entity's edit ends, that has been shown, and this record is back in the buffer. `ok`
/// lets the user go on with it.
Status step_into_related(const ZoomState& zoom, std::size_t level) {
  if (level >= deepest_edit_level) {
    show_message(Message::nesting_too_deep);
    return Status::ok;
  }
  EntityTypeDescriptor* type = entity_type_by_number(zoom.related_type);
  if (type == nullptr) return Status::reported;
  const EntityName name = trimmed(as_text(zoom.place->value));
  if (is_pattern(name)) {
    pick_related(*type, name, zoom.place->value);
    return Status::ok;
  }
  dictionary::push_edit_level(level);
  const Status status = open_related(*type, name, level);
  const Status restored = dictionary::pop_edit_level(level);
  return status != Status::ok ? status : restored;
}

/// Gives what the edit ends with, or `keep_editing`.
Status edit_once(EntityTypeDescriptor& type, ZoomState& zoom, Command command, std::size_t level) {
  const TypeOperationsRow operations = type_operations(type);
  const Status ending = operations.edit_callback(type, zoom, command);
  if (ending == step_requested) {
    const Status status = step_into_related(zoom, level);
    return status == Status::ok ? keep_editing : status;
  }
  if (ending != save_requested || operations.after_edit_callback == nullptr) return ending;
  const Status verdict = operations.after_edit_callback(dictionary::current_record_buffer());
  return verdict == Status::ok ? save_requested : verdict;
}

}  // namespace

Status entity_edit_loop(EntityTypeDescriptor& type, Command command, std::size_t level) {
  console().screen_intact = false;
  if (has(command, Command::add) && level > 0 && !type_operations(type).nested_add) {
    show_message(Message::cannot_add_here);
    return not_added_here;
  }
  ZoomState zoom;
  Status status = keep_editing;
  while (status == keep_editing) status = edit_once(type, zoom, command, level);
  return status;
}

}  // namespace sw::entity
