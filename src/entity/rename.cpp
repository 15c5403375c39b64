#include <functional>

#include "common/analysis_queue.h"
#include "common/state_area.h"
#include "dictionary/diagram_types.h"
#include "dictionary/entities.h"
#include "dictionary/journalled.h"
#include "entity/commands.h"
#include "entity/editing.h"
#include "entity/names.h"
#include "platform/program.h"
#include "reportdef/entity_list.h"

namespace sw::entity {
namespace {

using dictionary::Command;
using dictionary::EntityName;
using dictionary::EntityTypeDescriptor;
using dictionary::TypeNumber;

struct RenameState {
  RenameFollowUp follow_up = rename_in_element_lists;
};

bool defining_system() { return state_area().facility_type == FacilityType::system_definition; }

/// A diagram that waits in the queue may show the entity without the dictionary knowing. False, after the
/// message, when the rename must wait.
bool queue_lets_rename(TypeNumber type) {
  if (is_graph_type(type) || !is_graph_element_type(type) || defining_system()) return true;
  const std::optional<std::int32_t> count = analysis_queue_count();
  if (count == 0) return true;
  show_message(count ? Message::queue_pending : Message::queue_missing);
  return false;
}

Status move_diagram_relationships(TypeNumber type, const dictionary::AuditHeader& header,
                                  std::string_view new_name) {
  const auto shown = dictionary::Progress::shown;
  if (is_graph_type(type)) {
    return move_relationships_of_graph_entity(header.key(), header.entity_id, new_name, shown);
  }
  if (!is_graph_element_type(type)) return Status::ok;
  return move_relationships_of_element_entity(header.key(), header.entity_id, new_name, shown);
}

/// In the Record that the current record buffer holds. False when it has no such entry.
bool rename_entries(const EntityName& old_name, const EntityName& new_name, bool of_record) {
  bool changed = false;
  for (auto& entry : overlay<dictionary::ElementListRecord>(dictionary::current_record_buffer()).entries) {
    if (entry.names_record() != of_record || entry.name.trimmed() != old_name.trimmed()) continue;
    entry.name = new_name;
    changed = true;
  }
  return changed;
}

/// A refusal that is on the status line has to be read before the next record replaces it.
bool may_change_current() {
  if (check_entity_lock(Command::modify, current_header()) == Status::ok) return true;
  if (!current_message().empty()) acknowledge(current_message());
  return false;
}

/// Stores each entity of the type that `change` alters in the current record buffer, unless it is locked, as
/// far as `length` says or else as far as the type's form finds it filled.
Status change_each(const EntityTypeDescriptor& type, const std::function<bool()>& change, int& count,
                   const std::function<std::size_t()>& length = nullptr) {
  dictionary::DictionaryCursor cursor = init_cursor(type);
  Status status = Status::ok;
  while ((status = read_next_entity(cursor, dictionary::current_record_buffer())) == Status::ok) {
    if (!change() || !may_change_current()) continue;
    status = store_edited_entity(type, Command::modify, length ? std::optional(length()) : std::nullopt);
    if (status != Status::ok) return status;
    ++count;
  }
  return status == Status::end_of_range ? Status::ok : dictionary::report_dictionary_error(status);
}

/// A list finds its continuation by name, and would end without a word where that name has gone.
Status rename_continuation(const EntityTypeDescriptor& lists, const EntityName& old_name,
                           const EntityName& new_name) {
  const auto list = []() -> reportdef::EntityListRecord& {
    return overlay<reportdef::EntityListRecord>(dictionary::current_record_buffer());
  };
  const auto relink = [&] {
    EntityName& next = list().continuation;
    if (next.trimmed() != old_name.trimmed()) return false;
    next = new_name;
    return true;
  };
  int count = 0;
  return change_each(lists, relink, count, [&] { return reportdef::stored_list_length(list()); });
}

Status rename_current(const EntityTypeDescriptor& type, const EntityName& old_name,
                      std::string_view new_name) {
  const platform::StopDeferral deferral;
  Status status = move_diagram_relationships(type.type_number, current_header(), new_name);
  if (status == Status::ok) {
    status = dictionary::report_dictionary_error(change_entity_name(type, old_name.view(), new_name));
  }
  const bool is_list = type.type_number == TypeNumber::entity_list;
  return status == Status::ok && is_list ? rename_continuation(type, old_name, new_name) : status;
}

}  // namespace

RenameFollowUp& rename_follow_up() { return platform::program_state<RenameState>().follow_up; }

Status rename_entity(std::string_view name, std::string_view new_name, EntityTypeDescriptor& type) {
  Status status = check_command_allowed(Command::rename);
  if (status == Status::ok) status = read_named_entity(type, name);
  if (status == Status::ok) status = check_entity_lock(Command::rename, current_header());
  if (status == Status::ok) status = check_new_name(type, new_name);
  // The refusal is the command's answer, and no failure.
  if (status == Status::ok && !queue_lets_rename(type.type_number)) return Status::ok;
  const EntityName old_name = current_header().entity_name;
  if (status == Status::ok) status = rename_current(type, old_name, new_name);
  if (status != Status::ok) return status;

  show_message(Message::entity_renamed);
  const bool is_contained = type.type_number == TypeNumber::record ||
                            (type.type_number == TypeNumber::element && !defining_system());
  return is_contained ? rename_follow_up()(old_name.view(), new_name, type) : Status::ok;
}

Status rename_in_element_lists(std::string_view old_name, std::string_view new_name,
                               const EntityTypeDescriptor& type) {
  if (!answers_yes(Message::confirm_rename_in_records)) return Status::ok;
  const EntityTypeDescriptor& records = built_in_type(TypeNumber::record);
  int count = 0;
  const Status status = change_each(
      records, [&] { return rename_entries(old_name, new_name, &type == &records); }, count);
  if (status == Status::ok) show_count_message(count, Message::records_updated);
  return status;
}

}  // namespace sw::entity
