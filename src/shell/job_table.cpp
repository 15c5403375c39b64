#include "shell/job_table.h"

#include "common/messages.h"
#include "common/screen.h"
#include "platform/drive.h"
#include "platform/text_file.h"
#include "session/summary_line.h"
#include "shell/errors.h"

namespace sw::shell {
namespace {

using platform::TextReader;
using session::DocJobEntry;
using session::DocJobTable;
using session::DocumentJobLine;

constexpr std::size_t longest_job_line = 140;
constexpr std::string_view please_wait = "Processing data. The screen may go blank. Please Wait.";
constexpr std::string_view name_too_long = "System Error: Name for disk file too long";

/// A name that doesn't fit is left blank: cut short, it could be another file's.
DocJobEntry entry_of(const DocumentJobLine& job) {
  const std::string& name = needs_facility(job.type) ? job.entity : job.file_name;
  std::string parameters;
  for (const std::string& parameter : job.parameters) parameters += parameter + ' ';
  return {.job_type = job.type,
          .object_name = {name.size() <= sizeof(DocJobEntry::object_name) ? name : ""},
          .parameter_text = {parameters}};
}

/// The jobs beyond the table are left as they are, with their files, for the user to see to.
Status read_jobs(DocJobTable& table) {
  TextReader list(session::job_list_name);
  std::size_t count = 0;
  bool names_fit = true;
  bool beyond_limit = false;
  while (const auto line = list.read_line(longest_job_line)) {
    beyond_limit = count == table.jobs.size();
    if (beyond_limit) break;
    const DocumentJobLine job = session::parse_job_line(*line);
    names_fit = names_fit && job.file_name.size() <= sizeof(DocJobEntry::object_name);
    table.jobs[count++] = entry_of(job);
  }
  table.job_count = static_cast<std::int16_t>(count);
  if (!list || list.failed()) return report_system_error(job_list_error);
  if (!names_fit) {
    acknowledge(name_too_long);
    return Status::reported;
  }
  if (beyond_limit) {
    acknowledge("Document limit reached; will only process first 100 entries; Press any key");
    show_message(please_wait);
  }
  return Status::ok;
}

/// Empty when the summary has no line left for the job.
session::DtpTarget read_summary_target(TextReader& summary) {
  while (const auto line = summary.read_line()) {
    if (const auto target = session::target_of_summary_line(*line)) return *target;
  }
  return {};
}

Status read_targets(std::string_view summary_path, DocJobTable& table) {
  TextReader summary(summary_path);
  if (!summary) return report_system_error(session::run_file_error);
  if (!table.summary_directory.assign(summary_path.substr(0, summary_path.rfind('\\') + 1))) {
    acknowledge(name_too_long);
    return Status::reported;
  }
  for (DocJobEntry& job : std::span(table.jobs).first(table.job_count)) {
    const session::DtpTarget target = read_summary_target(summary);
    job.dtp_target_name.assign(target.name);
    job.dtp_graphics = target.graphics ? 1 : 0;
  }
  return summary.failed() ? report_system_error(summary_read_error) : Status::ok;
}

/// Without its batch file the run goes on, to the printer.
bool create_batch_file(std::string_view name) {
  if (state_area().selected_printer().serial()) {
    acknowledge("WARNING! Serial output, batch file may not run on printer. [Strike Any Key] ");
  }
  if (platform::File(name, platform::OpenMode::create).close()) return true;
  report_system_error(session::run_file_error);
  return false;
}

}  // namespace

Status read_job_list(const session::DocumentRunArea& run, DocJobTable& table) {
  table = {};
  table.dtp_flag = run.run_summary_path.view().empty() ? 0 : 1;
  table.saved_output_format = state_area().output_format;
  set_cursor(status_row, 1);
  show_message(please_wait);
  Status status = read_jobs(table);
  if (status == Status::ok && table.dtp_flag != 0) status = read_targets(run.run_summary_path.view(), table);
  // Made once the jobs are known, so that no empty batch file is there while a failure is shown.
  table.batch_flag = status == Status::ok && !run.run_batch_file.view().empty() &&
                             create_batch_file(run.run_batch_file.view())
                         ? 1
                         : 0;
  return status;
}

void discard_job(const DocJobEntry& job) {
  const std::string_view file = job.object_name.trimmed();
  if (names_temporary_file(job.job_type) && platform::is_plain_name(file)) platform::remove_file(file);
}

}  // namespace sw::shell
