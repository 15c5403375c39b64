/*
 * Takes one object through a whole run: settle the name, ask for the output, open the job list,
 * walk the document, then finish or clear away. The walk only gathers, and `dpf_finish_run`
 * decides what its result means. A good run is printed here, spooled to a batch file, or handed to
 * the shell through its status. The caller's area carries the choices and the outcome, and
 * `RunState` everything in between.
 */
#include "docprod/run.h"

#include <algorithm>
#include <tuple>

#include "common/printing/document_output.h"
#include "common/screen.h"
#include "dictionary/display.h"
#include "dictionary/entities.h"
#include "docprod/errors.h"
#include "docprod/job_list.h"
#include "docprod/walk.h"
#include "entity/pick_list.h"
#include "platform/drive.h"

namespace sw::docprod {
namespace {

using dictionary::EntityTypeDescriptor;
using session::DocumentJobLine;
using session::JobType;

// A name without a wildcard is taken as it stands; whether it exists is checked later, in
// `walk_object`.
bool settle_name(const EntityTypeDescriptor& type, dictionary::EntityName& name) {
  if (!dictionary::has_wildcard(name)) return true;
  console().screen_intact = false;
  clear_screen();
  dictionary::show_title_line(type.long_name);
  return entity::pick_entity(name, type) == Status::ok;
}

bool ask_output(RunState& run, session::DocumentRunArea& area) {
  const Status status = dpf_ask_output(area.run_object_name.view(), run.output);
  // The three fields are assigned even after a cancel, so they don't keep the values of an earlier
  // run.
  area.run_batch_file.assign(run.output.batch_file);
  area.run_summary_path.assign(run.output.summary_path);
  area.run_summary_dir.assign(run.output.summary_directory);
  return status == Status::ok;
}

Status walk_object(RunState& run, const EntityTypeDescriptor& type, std::string_view name) {
  auto cursor = init_cursor(type);
  if (find_entity_key(cursor, name) != Status::ok) {
    show_message(Message::entity_not_found);
    return Status::cancelled;
  }
  const bool graph = type.type_number == dictionary::TypeNumber::document_graph;
  const Status status = graph ? dpf_walk_graph(run, name) : dpf_walk_fragment(run, name);
  // Only a fragment run directly can bring `suppressed` this far, as the walk of a graph passes
  // over such fragments. There is nothing to output, so it ends as cancelled, with the message of
  // a processed document.
  if (status == suppressed) {
    show_message(document_processed);
    return Status::cancelled;
  }
  // The walk gives `ok` even when it has logged faults. This line turns them into a failure, so a
  // faulty document isn't printed.
  return run.errors.document_ok() ? status : Status::reported;
}

/// A summary that is not whole goes: it would be taken for the index of the document.
Status write_run_files(RunState& run) {
  if (!dpf_write_outlines(run.outline)) return dpf_stop_run(run, outline_file_error);
  if (dpf_close_job_list(run) != Status::ok) return Status::reported;
  if (run.output.summary && !run.output.summary.close_synced()) {
    platform::remove_file(run.output.summary_path);
    return dpf_stop_run(run, session::run_file_error);
  }
  return Status::ok;
}

/// The summary is kept when it is whole: it lists what the document would be made of.
void discard_outputs(RunState& run) {
  if (run.output.summary && !run.output.summary.close()) platform::remove_file(run.output.summary_path);
  platform::remove_file(run.output.batch_file);
}

void discard_run(RunState& run) {
  // The list must be closed before the last step reads it back by name. The result of the close no
  // longer matters, since the run has already failed.
  std::ignore = run.job_list.close();
  dpf_discard_job_files(run.jobs);
  discard_outputs(run);
  dpf_discard_listed_files();
}

/// False after a failure, which has been shown. The output that could not be printed or spooled and those
/// after it are kept; a spool that failed keeps what went into it before.
bool print_document(const RunState& run) {
  using printing::Afterwards;
  const std::string& batch_file = run.output.batch_file;
  const auto mode = batch_file.empty() ? printing::OutputMode::direct : printing::OutputMode::spool;
  printing::SpoolName spool;
  // The search does the output as it goes: the predicate sends each file, and the first failure
  // ends the loop. Group jobs have no file to send, and the user's own text files are kept
  // afterwards.
  const auto failed = std::ranges::find_if(run.jobs, [&](const DocumentJobLine& job) {
    const auto afterwards = job.type == JobType::text_file ? Afterwards::keep_file : Afterwards::delete_file;
    return job.type != JobType::group &&
           dpf_output_file(mode, job.file_name, afterwards, spool, batch_file) != Status::ok;
  });
  // The batch file is written even after a failed job, so the files spooled before it can still be
  // printed. Success needs both this write and a search that reached the end.
  if (batch_file.empty() || printing::write_batch_file(batch_file, spool)) return failed == run.jobs.end();
  report_system_error(session::run_file_error);
  return false;
}

/// The shell makes the batch file anew.
Status dpf_finish_run(RunState& run, Status status) {
  // The order matters: the run's files are completed first, and a failure there joins the failures
  // of the walk. Clean-up then comes before the user is told.
  if (status == Status::ok) status = write_run_files(run);
  if (status != Status::ok) {
    discard_run(run);
    dpf_tell_failure(run);
    if (status == Status::reported) {
      console().screen_intact = false;
      dpf_show_errors(run.errors);
    }
    return status;
  }
  // A chosen summary goes to the shell even when no job needs another facility. Either reason
  // alone is enough.
  const bool dtp_summary_chosen = !run.output.summary_path.empty();
  const bool jobs_pending = std::ranges::any_of(run.jobs, session::needs_facility, &DocumentJobLine::type);
  if (dtp_summary_chosen || jobs_pending) {
    platform::remove_file(run.output.batch_file);
    return session::jobs_requested;
  }
  if (!run.execute) {
    clear_message();
  } else {
    show_message(print_document(run) ? document_processed : "Processing completed");
  }
  return Status::ok;
}

}  // namespace

void dpf_run_object(const EntityTypeDescriptor& type, entity::Action action, dictionary::EntityName name,
                    session::DocumentRunArea& area) {
  // A cancelled pick still records the object, the action and the name before the status is set
  // and the routine leaves.
  const bool named = settle_name(type, name);
  std::ranges::transform(type.type_code.chars, area.run_object_code.chars.begin(), to_lower);
  area.run_action_flags = static_cast<std::uint32_t>(action);
  area.run_object_name = name;
  if (!named) {
    area.run_status = Status::cancelled;
    return;
  }
  RunState run{.execute = action == entity::Action::execute};
  if (run.execute && !ask_output(run, area)) return;
  show_message(please_wait);
  if (dpf_open_job_list(run)) {
    area.run_status = dpf_finish_run(run, walk_object(run, type, name.trimmed()));
  } else {
    // No job exists yet, so only the outputs made by the dialog need clearing.
    discard_outputs(run);
    show_message(no_job_list);
    area.run_status = Status::reported;
  }
}

}  // namespace sw::docprod
