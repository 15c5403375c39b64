/*
 * Turns a checked fragment into its summary line and its jobs. dpf_emit_fragment writes the
 * summary first, except for pictures with a wildcard, and then chooses between pictures, a
 * standard report and a job by kind. The emit functions differ mainly in the parameters they
 * build, which are lists by position, so their order matters. A wildcard picture becomes one job
 * for each diagram found, with its own numbered summary lines.
 */
#include "common/files.h"
#include "common/messages.h"
#include "common/state_area.h"
#include "docprod/dpi_names.h"
#include "docprod/fragment.h"
#include "docprod/job_list.h"
#include "docprod/summary_file.h"
#include "forms/prompts.h"

namespace sw::docprod {
namespace {

using session::JobType;

// Limits the numbered summary lines, not the jobs: the hundredth diagram still gets a job but no
// line.
constexpr int max_numbered_pictures = 99;

session::FragmentSummary summary_of(const FragmentWork& fragment) {
  return {fragment.name,
          {fragment.dpi_name, fragment.is_picture()},
          upper_case(fragment.entity),
          fragment.relationship_type ? "REL" : fragment.type_text};
}

// Every call takes a new unique name, and the entity goes along as it was typed, with its star if
// it has one.
Status add_job(RunState& run, const FragmentWork& fragment, std::vector<std::string> parameters) {
  return dpf_add_job(run, {fragment.type.job, unique_name(), fragment.entity, std::move(parameters)});
}

Status dpf_emit_design_job(RunState& run, const FragmentWork& fragment) {
  // Just the screen design job has parameters here; the others that arrive need nothing beyond the
  // entity.
  if (fragment.type.job != JobType::screen_design) return add_job(run, fragment, {});
  const std::string with_input = fragment.action == include_action ? "Y" : "N";
  return add_job(run, fragment, {fragment.parameter_1, with_input, fragment.parameter_2});
}

/// Says where the report is bound for, and what the Report Writer is to run as.
Status dpf_emit_report_job(RunState& run, const FragmentWork& fragment) {
  // Without a batch file the report is bound for the printer.
  const auto destination =
      run.output.batch_file.empty() ? forms::Destination::printer : forms::Destination::file;
  const auto mode =
      fragment.type.code == "SDR" ? FacilityType::screen_data_report_job : FacilityType::report_job;
  return add_job(run, fragment, {std::to_string(number_of(destination)), std::to_string(number_of(mode))});
}

Status dpf_emit_graph_analysis_job(RunState& run, const FragmentWork& fragment) {
  // Graph analysis passes its number of description lines alone. An explosion passes the diagram
  // type and the depth, such as "DFD" and "3".
  if (fragment.type.job == JobType::graph_analysis) return add_job(run, fragment, {fragment.parameter_1});
  return add_job(run, fragment, {fragment.parameter_1, fragment.parameter_2});
}

/// Its one parameter is such as "RCA.R5.20".
Status dpf_emit_analysis_job(RunState& run, const FragmentWork& fragment) {
  // The parts are joined without blanks: type KVA with action X and parameter "A" gives "KVA.XA".
  // A second parameter adds its dot just when there is one.
  std::string report = fragment.type_text + '.' + fragment.action + fragment.parameter_1;
  if (!fragment.parameter_2.empty()) report += '.' + fragment.parameter_2;
  return add_job(run, fragment, {report});
}

Status dpf_emit_verification_job(RunState& run, const FragmentWork& fragment) {
  switch (fragment.type.job) {
    case JobType::verify_entities:
      return add_job(run, fragment, {fragment.parameter_1, "U"});
    case JobType::verify_levels:
      return add_job(run, fragment, {fragment.parameter_1, "L"});
    case JobType::verify_transitions:
      return add_job(run, fragment, {"S"});
    default:
      // Data flow and transformation checks both end here, since which of them is allowed was
      // settled by the check before.
      return add_job(run, fragment, {"T"});
  }
}

/// For a fragment that is neither a picture nor a standard report.
Status emit_job(RunState& run, const FragmentWork& fragment) {
  switch (fragment.type.kind) {
    case FragmentKind::expansion:
      return Status::ok;
    case FragmentKind::text_file:
      // The name is cut in the same way as when the check opened the file, so the job names the
      // file that was tested.
      return dpf_add_job(run, {JobType::text_file, std::string(fragment.text_file_name())});
    case FragmentKind::report:
      return dpf_emit_report_job(run, fragment);
    case FragmentKind::graph_analysis:
    case FragmentKind::graph_explosion:
      return dpf_emit_graph_analysis_job(run, fragment);
    case FragmentKind::extended_analysis:
      return dpf_emit_analysis_job(run, fragment);
    case FragmentKind::verification:
      return dpf_emit_verification_job(run, fragment);
    default:
      return dpf_emit_design_job(run, fragment);
  }
}

void write_numbered_picture(RunState& run, const FragmentWork& fragment, int number,
                            std::string_view diagram) {
  session::FragmentSummary summary = summary_of(fragment);
  // Lines after the first carry "*" in place of the fragment's name.
  if (number > 1) summary.fragment_name = "*";
  // The stem is cut before the number is added, so a long DPI name can't push the number out. Stem
  // "PIC" gives "PIC1", "PIC2" and so on.
  summary.target.name = fragment.dpi_name.substr(0, picture_stem_width) + std::to_string(number);
  summary.entity_name = diagram;
  dpf_write_summary_line(run, summary);
}

Status dpf_emit_picture_jobs(RunState& run, const FragmentWork& fragment) {
  // With a wildcard the prefix ends before the star. Without one the name is padded to the full
  // width, so "ABC" doesn't also match "ABCD".
  const std::string prefix = padded(fragment.entity, fragment.name_length());
  auto cursor = init_cursor(*fragment.entity_type);
  dictionary::EntityRecord record;
  // The first read stands outside the loop so that finding no diagram can be told from reaching
  // the end of the matches.
  Status status = read_next_with_prefix(cursor, bytes_of(record), prefix);
  if (status != Status::ok) {
    acknowledge(Message::entity_not_found);
    return Status::reported;
  }
  for (int number = 1; status == Status::ok; ++number) {
    const std::string diagram(fragment.entity_type->file_name(view_of(record)));
    if (dpf_add_job(run, {JobType::picture, unique_name(), diagram}) != Status::ok) return Status::reported;
    // A picture without a wildcard already has its summary line from dpf_emit_fragment, so writing
    // one here would double it.
    if (fragment.has_wildcard() && number <= max_numbered_pictures) {
      write_numbered_picture(run, fragment, number, record.header.entity_name.view());
    }
    status = read_next_with_prefix(cursor, bytes_of(record), prefix);
  }
  // The loop ends on the first status that isn't ok. The end of the range is the normal end, and
  // anything else is reported, though the jobs added so far remain.
  if (status == Status::end_of_range) return Status::ok;
  dictionary::report_dictionary_error(status);
  return Status::reported;
}

}  // namespace

Status dpf_emit_fragment(RunState& run, const FragmentWork& fragment) {
  if (!fragment.is_picture() || !fragment.has_wildcard()) dpf_write_summary_line(run, summary_of(fragment));
  // Pictures have to be taken out first: their action is I, which would otherwise lead to
  // emit_job.
  if (fragment.is_picture()) return dpf_emit_picture_jobs(run, fragment);
  if (!is_one_of(fragment.action, "IRX")) return dpf_run_standard_report(run, fragment);
  return emit_job(run, fragment);
}

}  // namespace sw::docprod
