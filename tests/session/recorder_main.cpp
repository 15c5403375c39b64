// Stands for every facility that can be given a document job: its output says what the job was.
#include "common/state_area.h"
#include "common/status.h"
#include "platform/file.h"

namespace sw {
namespace {

int record_job(platform::Arguments arguments) {
  take_state_area(arguments);
  StateArea& area = state_area();
  const std::string_view output = area.job_file_name.view();
  const std::string name(area.job_report_name.trimmed());
  const std::string letters(until_nul(as_text(area.job_option_letters)));
  const std::string word(until_nul(output.substr(8)));
  const std::string job =
      format_text("mode %d: %s; %d; %s; %s", number_of(area.facility_type.value()), name.c_str(),
                  area.job_parameter.value(), letters.c_str(), word.c_str());
  area.job_parameter = platform::write_file(until_nul(output), job) ? 1 : -2;
  area.job_option_letters = {};
  give_back_state_area(arguments);
  return 0;
}

}  // namespace
}  // namespace sw

int main(int argc, char** argv) {
  return sw::platform::session_program_main(
      argc, argv, sw::record_job,
      {"Usage: recorder SEGMENT OFFSET\nStands for a facility that a document runs; skeinwright starts it."});
}
