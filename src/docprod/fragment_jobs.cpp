#include "common/files.h"
#include "common/messages.h"
#include "common/state_area.h"
#include "docprod/dpi_names.h"
#include "docprod/fragment.h"
#include "docprod/summary_file.h"
#include "forms/prompts.h"

namespace sw::docprod {
namespace {

using session::JobType;

constexpr int max_numbered_pictures = 99;

session::FragmentSummary summary_of(const Fragment& fragment) {
  return {fragment.name,
          {fragment.dpi_name, fragment.is_picture()},
          upper_case(fragment.entity),
          fragment.relationship_type ? "REL" : fragment.type_text};
}

/// Where the report is bound for, and what the Report Writer is to run as.
std::vector<std::string> report_parameters(const RunState& run, const Fragment& fragment) {
  const auto destination =
      run.output.batch_file.empty() ? forms::Destination::printer : forms::Destination::file;
  const auto mode =
      fragment.type.code == "SDR" ? FacilityType::screen_data_report_job : FacilityType::report_job;
  return {std::to_string(number_of(destination)), std::to_string(number_of(mode))};
}

std::vector<std::string> job_parameters(const RunState& run, const Fragment& fragment) {
  const std::string& first = fragment.parameter_1;
  const std::string& second = fragment.parameter_2;
  switch (fragment.type.job) {
    case JobType::screen_design:
      return {first, fragment.action == include_action ? "Y" : "N", second};
    case JobType::report:
      return report_parameters(run, fragment);
    case JobType::graph_analysis:
      return {first};
    case JobType::graph_explosion:
      return {first, second};
    case JobType::extended_analysis:
      return {fragment.type_text + '.' + fragment.action + first + (second.empty() ? "" : '.' + second)};
    case JobType::verify_entities:
      return {first, "U"};
    case JobType::verify_data_flows:
    case JobType::verify_transformations:
      return {"T"};
    case JobType::verify_transitions:
      return {"S"};
    case JobType::verify_levels:
      return {first, "L"};
    default:
      return {};
  }
}

void write_numbered_picture(RunState& run, const Fragment& fragment, int number, std::string_view diagram) {
  session::FragmentSummary summary = summary_of(fragment);
  if (number > 1) summary.fragment_name = "*";
  summary.target.name = fragment.dpi_name.substr(0, picture_stem_width) + std::to_string(number);
  summary.entity_name = diagram;
  dpf_write_summary_line(run, summary);
}

Status dpf_emit_picture_jobs(RunState& run, const Fragment& fragment) {
  const std::string prefix = padded(fragment.entity, fragment.name_length());
  auto cursor = init_cursor(*fragment.entity_type);
  dictionary::EntityRecord record;
  Status status = read_entity(cursor, bytes_of(record), prefix, prefix.size());
  if (status != Status::ok) {
    acknowledge(Message::entity_not_found);
    return Status::reported;
  }
  for (int number = 1; status == Status::ok && record.header.entity_name.view().starts_with(prefix);
       ++number) {
    run.jobs.push_back({JobType::picture, unique_name(), fragment.entity_type->file_name(view_of(record))});
    if (fragment.has_wildcard() && number <= max_numbered_pictures)
      write_numbered_picture(run, fragment, number, record.header.entity_name.view());
    status = read_next_entity(cursor, bytes_of(record));
  }
  if (status == Status::ok || status == Status::end_of_range) return Status::ok;
  dictionary::report_dictionary_error(status);
  return Status::reported;
}

}  // namespace

Status dpf_emit_fragment(RunState& run, const Fragment& fragment) {
  if (!fragment.is_picture() || !fragment.has_wildcard()) dpf_write_summary_line(run, summary_of(fragment));
  if (fragment.is_picture()) return dpf_emit_picture_jobs(run, fragment);
  if (!is_one_of(fragment.action, "IRX")) return dpf_run_standard_report(run, fragment);
  if (fragment.type.kind == FragmentKind::text_file) {
    run.jobs.push_back({JobType::text_file, std::string(fragment.text_file_name())});
  } else if (fragment.type.kind != FragmentKind::expansion) {
    run.jobs.push_back({fragment.type.job, unique_name(), fragment.entity, job_parameters(run, fragment)});
  }
  return Status::ok;
}

}  // namespace sw::docprod
