#include "standins/trimdex/take_back.h"

#include <algorithm>
#include <optional>

#include "dictionary/stored_records.h"
#include "records/errors.h"
#include "records/take_back.h"

namespace sw::trimdex {
namespace {

using dictionary::IntentRecord;
using dictionary::Operation;

std::optional<IntentRecord> interrupted_intent(const records::LeftJournal& journal) {
  const std::string_view now = std::string_view(journal.spare_area).substr(0, sizeof(IntentRecord));
  if (load<IntentRecord>(now).pending == 0) return std::nullopt;
  for (const std::string& mark : journal.marks) {
    if (mark == now) return load<IntentRecord>(now);
  }
  return std::nullopt;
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
  return journal && interrupted_intent(*journal);
}

Status take_back_interrupted_change(const std::string& path, std::string& report) {
  const std::optional<records::LeftJournal> journal = records::read_left_journal(path);
  const std::optional<IntentRecord> intent = journal ? interrupted_intent(*journal) : std::nullopt;
  if (!intent) return Status::ok;
  if (const Status status = take_back(path, *intent, *journal); status != Status::ok) return status;
  report += "  Took back the change that was under way, whole.\n";
  // Were it taken back again after the rebuild, its old bytes would land among other records.
  return records::remove_journal(path) ? Status::ok : records::write_failed;
}

}  // namespace sw::trimdex
