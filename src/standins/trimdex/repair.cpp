/*
 * Checks one dictionary, repairs it when the check finds something, and words the outcome for the
 * user. The repair is a chain of steps in which a single status carries the first failure past the
 * steps that follow. The steps add their lines to one shared report, so a repair that stops
 * halfway still tells what it had done. The final status then picks the closing sentence.
 */
#include "records/repair.h"

#include "dictionary/repair.h"
#include "platform/code_page.h"
#include "platform/drive.h"
#include "records/take_back.h"
#include "standins/trimdex/left_out.h"
#include "standins/trimdex/settle.h"
#include "standins/trimdex/sound_records.h"
#include "standins/trimdex/take_back.h"
#include "standins/trimdex/trimdex.h"

namespace sw::trimdex {
namespace {

/// None for a sound dictionary.
std::optional<std::string> fault_of(const std::string& path) {
  // The first test that finds something gives the wording. An interrupted change is asked about
  // first, so that it is not reported as damage.
  if (!dictionary::is_closed_cleanly(path) || has_change_to_take_back(path)) return "was not closed properly";
  std::optional<std::string> fault = records::check_file_set(path);
  if (!fault) fault = faulty_record_in(path);
  if (fault) return "is damaged: " + *fault;
  // The file set may be sound and still have records set aside beside it. Counting them as a fault
  // makes a later run try again to take them in.
  if (!records::read_left_out(path).empty()) return "has records that a rebuild left out";
  return std::nullopt;
}

Status rebuild(const std::string& path, std::string& report) {
  const records::RebuildResult result = records::rebuild_file_set(path);
  if (result.status != Status::ok) return result.status;
  report += format_text("  Rebuilt it from its %zu records.\n", result.records);
  return Status::ok;
}

Status open_for_repair(const std::string& path, std::string& report) {
  const Status status = dictionary::open_for_repair(path);
  if (status == Status::ok && dictionary::ids_found_by_repair().log_made_again) {
    report +=
        format_text("  Its LOG record was missing: it is made again, with %d as the last id given out.\n",
                    dictionary::ids_found_by_repair().given);
  }
  return status;
}

/// A project's diagram files are named from its directory.
Status repair(const std::string& path, std::string& report, LeftOut& left_out) {
  // Adding 1 keeps the backslash: "C:\WORK\X" gives "C:\WORK\".
  if (!platform::set_current_directory(path.substr(0, path.rfind('\\') + 1))) return records::cannot_open;
  Status status = take_back_interrupted_change(path, report);
  if (status == Status::ok) status = rebuild(path, report);
  if (status == Status::ok) status = open_for_repair(path, report);
  if (status == Status::ok) status = settle_intent_record(report);
  if (status == Status::ok) status = take_in_left_out(path, left_out, report);
  // This needs the ids that the step before filled in: without them, the ids given to records that
  // were taken in could count as never given out.
  if (status == Status::ok) status = mend_records(report, left_out.ids);
  if (status == Status::ok) status = dictionary::finish_repair();
  dictionary::abandon_repair();
  // Only a repair that went through to its end removes the journal here; after a failure, one that
  // is still there stays for the next run.
  if (status == Status::ok && !records::remove_journal(path)) status = records::write_failed;
  // Until the dictionary is closed cleanly, those that are back are known by all but their ids.
  if (status == Status::ok && !records::write_left_out(path, left_out.aside)) status = records::write_failed;
  return status;
}

/// A folder under the name of a work file makes the rebuild fail as a full disk would.
std::optional<std::string> blocked_work_file(const std::string& path) {
  const std::string stem = path.substr(0, path.rfind('\\') + 1) + std::string(records::rebuild_work_name);
  for (const char* extension : {".DAT", ".IDX"}) {
    if (platform::directory_exists(stem + extension)) return platform::ascii_upper(stem + extension);
  }
  return std::nullopt;
}

std::string reason_for(const std::string& path, Status status) {
  if (status == Status::reported) return "the system definition, SLD.CMP, is missing or damaged";
  if (status == journal_unusable) {
    return "nothing was changed. Put back the journal that the change left and run trimdex again, or "
           "restore the project from a backup";
  }
  if (status == records_left_broken) {
    return "restore the records named above from a backup, or enter them again";
  }
  // This test looks at the disk and not at the status, so it comes after the statuses that have a
  // cause of their own, and before the write failure, whose advice to make room would not help.
  if (const std::optional<std::string> folder = blocked_work_file(path)) {
    return *folder + " is a folder: move it away and run trimdex again";
  }
  if (status == records::write_failed || status == records::cannot_create) {
    return "a write failed. Make room on the disk and run trimdex again";
  }
  if (status == records::cannot_open) return "its files can't be opened for writing";
  return format_text("keyed file error %d. Restore it from a backup", number_of(status));
}

}  // namespace

Outcome repair_dictionary(const std::string& path) {
  const std::optional<std::string> fault = fault_of(path);
  // The empty report is how the caller tells that the dictionary was left untouched.
  if (!fault) return {};
  std::string report = platform::ascii_upper(path) + " " + *fault + ".\n";
  LeftOut left_out;
  const Status status = repair(path, report, left_out);
  if (status == Status::ok && left_out.aside.empty()) return {true, report + "  It can be used again.\n"};
  // The repair went through, but records are still aside, so the outcome counts as not sound and
  // the program's exit code shows it.
  if (status == Status::ok) {
    return {
        false,
        report +
            "  It can be used again, but without the records kept aside: rename what has their names and\n"
            "  run trimdex again, or enter them again.\n"};
  }
  return {false, report + "  NOT repaired: " + reason_for(path, status) + ".\n"};
}

}  // namespace sw::trimdex
