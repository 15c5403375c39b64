/*
 * Prepares a document job for the facility that does it. The job's type selects a row of a fixed
 * table, which gives the facility, its run mode and the meaning of the job's parameters. These go
 * into the state area and the table's output name before both are handed off. The new output name
 * stays in the job table, where the shell finds it again after the facility.
 */
#include "shell/job_facility.h"

#include <array>
#include <sstream>

#include "common/files.h"
#include "shell/hand_off.h"

namespace sw::shell {
namespace {

using session::JobType;
using session::NamedFacility;

/// What a job's parameters stand for. A letter is the next of the option letters.
enum class Parameter { none, letter, job_parameter, run_mode, second_word };

// One row of the table. The parameters stand in the order in which the job's text gives them, and
// unused places are none.
struct JobFacility {
  JobType type;
  NamedFacility facility;
  FacilityType run_mode;
  std::array<Parameter, 4> parameters{};
  bool whole_output_name = false;  ///< The facility gets the second word too, behind the name's NUL.
};

constexpr JobFacility verification(JobType type, std::array<Parameter, 4> parameters) {
  return {type, NamedFacility::graph_verification, FacilityType::graph_job, parameters, true};
}

using enum Parameter;

constexpr std::array<JobFacility, 12> job_facilities{{
    {JobType::picture, NamedFacility::graphics, FacilityType::graph_job, {}, true},
    {JobType::screen_design,
     NamedFacility::screen_design,
     FacilityType::screen_design_job,
     {letter, letter, letter}},
    {JobType::report_design, NamedFacility::report_design, FacilityType::report_design_job},
    {JobType::report, NamedFacility::report_writer, FacilityType::report_job, {job_parameter, run_mode}},
    {JobType::graph_analysis,
     NamedFacility::graph_analysis,
     FacilityType::graph_analysis_job,
     {job_parameter}},
    {JobType::graph_explosion,
     NamedFacility::graph_analysis,
     FacilityType::graph_explosion_job,
     {letter, letter, letter, job_parameter}},
    {JobType::extended_analysis,
     NamedFacility::extended_analysis,
     FacilityType::graph_job,
     {second_word},
     true},
    verification(JobType::verify_entities, {second_word, letter}),
    verification(JobType::verify_data_flows, {letter}),
    verification(JobType::verify_transformations, {letter}),
    verification(JobType::verify_transitions, {letter}),
    verification(JobType::verify_levels, {second_word, letter}),
}};

/// The table's `output_name`, as the jobs with a facility use it.
struct OutputName {
  TerminatedText<8> file;
  TerminatedText<25> second_word;
};
// The overlay relies on this, as both words are written straight into the table's field.
static_assert(sizeof(OutputName) == sizeof(session::DocJobTable::output_name));

/// From the first parameter that is missing on, the fields stay as they are.
void read_parameters(const JobFacility& row, std::string_view text, OutputName& output, StateArea& area) {
  std::istringstream input{std::string(text)};
  std::size_t letters = 0;
  // A stream that has failed yields nothing more, so the first missing or unreadable parameter
  // ends the reading. For a graph explosion, "A B C 5" gives the option letters ABC and the job
  // parameter 5.
  for (const Parameter parameter : row.parameters) {
    char character = 0;
    std::int16_t number = 0;
    std::string word;
    if (parameter == letter && input >> character) {
      area.job_option_letters[letters] = character;
      // The NUL follows each letter, so a list that is cut short is still terminated. Three
      // letters need four places.
      area.job_option_letters[++letters] = '\0';
    }
    if (parameter == job_parameter && input >> number) area.job_parameter = number;
    if (parameter == run_mode && input >> number) area.facility_type = FacilityType{number};
    if (parameter == second_word && input >> word) output.second_word.assign(word);
  }
}

}  // namespace

void start_job_facility(Shell& shell, const session::DocJobEntry& job) {
  const auto* row = std::ranges::find(job_facilities, job.job_type.value(), &JobFacility::type);
  // For a type without a row nothing is handed off, and next_doc_job treats the return as a failed
  // run.
  if (row == job_facilities.end()) return;
  StateArea& area = shell.session_areas.state_area;
  auto& output = overlay<OutputName>(shell.doc_job_table.output_name.chars);
  output.file.assign(unique_name());
  // Set before the parameters are read, because the second parameter of a report replaces it.
  area.facility_type = row->run_mode;
  read_parameters(*row, job.parameter_text.view(), output, area);
  area.job_report_name = job.object_name;
  area.job_file_name = load<FixedText<32>>(row->whole_output_name ? view_of(output) : output.file.view());
  hand_off_with_areas(shell, find_facility_command(shell.image, row->facility));
}

}  // namespace sw::shell
