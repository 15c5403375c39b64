/*
 * Checks the environment settings of a session. The display type and the form directory go into
 * the shared state area, and a display type that is unset or unknown ends the program. The
 * temporary directory is only tested, and the result is left to the caller.
 */
#include "startup/checks.h"

#include <algorithm>
#include <string>

#include "common/files.h"
#include "common/messages.h"
#include "common/screen.h"
#include "common/state_area.h"
#include "platform/console.h"
#include "platform/drive.h"

namespace sw::startup {
namespace {

struct DisplayType {
  std::string_view name;
  DisplayCode code;
};

/// The first name that begins with the setting counts.
constexpr DisplayType display_types[] = {
    {"HERC", DisplayCode::herc},   {"TECM", DisplayCode::tecm},       {"3270", DisplayCode::terminal_3270},
    {"COMPAQ", DisplayCode::tecm}, {"6300", DisplayCode::model_6300}, {"EGAM", DisplayCode::egam},
    {"EGAC", DisplayCode::egac},   {"WANG", DisplayCode::wang},       {"TANDEM", DisplayCode::tandem},
    {"TI", DisplayCode::ti},       {"EGAX", DisplayCode::egax},
};

}  // namespace

void check_display_type() {
  constexpr std::size_t most_blanks = 20;
  const std::optional<std::string_view> setting = environment_setting("DSP", most_blanks);
  if (!setting) {
    platform::print("Display type not set");
    platform::end_program(bad_environment_exit_code);
  }
  const std::string name = upper_case(*setting);
  // A row matches when its name begins with the setting, so the order of the rows settles a short
  // one: EGA gives EGAM and T gives TECM. A longer setting such as HERCULES matches none.
  const auto* type =
      std::ranges::find_if(display_types, [&](const DisplayType& row) { return row.name.starts_with(name); });
  if (type == std::end(display_types)) {
    clear_screen();
    show_message("Unsupported Display Type");
    platform::end_program(bad_environment_exit_code);
  }
  state_area().display_code = type->code;
  state_area().form_directory.assign(env_file_path("FORM"));
  state_area().overstrike_mode = 1;
}

Status check_tmp_dir() {
  const std::string path = env_file_path("TMP");
  // C:WORK and \WORK pass this test, while WORK is refused without a look at the drive.
  const bool anchored = path.front() == '\\' || path[1] == ':';
  return anchored && platform::directory_exists(path) ? Status::ok : Status::reported;
}

}  // namespace sw::startup
