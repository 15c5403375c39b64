/*
 * Keeps the run's job list, in its file and in memory, along with the first failure that stopped
 * the run. The list is opened before any job is added and closed before it is read back. Clean-up
 * can therefore work from either copy. Both routes pass through one rule for what may be deleted.
 */
#include "docprod/job_list.h"

#include "common/messages.h"
#include "platform/drive.h"

namespace sw::docprod {
namespace {

using session::JobType;

void discard_job_file(const session::DocumentJobLine& job) {
  if (job.type != JobType::group && job.type != JobType::text_file &&
      platform::is_plain_name(job.file_name)) {
    platform::remove_file(job.file_name);
  }
}

}  // namespace

bool dpf_open_job_list(RunState& run) {
  run.job_list = platform::TextWriter(session::job_list_name);
  return static_cast<bool>(run.job_list);
}

// The line is formatted before the job is moved from, since the move leaves its strings
// unspecified. Flushing each line puts it in the file at once instead of at the close.
Status dpf_add_job(RunState& run, session::DocumentJobLine job) {
  run.job_list.write(session::format_job_line(job));
  run.jobs.push_back(std::move(job));
  return run.job_list.flush() ? Status::ok : dpf_stop_run(run, no_job_list);
}

Status dpf_close_job_list(RunState& run) {
  return run.job_list.close() ? Status::ok : dpf_stop_run(run, no_job_list);
}

// Giving `reported` lets a caller record the failure and return in one expression. A second
// failure, such as a failed close after a failed write, leaves the first in place.
Status dpf_stop_run(RunState& run, SystemError error) {
  if (!run.failure) run.failure = RunFailure{.error = error};
  return Status::reported;
}

Status dpf_stop_run(RunState& run, std::string_view text) {
  if (!run.failure) run.failure = RunFailure{.text = std::string(text)};
  return Status::reported;
}

void dpf_tell_failure(const RunState& run) {
  if (!run.failure) return;
  if (run.failure->error) {
    report_system_error(*run.failure->error);
  } else {
    acknowledge(run.failure->text);
  }
}

void dpf_discard_job_files(std::span<const session::DocumentJobLine> jobs) {
  for (const session::DocumentJobLine& job : jobs) discard_job_file(job);
}

void dpf_discard_listed_files() {
  platform::TextReader list(session::job_list_name);
  if (!list) {
    acknowledge(no_job_list);
    return;
  }
  while (const auto line = list.read_line()) discard_job_file(session::parse_job_line(*line));
}

}  // namespace sw::docprod
