// DPFDATA.BIN, the job list that Document Production writes and the shell carries out: a line for each step.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/layout.h"
#include "common/status.h"

namespace sw::session {

inline constexpr std::string_view job_list_name = "DPFDATA.BIN";

/// A number that isn't named here counts as `standard_report`.
enum class JobType : std::int16_t {
  group = 0,  ///< Without an outline: it has no output.
  picture = 1,
  screen_design = 4,
  standard_report = 5,
  outline = 6,
  text_file = 7,
  report_design = 8,
  report = 9,
  graph_analysis = 12,
  graph_explosion = 13,
  entity_list = 15,
  extended_analysis = 16,
  verify_entities = 26,
  verify_data_flows = 27,
  verify_transformations = 28,
  verify_transitions = 29,
  verify_levels = 30,
};

/// True when a facility has yet to produce the job's output.
bool needs_facility(JobType type);

/// True when the line names a file that Document Production made for this run alone.
bool names_temporary_file(JobType type);

struct DocumentJobLine {
  JobType type = JobType::group;
  std::string file_name;
  std::string entity;  ///< Only for a facility. For a picture, the file of the diagram.
  std::vector<std::string> parameters;
};

/// The line with its '\n'. An empty parameter leaves nothing but its blank.
std::string format_job_line(const DocumentJobLine& job);

/// Any text is some job: what it lacks is empty.
DocumentJobLine parse_job_line(std::string_view line);

}  // namespace sw::session
