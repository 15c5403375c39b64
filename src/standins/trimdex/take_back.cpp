#include "standins/trimdex/take_back.h"

#include <algorithm>
#include <optional>

#include "dictionary/stored_records.h"
#include "platform/code_page.h"
#include "records/description.h"
#include "records/errors.h"
#include "records/take_back.h"

namespace sw::trimdex {
namespace {

using dictionary::IntentRecord;
using dictionary::Operation;
using records::JournalFault;

std::string_view intent_now(const records::LeftJournal& journal) {
  return std::string_view(journal.spare_area).substr(0, sizeof(IntentRecord));
}

bool pending(const records::LeftJournal& journal) {
  return load<IntentRecord>(intent_now(journal)).pending != 0;
}

bool holds_mark(const records::LeftJournal& journal) {
  return std::ranges::find(journal.marks, intent_now(journal)) != journal.marks.end();
}

/// What keeps the journal from taking back the change that the intent record says is under way. A stamp
/// is written only with a mark of the journal, so a stamped intent record that is none of its marks says
/// that the journal is of another change.
JournalFault fault_of(const records::LeftJournal& journal) {
  if (!pending(journal)) return JournalFault::none;
  if (journal.fault != JournalFault::none) return journal.fault;
  return journal.stamped && !holds_mark(journal) ? JournalFault::damaged : JournalFault::none;
}

std::optional<IntentRecord> interrupted_intent(const records::LeftJournal& journal) {
  const bool to_take_back =
      pending(journal) && fault_of(journal) == JournalFault::none && holds_mark(journal);
  return to_take_back ? std::optional(load<IntentRecord>(intent_now(journal))) : std::nullopt;
}

std::string_view what_is_wrong(JournalFault fault) {
  switch (fault) {
    case JournalFault::missing:
      return "is missing";
    case JournalFault::folder:
      return "is a folder";
    case JournalFault::link:
      return "is a link";
    case JournalFault::unreadable:
      return "can't be read";
    case JournalFault::cut_short:
      return "ends short of the change";
    default:
      return "is damaged";
  }
}

std::string journal_named(const std::string& path) {
  return platform::ascii_upper(records::build_file_description(path).journal_path());
}

/// No id that the change gave out is given out again.
dictionary::EntityId last_id_given(const records::LeftJournal& journal) {
  dictionary::EntityId last = 0;
  for (const std::string& mark : journal.marks) {
    if (mark.size() == sizeof(IntentRecord)) {
      last = std::max(last, load<IntentRecord>(mark).last_id_given.value());
    }
  }
  return last;
}

/// An add, a delete or a rewrite is inside the dictionary, and gone with the take-back. The other operations
/// may have changed diagrams already, so they are settled as a failed step would leave them.
bool changes_only_the_dictionary(const IntentRecord& intent) {
  return intent.operation == Operation::add || intent.operation == Operation::remove ||
         intent.operation == Operation::rewrite;
}

Status take_back(const std::string& path, IntentRecord intent, const records::LeftJournal& journal) {
  intent.last_id_given = last_id_given(journal);
  if (changes_only_the_dictionary(intent)) {
    return records::take_back_journal(path, offsetof(IntentRecord, last_id_given),
                                      view_of(intent.last_id_given));
  }
  return records::take_back_journal(path, 0, view_of(intent));
}

}  // namespace

bool has_change_to_take_back(const std::string& path) {
  const std::optional<records::LeftJournal> journal = records::read_left_journal(path);
  return journal && (interrupted_intent(*journal) || fault_of(*journal) != JournalFault::none);
}

Status take_back_interrupted_change(const std::string& path, std::string& report) {
  const std::optional<records::LeftJournal> journal = records::read_left_journal(path);
  if (!journal) return Status::ok;
  if (const JournalFault fault = fault_of(*journal); fault != JournalFault::none) {
    report += "  The journal of the change that was under way, " + journal_named(path) + ", " +
              std::string(what_is_wrong(fault)) + ".\n";
    return journal_unusable;
  }
  const std::optional<IntentRecord> intent = interrupted_intent(*journal);
  if (!intent) return Status::ok;
  if (const Status status = take_back(path, *intent, *journal); status != Status::ok) return status;
  report += "  Took back the change that was under way, whole.\n";
  // Were it taken back again after the rebuild, its old bytes would land among other records.
  return records::remove_journal(path) ? Status::ok : records::write_failed;
}

}  // namespace sw::trimdex
