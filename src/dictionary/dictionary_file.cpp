/*
 * Opens, closes and creates dictionaries, and brackets changes to them with an intent record. The
 * LOG record carries an open mark and the id counter from one session to the next: opening sets
 * the mark and loads the counter, closing does the reverse, and a mark found in the wrong state
 * asks for a repair. Within a session a change runs from write_intent_record to
 * clear_intent_record, or to withdraw_intent_record when it is given up, with a journal open in
 * between. The DictionaryFile holds what these steps share: the handle, the counter, the last
 * settled intent record and the flag that refuses further changes.
 */
#include "dictionary/dictionary_file.h"

#include <string>

#include "common/state_area.h"
#include "dictionary/change_stamp.h"
#include "dictionary/record_store.h"
#include "dictionary/rule_questions.h"
#include "dictionary/system_definition.h"
#include "platform/program.h"
#include "records/description.h"

namespace sw::dictionary {
namespace {

struct Dictionaries {
  DictionaryFile project;
  DictionaryFile system;
};

// Goes by address, not by path: the local object in create_dictionary is never the project's, even
// when its path ends in the project's file name.
bool is_project(const DictionaryFile& file) { return &file == &project_dictionary(); }

// Decides both who loads the definition and who frees it, so the session mode has to be the same
// at the open and the close.
bool owns_system_definition(const DictionaryFile& file) {
  return is_project(file) || session_tables().session_mode_letter == installing_mode;
}

Status open_file_set(DictionaryFile& file, std::string_view path = {}) {
  const std::string usual = is_project(file) ? records::project_dictionary_name
                                             : in_form_directory(records::system_dictionary_name);
  // A flag left from an earlier opening would refuse every change and have this opening marked for
  // repair.
  file.unsettled = false;
  return records::fileopen(file.handle, path.empty() ? usual : path, records::FileMode::variable_length);
}

/// Gives `status`, unless that is `ok` and the close fails.
Status close_file_set(DictionaryFile& file, Status status) {
  const Status closed = records::fileclos(file.handle);
  return status == Status::ok ? closed : status;
}

Status read_log_record(DictionaryFile& file, LogRecord& log) {
  return records::recgetk(file.handle, bytes_of(log), view_of(log_key));
}

Status add_log_record(DictionaryFile& file) { return records::recput(file.handle, view_of(LogRecord{})); }

enum class LogMode { open, close };

/// An open that finds the dictionary open, and a close that finds it closed, mark it for repair.
Status update_log_record(DictionaryFile& file, LogMode mode, LogRecord& log) {
  if (const Status status = read_log_record(file, log); status != Status::ok) return status;
  const bool was_open = (log.state & LogRecord::open) != 0;
  // An open that finds the mark set compares true with true, and a close that finds it clear
  // compares false with false: both are wrong. In the normal cases the two sides differ. Nothing
  // in this function takes the repair mark off again, so it outlasts later orderly opens and
  // closes.
  if (was_open == (mode == LogMode::open) || file.unsettled) log.state |= LogRecord::not_closed_properly;
  if (mode == LogMode::open) {
    log.state |= LogRecord::open;
    // From here on the counter lives in memory, and the LOG record gets it back only at the close.
    // Meanwhile the intent record keeps the last id on the disk.
    file.next_entity_id = log.next_entity_id;
  } else {
    log.state &= ~LogRecord::open;
    log.next_entity_id = file.next_entity_id;
  }
  return records::recupdat(file.handle, view_of(log));
}

/// Needs no flush: the file set's update flag has reached the disk ahead of this write, and alone has the
/// dictionary repaired after a loss of power.
Status mark_open(DictionaryFile& file) {
  LogRecord log;
  if (const Status status = update_log_record(file, LogMode::open, log); status != Status::ok) return status;
  return (log.state & LogRecord::not_closed_properly) != 0 ? Status::reported : Status::ok;
}

}  // namespace

DictionaryFile& project_dictionary() { return platform::program_state<Dictionaries>().project; }
DictionaryFile& system_dictionary() { return platform::program_state<Dictionaries>().system; }

Status open_dictionary(DictionaryFile& file, std::string_view path) {
  const platform::StopDeferral deferral;
  // Opening a dictionary that is already open closes it first, with its LOG record brought up to
  // date; for a closed one this does nothing.
  if (const Status status = close_dictionary(file); status != Status::ok) return status;
  if (const Status status = open_file_set(file, path); status != Status::ok) return status;
  // Closes the file set alone. A close through close_dictionary would update the LOG record a
  // second time, for a dictionary that was never properly opened.
  if (const Status status = mark_open(file); status != Status::ok) return close_file_set(file, status);
  answer_rule_questions();
  const Status status = owns_system_definition(file) ? load_system_definition() : Status::ok;
  // The LOG record is marked open by now, so this has to be the full close, which takes the mark
  // off. Its status is dropped, and the caller gets the failure of the load.
  if (status != Status::ok) close_dictionary(file);
  return status;
}

Status close_dictionary(DictionaryFile& file) {
  if (!file.handle) return Status::ok;
  const platform::StopDeferral deferral;
  // Stamping comes while the definition is still loaded and the file still open. A failure is
  // reported and kept in last_status(), but neither stops the close nor shows in the returned
  // status.
  if (const Status stamped = is_project(file) ? stamp_system_definition() : Status::ok;
      stamped != Status::ok) {
    last_status() = report_system_error(change_stamp_error, stamped);
  }
  if (owns_system_definition(file)) free_system_definition();
  LogRecord log;
  // The LOG record is written while the argument is worked out, so before the file set closes. If
  // that write fails the files are closed all the same, and its status is the one returned.
  return close_file_set(file, update_log_record(file, LogMode::close, log));
}

OpenDictionary::~OpenDictionary() {
  // An exception that left a destructor would terminate the program on the spot.
  try {
    close_dictionary(file_);
  } catch (const platform::ProgramEnd&) {
    // A damaged index has been reported, and the dictionary stays marked as open.
  }
}

Status create_dictionary(std::string_view path) {
  DictionaryFile file;
  Status status = records::filecreat(path, records::FileMode::variable_length);
  if (status == Status::ok) status = open_file_set(file, path);
  return status == Status::ok ? close_file_set(file, add_log_record(file)) : status;
}

Status check_dictionary_closed(DictionaryFile& file) {
  // Opens without mark_open, so that looking at a dictionary doesn't itself mark it as open.
  Status status = open_file_set(file);
  if (status != Status::ok) return status == records::not_closed_cleanly ? not_closed_properly : status;
  LogRecord log;
  status = read_log_record(file, log);
  if (status == Status::not_found) status = add_log_record(file);
  return close_file_set(file, status == Status::ok && log.needs_repair() ? not_closed_properly : status);
}

Status flush_dictionary(DictionaryFile& file) { return records::commit_file_set(file.handle); }

EntityId assign_entity_id(DictionaryFile& file) {
  // The field holds the last id given, despite its name: at 41, a call stores and returns 42. The
  // sum is done in unsigned arithmetic, where passing the top wraps round and is not undefined.
  return file.next_entity_id = static_cast<EntityId>(static_cast<std::uint32_t>(file.next_entity_id) + 1);
}

Status write_intent_record(DictionaryFile& file, EntityId id, Operation operation,
                           std::string_view new_name) {
  if (file.unsettled) return records::write_failed;
  // Keeps the state to go back to. When a batch writes a second intent record it finds its first
  // one still pending and leaves `settled` alone, so a withdrawal goes back to before the whole
  // batch.
  if (const std::optional<IntentRecord> before = read_intent_record(file); before && before->pending == 0) {
    file.settled = *before;
  }
  const IntentRecord intent{.pending = 1,
                            .entity_id = id,
                            .operation = operation,
                            .new_name = new_name,
                            .last_id_given = file.next_entity_id};
  Status status = records::begin_journal(file.handle, view_of(intent));
  if (status == Status::ok) status = records::write_spare_area(file.handle, 0, view_of(intent));
  return status == Status::ok ? flush_dictionary(file) : status;
}

Status clear_intent_record(DictionaryFile& file) {
  // The change is on the disk before the intent record says that it is complete: a loss of power can keep
  // any of the writes that follow the last sync, and the clear without them. The clear and the last id that
  // the change gave out go in one write of one block, so that neither reaches the disk without the other.
  IntentRecord done;
  Status status = flush_dictionary(file);
  // Reads the record back so that only two fields change; the entity, operation and name of the
  // last change stay in it.
  if (status == Status::ok) status = records::read_spare_area(file.handle, 0, bytes_of(done));
  if (status == Status::ok) {
    done.pending = 0;
    done.last_id_given = file.next_entity_id;
    status = records::write_spare_area(file.handle, 0, view_of(done));
  }
  if (status == Status::ok) status = flush_dictionary(file);
  end_change(file);
  return status;
}

void withdraw_intent_record(DictionaryFile& file) {
  if (flush_dictionary(file) != Status::ok) return;
  IntentRecord settled = file.settled;
  // The old record comes back with the present counter, so that ids given out during the failed
  // change are not given out again after a crash.
  settled.last_id_given = file.next_entity_id;
  if (records::write_spare_area(file.handle, 0, view_of(settled)) == Status::ok) {
    std::ignore = flush_dictionary(file);
  }
  end_change(file);
  file.unsettled = false;
}

void end_change(DictionaryFile& file) { std::ignore = records::end_journal(file.handle); }

std::optional<IntentRecord> read_intent_record(DictionaryFile& file) {
  IntentRecord intent;
  if (records::read_spare_area(file.handle, 0, bytes_of(intent)) != Status::ok) return std::nullopt;
  return intent;
}

bool intent_pending(DictionaryFile& file) {
  return read_intent_record(file).value_or(IntentRecord{}).pending != 0;
}

}  // namespace sw::dictionary
