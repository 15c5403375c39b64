#include <string>

#include "common/analysis_queue.h"
#include "dictionary/entities.h"
#include "entity/commands.h"
#include "entity/editing.h"
#include "entity/entity_files.h"
#include "entity/names.h"
#include "platform/program.h"

namespace sw::entity {

Status copy_entity(std::string_view name, std::string_view new_name, dictionary::EntityTypeDescriptor& type) {
  const platform::StopDeferral deferral;
  Status status = check_command_allowed(dictionary::Command::copy);
  if (status == Status::ok) status = read_named_entity(type, name);
  if (status == Status::ok) status = check_new_name(type, new_name);
  if (status != Status::ok) return status;

  const std::string old_file = type.file_name(as_text(type.record()));
  status = make_record_new(type, new_name);
  if (status == Status::ok) status = store_edited_entity(type, dictionary::Command::add);
  const std::string new_file = type.file_name(as_text(type.record()));
  if (status == Status::ok) status = copy_entity_file(old_file, new_file);
  if (status != Status::ok) return status;

  if (type.kind == dictionary::FileKind::diagram) {
    analysis_queue_add(
        {std::string_view(new_file), current_header().entity_id, AnalysisQueueEntry::new_graph},
        QueueMode::append);
  }
  show_message(Message::entity_copied);
  return Status::ok;
}

}  // namespace sw::entity
