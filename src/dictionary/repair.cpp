#include "dictionary/repair.h"

#include <algorithm>

#include "dictionary/record_store.h"
#include "dictionary/system_definition.h"
#include "platform/program.h"

namespace sw::dictionary {
namespace {

/// An entity that is being renamed may be there only as its copy, whose id is negative.
Status raise_id_counter(DictionaryFile& file) {
  StoredHead head;
  Status status = records::recgetk(file.handle, bytes_of(head), {}, records::Index::name,
                                   records::Search::greater_or_equal);
  for (; status == Status::ok; status = records::record_next(file.handle, bytes_of(head))) {
    const EntityId id = head.entity_id;
    file.next_entity_id =
        std::max(file.next_entity_id, head.key.key_class == KeyClass::being_renamed ? negated(id) : id);
  }
  return is_missing(status) ? Status::ok : status;
}

Status renew_log_record(DictionaryFile& file) {
  FoundIds& found_ids = platform::program_state<FoundIds>();
  std::string stored;
  const Status found = read_stored_record(file, log_key, stored);
  if (found != Status::ok && found != Status::not_found) return found;
  // An add that was interrupted has used its id up, though no record has it, and so has an entity that is
  // gone.
  const IntentRecord intent = read_intent_record(file).value_or(IntentRecord{});
  file.next_entity_id =
      std::max<EntityId>({load<LogRecord>(stored).next_entity_id, intent.entity_id, intent.last_id_given});
  found_ids.given = file.next_entity_id;
  if (const Status status = raise_id_counter(file); status != Status::ok) return status;
  found_ids.held = file.next_entity_id;
  found_ids.log_made_again = found == Status::not_found;
  if (found_ids.log_made_again) found_ids.given = found_ids.held;
  // The LOG record keeps what was given out, so that a repair that is run again tells a record whose id is
  // noise as this one does. Closing stores the counter.
  const LogRecord log{.state = LogRecord::open, .next_entity_id = found_ids.given};
  return write_entity_record(file, log_key, std::string(view_of(log)),
                             found == Status::ok ? Write::rewrite : Write::add);
}

/// A change that was under way is settled as a session makes one: what the repair overwrites from here on is
/// journaled under the intent record, which stays pending until the repair is done. So a repair that is cut
/// off is taken back whole by the next one, which settles the change again.
Status journal_settling(DictionaryFile& file) {
  const std::optional<IntentRecord> intent = read_intent_record(file);
  if (!intent) return records::read_failed;
  return intent->pending != 0 ? records::begin_journal(file.handle, view_of(*intent)) : Status::ok;
}

}  // namespace

bool is_closed_cleanly(std::string_view path) {
  records::FileSetHandle handle;
  LogRecord log;
  try {
    return records::fileopen(handle, path, records::FileMode::read_only) == Status::ok &&
           records::recgetk(handle, bytes_of(log), view_of(log_key)) == Status::ok && !log.needs_repair();
  } catch (const platform::ProgramEnd&) {
    return false;  // A damaged index.
  }
}

Status open_for_repair(std::string_view path) {
  DictionaryFile& file = project_dictionary();
  file.unsettled = false;
  Status status = records::fileopen(file.handle, path, records::FileMode::variable_length);
  if (status == Status::ok) status = journal_settling(file);
  if (status == Status::ok) status = renew_log_record(file);
  return status == Status::ok ? load_system_definition() : status;
}

Status finish_repair() {
  DictionaryFile& file = project_dictionary();
  Status status = flush_dictionary(file);
  if (status == Status::ok) status = clear_intent_record(file);
  return status == Status::ok ? close_dictionary(file) : status;
}

FoundIds ids_found_by_repair() { return platform::program_state<FoundIds>(); }

void abandon_repair() { project_dictionary().handle = {}; }

}  // namespace sw::dictionary
