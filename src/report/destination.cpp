#include "report/destination.h"

#include <tuple>

#include "common/printing/print_file.h"
#include "common/printing/printer_setup.h"
#include "common/screen.h"
#include "platform/drive.h"
#include "platform/program.h"
#include "report/errors.h"

namespace sw::report {
namespace {

using forms::Destination;
using forms::output_destination;
using printing::PrintResult;

struct JobState {
  platform::TextWriter* file = nullptr;
};

JobState& job_state() { return platform::program_state<JobState>(); }

bool to_printer() { return has(output_destination(), Destination::printer); }

Message failure_message(PrintResult result) {
  switch (result) {
    case PrintResult::file_not_opened:
      return Message::print_file_not_opened;
    case PrintResult::not_ready:
      return Message::printer_not_ready;
    case PrintResult::queue_full:
      return Message::print_queue_full;
    case PrintResult::unavailable:
      return Message::print_unavailable;
    default:
      return Message::print_failed;
  }
}

/// A spool that the disk had no room to print from takes room that is missing, and nothing else prints it.
Status print_spool_file() {
  const bool wanted = has(output_destination(), Destination::file);
  const PrintResult result =
      print_file(forms::output_name(), wanted ? printing::PrintFlags::keep : printing::PrintFlags::temporary);
  if (result == PrintResult::printed) return Status::ok;
  if (result != PrintResult::disk_full) {
    acknowledge(failure_message(result));
    return Status::reported;
  }
  if (!wanted) platform::remove_file(forms::output_name());
  // What a report to a file says, with the key that the printer's messages ask for.
  acknowledge(message_text(Message::work_list_full) + ". " + message_text(Message::press_any_key));
  return Status::reported;
}

}  // namespace

platform::TextWriter* job_output_file() { return job_state().file; }

ScopedJobOutput::ScopedJobOutput(platform::TextWriter& file, Destination destination) {
  job_state().file = &file;
  output_destination() = destination;
}

ScopedJobOutput::~ScopedJobOutput() { job_state().file = nullptr; }

ReportFile::~ReportFile() {
  if (spool.empty() || !own) return;
  std::ignore = own.close();
  platform::remove_file(spool);
}

void cancel_printing() { output_destination() = without(output_destination(), Destination::printer); }

Status begin_report_output(ReportFile& file, int line_width) {
  // Whoever opened the job file sets the printer up for it, and resets it: a report only writes into it.
  file.job = job_output_file();
  if (file.job != nullptr) return Status::ok;
  forms::clear_destination_prompt();
  if (forms::ask_output_destination(file.own) != Status::ok) {
    show_message(Message::changes_discarded);
    return Status::cancelled;
  }
  if (file.own) file.path = forms::output_name();
  if (output_destination() == Destination::printer) file.spool = file.path;
  if (to_printer()) printing::set_up_printer(line_width, file.writer());
  return Status::ok;
}

Status end_report_output(ReportFile& file) {
  if (has(output_destination(), Destination::screen)) {
    set_scroll_window({});
    set_cursor(1, 1);
  }
  if (!file.own) return Status::ok;

  const bool failure_known = file.own.failed();
  if (to_printer()) printing::reset_printer(file.own);
  const bool closed = file.own.close();
  if (!file.spool.empty() && !(closed && to_printer())) platform::remove_file(file.spool);
  // A report that a full disk cut short is no report: nothing of it stays.
  if (failure_known || !closed) platform::remove_file(file.path);
  if (failure_known) return Status::ok;
  if (!closed) return report_system_error(output_close_error, last_status());
  return to_printer() ? print_spool_file() : Status::ok;
}

}  // namespace sw::report
