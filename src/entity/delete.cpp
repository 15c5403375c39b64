/*
 * Deletes one entity or all that share a prefix, with the current record buffer as the common
 * state. The first match is read into the buffer, the user may choose to be asked about each
 * entity, and a loop then offers the buffered record and reads the next. For each one deleted,
 * relationships go first, then the record, then its files. The count gathered on the way is shown
 * at the end, also after a cancel.
 */
#include <string>

#include "dictionary/diagram_types.h"
#include "dictionary/entities.h"
#include "dictionary/journalled.h"
#include "entity/commands.h"
#include "entity/entity_files.h"
#include "entity/names.h"
#include "platform/program.h"

namespace sw::entity {
namespace {

using dictionary::Command;
using dictionary::EntityTypeDescriptor;

/// One Delete command. The entity in question is the one in the current record buffer.
struct Deletion {
  EntityTypeDescriptor& type;
  std::string_view prefix;
  bool ask_each = false;
  int count = 0;

  // A name without '*' gives a prefix of the full name width, while "AB*" gives one of 2
  // characters and so counts as a wildcard.
  [[nodiscard]] bool wildcard() const { return prefix.size() < dictionary::entity_name_width; }
};

KeyCode ask_about(const dictionary::EntityName& name) {
  constexpr std::size_t name_position = 15;
  std::string question = message_text(Message::confirm_delete);
  // The question is padded to at least 15 characters because `replace` throws when its position
  // lies beyond the end. A text of 10 characters gets 5 blanks, and the name follows them.
  question.resize(std::max(question.size(), name_position), ' ');
  return acknowledge(question.replace(name_position, sizeof(name), name.view()));
}

Status remove_diagram_relationships(dictionary::TypeNumber type, const dictionary::AuditHeader& header) {
  const auto shown = dictionary::Progress::shown;
  if (is_graph_type(type)) return remove_relationships_of_graph_entity(header.key(), header.entity_id, shown);
  if (!is_graph_element_type(type)) return Status::ok;
  return remove_relationships_of_element_entity(header.key(), header.entity_id, shown);
}

/// The files go last, so that an entity that could not be deleted still has them.
Status delete_current(Deletion& deletion) {
  const platform::StopDeferral deferral;
  EntityTypeDescriptor& type = deletion.type;
  // Relationships are found by the key and id in the header, and if removing them fails the entity
  // itself stays.
  Status status = remove_diagram_relationships(type.type_number, current_header());
  if (status == Status::ok) status = dictionary::report_dictionary_error(delete_entity(type.cursor));
  if (status != Status::ok) return status;
  ++deletion.count;
  // The status is not passed on: a failure has been shown by then, and the entity is already gone
  // and counted.
  delete_entity_files(type, type.file_name(as_text(type.record())));
  return Status::ok;
}

/// `ok` also for an entity that is passed over.
Status offer_current(Deletion& deletion) {
  if (const Status lock = check_entity_lock(Command::remove, current_header()); lock != Status::ok) {
    // A locked entity is skipped within a wildcard, but ends the command when it was named itself.
    return deletion.wildcard() ? Status::ok : lock;
  }
  if (!deletion.ask_each) return delete_current(deletion);
  const KeyCode answer = ask_about(current_header().entity_name);
  if (answer == KeyCode::escape) return Status::cancelled;
  return is_key(answer, 'Y') ? delete_current(deletion) : Status::ok;
}

Status offer_matches(Deletion& deletion) {
  EntityTypeDescriptor& type = deletion.type;
  // The buffer already holds the first match on entry. With the prefix "AB", ABLE and ABOUT are
  // offered, and reading ACE ends the loop.
  while (current_header().entity_name.view().starts_with(deletion.prefix)) {
    Status status = offer_current(deletion);
    if (status != Status::ok || !deletion.wildcard()) return status;
    status = read_next_entity(type.cursor, type.record());
    if (status == Status::end_of_range) break;
    if (status != Status::ok) return dictionary::report_dictionary_error(status);
  }
  return Status::ok;
}

Status choose_questions(Deletion& deletion) {
  if (!deletion.wildcard() || !deletion.ask_each) return Status::ok;
  const KeyCode answer = acknowledge(Message::confirm_each_entity);
  // Any key but N keeps the questions on, so a mistyped answer doesn't lead to unasked deletions.
  deletion.ask_each = !is_key(answer, 'N');
  return answer == KeyCode::escape ? Status::cancelled : Status::ok;
}

}  // namespace

Status delete_entities(std::string_view name, EntityTypeDescriptor& type, Confirm confirm) {
  // `prefix` is a view into this copy, which therefore has to outlive `deletion`.
  const dictionary::EntityName pattern = name;
  Deletion deletion{type, name_prefix(pattern), confirm == Confirm::yes};
  Status status = check_command_allowed(Command::remove);
  if (status == Status::ok) status = read_named_entity(type, name);
  if (status == Status::ok) status = choose_questions(deletion);
  if (status == Status::ok) status = offer_matches(deletion);
  // A cancel still leads to the count: Escape at the third question after two deletions reports 2
  // and gives `ok`.
  if (status != Status::ok && status != Status::cancelled) return status;
  show_count_message(deletion.count, Message::entities_deleted);
  return Status::ok;
}

}  // namespace sw::entity
