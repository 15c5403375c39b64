/*
 * Writes a standard report into a file of its own and adds the job for that file.
 * dpf_run_standard_report picks a free name, adds the job, opens the file, writes the printer
 * setup if needed and then runs the report into it. Running out of names, or a file that can't be
 * opened or closed, stops the run.
 */
#include "common/printing/printer_setup.h"
#include "docprod/errors.h"
#include "docprod/fragment.h"
#include "docprod/job_list.h"
#include "platform/drive.h"
#include "platform/program.h"
#include "report/destination.h"
#include "report/interaction.h"
#include "report/standard_reports.h"
#include "session/document_run.h"

namespace sw::docprod {
namespace {

using reportdef::PrintFormat;

constexpr int last_report_number = 9999;

struct ReportCounter {
  int next = 0;
};

/// A name that is in use is passed over: its file may be the user's, or still wait in the PRINT queue.
std::optional<std::string> dpf_next_report_file_name() {
  // The counter is held by reference and moves on past used names too, so they aren't tried again.
  // After DPF9999 there is no name left.
  for (int& next = platform::program_state<ReportCounter>().next; next <= last_report_number;) {
    std::string name = "DPF" + std::to_string(next++);
    if (!platform::file_exists(name)) return name;
  }
  return std::nullopt;
}

struct ReportLayout {
  PrintFormat format;
  int width;
};

ReportLayout layout_of(const FragmentWork& fragment) {
  switch (fragment.action) {
    case 'M':
      return {PrintFormat::missing_entity, printing::narrow_width};
    case 'N':
      return {PrintFormat::expanded_output, printing::narrow_width};
    case 'W':
      return {PrintFormat::where_used, printing::narrow_width};
    case 'O':
      return {PrintFormat::output, printing::narrow_width};
    case 'U':
      return {PrintFormat::audit, printing::wide_width};
    default:
      // Letters without a case of their own, such as the default S, give the summary layout.
      return {fragment.relationship_type ? PrintFormat::relationship_summary : PrintFormat::entity_summary,
              printing::wide_width};
  }
}

Status write_report(const FragmentWork& fragment, PrintFormat format, platform::TextWriter& file) {
  report::report_interactive() = false;
  // Has to exist before the report runs, as it directs the output to the file while it lives.
  const report::ScopedJobOutput output(file);
  const Status status = report::run_standard_report(
      {*fragment.entity_type, fragment.relationship_type, format, fragment.entity});
  if (status == Status::ok || status == Status::cancelled) return status;
  // For entities, an end of range counts as success and other failures as reported. For
  // relationships, any remaining status puts a line in the report instead and counts as success.
  if (!fragment.relationship_type) return status == Status::end_of_range ? Status::ok : Status::reported;
  file.write(fragment.entity + " does not fulfill requirements for " + fragment.type_text + '\n');
  return Status::ok;
}

}  // namespace

Status dpf_run_standard_report(RunState& run, const FragmentWork& fragment) {
  const std::optional<std::string> name = dpf_next_report_file_name();
  if (!name) return dpf_stop_run(run, report_names_error);
  if (dpf_add_job(run, {session::JobType::standard_report, *name}) != Status::ok) return Status::reported;
  platform::TextWriter file(*name);
  if (!file) return dpf_stop_run(run, session::run_file_error);
  const ReportLayout layout = layout_of(fragment);
  // Setup goes ahead of the report text, and just when the output is bound for the printer.
  if (run.output.batch_file.empty()) {
    printing::download_soft_font(layout.width, file);
    file.write(printing::printer_setup_string(layout.width));
  }
  const Status status = write_report(fragment, layout.format, file);
  // A failed close outweighs the status of the report, since the file can't then be relied on.
  return file.close_synced() ? status : dpf_stop_run(run, session::run_file_error);
}

}  // namespace sw::docprod
