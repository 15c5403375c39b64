/*
 * Carries out the job list of a document run as a chain of shell states. The list is read into the
 * job table; next_doc_job then takes the current job and may hand off a facility, which ends this
 * run of the shell, and finish_doc_job delivers the output. When no job is left, the batch file is
 * written. Both finish_batch_file and fail_run close with end_run, which leads back to the
 * facility that asked for the run. The job table and the session areas carry the run across a
 * hand-off.
 */
#include "shell/document_jobs.h"

#include <utility>

#include "common/messages.h"
#include "common/printing/document_output.h"
#include "platform/drive.h"
#include "platform/process.h"
#include "session/attached_block.h"
#include "session/summary_line.h"
#include "session/swap_file.h"
#include "shell/hand_off.h"
#include "shell/job_facility.h"
#include "shell/job_table.h"

namespace sw::shell {
namespace {

using session::DocJobEntry;
using session::DocJobTable;
using session::DocumentRunArea;
using session::JobType;

// The exit code that counts as success for both converters. 0 is a failure here, and so is the
// empty result of a converter that could not be started.
constexpr int converter_success = 1;

// The current job and those after it: with 3 jobs and current_job 1, entries 1 and 2; with
// current_job 3, none. The clamps keep the span inside the table whatever numbers it holds.
std::span<const DocJobEntry> jobs_left(const DocJobTable& table) {
  const int count = std::clamp<int>(table.job_count, 0, static_cast<int>(table.jobs.size()));
  return std::span(table.jobs).first(count).subspan(std::clamp<int>(table.current_job, 0, count));
}

// Moving the index on takes the job out of jobs_left, so a later fail_run no longer discards its
// file.
void go_to_next_job(Shell& shell) {
  shell.doc_job_table.current_job = static_cast<std::int16_t>(shell.doc_job_table.current_job + 1);
  shell.enter(ShellState::next_doc_job);
}

void end_run(Shell& shell) {
  if (shell.doc_job_table.dtp_flag != 0) state_area().output_format = shell.doc_job_table.saved_output_format;
  state_area().facility_type = FacilityType::after_document_run;
  shell.enter(ShellState::start_document_production);
}

/// What the jobs left would have output, and the spool.
enum class Leftovers { discard, keep };

/// A run that went wrong leaves nothing half done. When an output can't be printed or spooled, it and those
/// that were not reached are kept, and so is what went into a spool before it failed. The batch file, which
/// holds nothing yet, goes.
void fail_run(Shell& shell, Leftovers leftovers = Leftovers::discard) {
  DocJobTable& table = shell.doc_job_table;
  DocumentRunArea& run = shell.session_areas.document_run_area;
  if (leftovers == Leftovers::discard) {
    for (const DocJobEntry& job : jobs_left(table)) discard_job(job);
    printing::discard_spool_file(table.spool_name);
  }
  if (table.batch_flag != 0) platform::remove_file(run.run_batch_file.view());
  // The first character of the summary path doubles as a mark for the facility. end_run goes by
  // the table's flag, so it does not need the path that is lost here.
  run.run_summary_path.chars.front() = DocumentRunArea::job_failed;
  end_run(shell);
}

// A report has to end with ok, while other jobs fail only below none. Their remaining statuses
// other than ok mean that there is no output to deliver.
bool facility_failed(const DocJobEntry& job, Status status) {
  if (last_program_failed()) return true;
  return job.job_type == JobType::report ? status != Status::ok : status < Status::none;
}

bool prepare_dtp_file(const DocJobTable& table, const DocJobEntry& job) {
  const session::DtpTarget name{std::string(job.dtp_target_name.view()), job.dtp_graphics != 0};
  // The name is empty when the summary had no line left for the job. It has to be plain because it
  // is appended to the summary's directory.
  if (name.name.empty() || !platform::is_plain_name(name.file_name())) return false;
  const std::string source(table.output_name.view());
  const std::string target = std::string(table.summary_directory.view()) + name.file_name();
  const auto exit_code = name.graphics
                             ? platform::run_program("glyphwarp.exe", {"glyphwarp", source, target, "a"})
                             : platform::run_program("lexmorph.exe", {"lexmorph", source, target});
  if (exit_code != converter_success) {
    const std::string failure = " conversion for DTPS failed: " + source + " to " + target + " ";
    acknowledge(name.graphics ? "Graphics" + failure + " STRIKE ANY KEY TO CONTINUE" : "Text" + failure);
    return false;
  }
  if (table.delete_after_dtp != 0) platform::remove_file(source);
  return true;
}

/// A picture is in its printer's own language already, so it is never turned into PostScript.
bool print_output(Shell& shell, const DocJobEntry& job) {
  using printing::Afterwards;
  using printing::OutputMode;
  DocJobTable& table = shell.doc_job_table;
  const bool spooled = table.batch_flag != 0;
  const PrinterType format = state_area().output_format;
  // The format is not an argument of the output call but part of the shared state area. It is put
  // back whatever the outcome, or later jobs would go out plain too.
  if (job.job_type == JobType::picture) state_area().output_format = PrinterType::plain;
  const Status status = printing::dpf_output_file(
      spooled ? OutputMode::spool : OutputMode::direct, table.output_name.view(),
      table.delete_after_print != 0 ? Afterwards::delete_file : Afterwards::keep_file, table.spool_name,
      spooled ? shell.session_areas.document_run_area.run_batch_file.view() : "");
  state_area().output_format = format;
  return status == Status::ok;
}

enum class Delivery { done, failed, not_printed };

/// A facility can end well and ask for no output.
Delivery deliver_output(Shell& shell, const DocJobEntry& job) {
  DocJobTable& table = shell.doc_job_table;
  // For a job without a facility this is still the ok that next_doc_job stored.
  const Status status{shell.session_areas.state_area.job_parameter.value()};
  if (needs_facility(job.job_type) && facility_failed(job, status)) return Delivery::failed;
  if (status != Status::ok) return Delivery::done;
  if (!platform::is_plain_name(table.output_name.view())) return Delivery::failed;
  if (table.dtp_flag != 0) return prepare_dtp_file(table, job) ? Delivery::done : Delivery::failed;
  return print_output(shell, job) ? Delivery::done : Delivery::not_printed;
}

}  // namespace

void start_document_production(Shell& shell) {
  shell.session_areas.state_area = state_area();
  // With the flag off, the mark and the status left by a run stay for the facility to report on.
  if (std::exchange(shell.docprod_fresh, false)) {
    DocumentRunArea& run = shell.session_areas.document_run_area;
    run.run_summary_path.chars.front() = DocumentRunArea::started_from_menu;
    run.run_status = Status::ok;
  }
  shell.enter(ShellState::run_doc_jobs);
  hand_off_with_areas(shell, find_facility_command(shell.image, session::NamedFacility::document_production));
}

void run_doc_jobs(Shell& shell) {
  session::copy_session_areas_in(shell.session_areas);
  const DocumentRunArea& run = shell.session_areas.document_run_area;
  // A facility that died has left the status of the run before, whose jobs are done.
  if (run.run_status != session::jobs_requested || last_program_failed()) {
    return shell.enter(shell.image.shell_state_block.saved_state);
  }
  if (read_job_list(run, shell.doc_job_table) != Status::ok) return fail_run(shell);
  if (shell.doc_job_table.dtp_flag != 0) {
    shell.session_areas.state_area.output_format = PrinterType::desk_top_publishing;
  }
  shell.enter(ShellState::next_doc_job);
}

void next_doc_job(Shell& shell) {
  DocJobTable& table = shell.doc_job_table;
  if (jobs_left(table).empty()) return shell.enter(ShellState::finish_batch_file);
  const DocJobEntry& job = jobs_left(table).front();
  if (job.job_type == JobType::group) return go_to_next_job(shell);
  shell.session_areas.state_area.job_parameter = static_cast<std::int16_t>(Status::ok);
  table.delete_after_print = table.delete_after_dtp = job.job_type == JobType::text_file ? 0 : 1;
  // Entered before the hand-off, because the shell that starts after the facility has to go on
  // with the delivery.
  shell.enter(ShellState::finish_doc_job);
  if (needs_facility(job.job_type)) {
    start_job_facility(shell, job);
    // Reached only when nothing was handed off, since a successful hand-off ends the shell in the
    // call above.
    return fail_run(shell);
  }
  table.output_name.assign(job.object_name.trimmed());
}

void finish_doc_job(Shell& shell) {
  DocJobTable& table = shell.doc_job_table;
  // An empty table means that the shell was started anew after a facility, so the areas and the
  // table are fetched from where the hand-off left them. If the table can't be read it stays
  // empty, and the run fails below.
  if (table.job_count == 0) {
    session::copy_session_areas_in(shell.session_areas);
    if (session::read_doc_job_table(table) != session::SwapResult::ok) table = {};
  }
  if (jobs_left(table).empty()) return fail_run(shell);
  const DocJobEntry& job = jobs_left(table).front();
  const Delivery delivery = deliver_output(shell, job);
  if (delivery == Delivery::done) return go_to_next_job(shell);
  if (delivery == Delivery::not_printed) return fail_run(shell, Leftovers::keep);
  // discard_job goes by the object name, which is an entity for these jobs, so the generated
  // output file is removed here.
  if (needs_facility(job.job_type)) platform::remove_file(table.output_name.view());
  fail_run(shell);
}

void finish_batch_file(Shell& shell) {
  DocJobTable& table = shell.doc_job_table;
  const std::string_view batch_file = shell.session_areas.document_run_area.run_batch_file.view();
  // On failure the batch flag is still set, which makes fail_run remove the batch file.
  if (table.batch_flag != 0 && !printing::write_batch_file(batch_file, table.spool_name)) {
    report_system_error(session::run_file_error);
    return fail_run(shell);
  }
  table.batch_flag = 0;
  end_run(shell);
}

}  // namespace sw::shell
