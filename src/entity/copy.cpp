/*
 * Copies one entity under a new name by turning the record in the current buffer into the new one.
 * The source is read into that buffer, the new name is checked, and then the record is renamed,
 * stamped and stored before its file is copied. Lists of entities take a path of their own.
 */
#include <string>

#include "common/analysis_queue.h"
#include "entity/commands.h"
#include "entity/editing.h"
#include "entity/entity_files.h"
#include "entity/names.h"
#include "platform/program.h"
#include "reportdef/entity_list.h"

namespace sw::entity {
namespace {

using dictionary::EntityTypeDescriptor;

/// A failure is shown, and the copy stands.
void queue_new_diagram(std::string_view file) {
  analysis_queue_add({file, current_header().entity_id, AnalysisQueueEntry::new_graph}, QueueMode::append);
}

Status copy_current(const EntityTypeDescriptor& type, std::string_view new_name) {
  const platform::StopDeferral deferral;
  if (type.type_number == dictionary::TypeNumber::entity_list) {
    return copy_entity_list(overlay<reportdef::EntityListRecord>(dictionary::current_record_buffer()),
                            new_name);
  }

  // Must be taken before `make_record_new`, which writes the new file name into the same record.
  const std::string old_file = type.file_name(as_text(type.record()));
  Status status = make_record_new(type, new_name);
  if (status == Status::ok) status = store_edited_entity(type, dictionary::Command::add);
  const std::string new_file = type.file_name(as_text(type.record()));
  if (status == Status::ok) status = copy_entity_file(old_file, new_file);
  // Reached only when the file copy gave `ok`, so a diagram is not queued after a failed one.
  if (status == Status::ok && type.kind == dictionary::FileKind::diagram) queue_new_diagram(new_file);
  return status;
}

}  // namespace

Status copy_entity(std::string_view name, std::string_view new_name, EntityTypeDescriptor& type) {
  Status status = check_command_allowed(dictionary::Command::copy);
  if (status == Status::ok) status = read_named_entity(type, name);
  // This check looks up a key with a cursor of its own, so the source record stays in the buffer
  // for `copy_current`.
  if (status == Status::ok) status = check_new_name(type, new_name);
  if (status == Status::ok) status = copy_current(type, new_name);
  if (status == Status::ok) show_message(Message::entity_copied);
  return status;
}

}  // namespace sw::entity
