#include "docprod/job_list.h"

#include "common/messages.h"
#include "platform/drive.h"

namespace sw::docprod {
namespace {

using session::JobType;

constexpr std::string_view no_job_list = "Cannot open interprocess communication file";

Status report_job_list_failure() {
  acknowledge(no_job_list);
  return Status::reported;
}

}  // namespace

bool dpf_open_job_list(RunState& run) {
  run.job_list = platform::TextWriter(session::job_list_name);
  if (run.job_list) return true;
  show_message(no_job_list);
  return false;
}

Status dpf_add_job(RunState& run, session::DocumentJobLine job) {
  run.job_list.write(session::format_job_line(job));
  if (!run.job_list.flush()) return report_job_list_failure();
  run.jobs.push_back(std::move(job));
  return Status::ok;
}

Status dpf_close_job_list(RunState& run) {
  return run.job_list.close() ? Status::ok : report_job_list_failure();
}

void dpf_discard_listed_files() {
  platform::TextReader list(session::job_list_name);
  if (!list) {
    report_job_list_failure();
    return;
  }
  while (const auto line = list.read_line()) {
    const session::DocumentJobLine job = session::parse_job_line(*line);
    if (job.type != JobType::group && job.type != JobType::text_file &&
        platform::is_plain_name(job.file_name)) {
      platform::remove_file(job.file_name);
    }
  }
}

}  // namespace sw::docprod
