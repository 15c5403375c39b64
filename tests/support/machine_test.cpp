/*
 * Gives each test a private machine and plays the user's part in it. The fixture's constructor
 * sets up drive, clock, environment and program state; whenever the program waits for input,
 * `play_next_step` feeds it one event or runs one look from the script. The free functions read
 * the shown text page back for those looks, or make writes fail so that a test can see what is
 * left on the drive.
 */
#include "support/machine_test.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "common/messages.h"
#include "common/screen.h"
#include "common/state_area.h"
#include "platform/clock.h"
#include "platform/drive.h"
#include "platform/file.h"

namespace sw::inline common {
// GoogleTest finds `PrintTo` through the namespace of the printed type, so these two stand beside
// `Status` and `KeyCode` and not in `sw::test`.
void PrintTo(Status status, std::ostream* out) { *out << "status " << number_of(status); }
void PrintTo(KeyCode key, std::ostream* out) { *out << "key " << number_of(key); }
}  // namespace sw::inline common

namespace sw::test {
namespace {

using platform::InputEvent;

std::string mark_of(Message message) { return format_text("[message %d]", number_of(message)); }

// Writes a blank header and then one record per number from 0 on, with no gaps, so that a record's
// position matches its message number. `analysis_prep_failed` sets the end: a message with a
// higher number gets no record here.
std::string message_file() {
  std::string file(message_file_header_size, '\0');
  for (int number = 0; number <= number_of(Message::analysis_prep_failed); ++number) {
    MessageRecord record{};
    record.text.assign(numbered(static_cast<Message>(number)));
    file += view_of(record);
  }
  return file;
}

void log_in(StateArea& state) {
  state.form_directory.assign("C:\\SW\\");
  state.heading_title = "SKEINWRIGHT";
  state.display_code = DisplayCode::egac;
  state.set_default_colours();
  state.user_name = "tester";
  state.user_privilege = 'S';
  state.project_name = "project";
  state.user_access_level = Access::manager;
}

}  // namespace

Step::Step(const std::string& text) {
  for (const char c : text) events.push_back({InputEvent::Kind::character, static_cast<std::uint8_t>(c)});
}

// Keys numbered above `rubout` are sent as extended keys with 255 taken off: number 314 becomes
// extended code 59. The others are sent as characters with their number unchanged.
Step::Step(KeyCode key) {
  const auto code = static_cast<std::uint8_t>(key > KeyCode::rubout ? number_of(key) - 255 : number_of(key));
  events.push_back(
      {key > KeyCode::rubout ? InputEvent::Kind::extended_key : InputEvent::Kind::character, code});
}

Step::Step(Click click) {
  events.push_back({InputEvent::Kind::button, static_cast<std::uint8_t>(click.button),
                    static_cast<std::uint8_t>(click.row), static_cast<std::uint8_t>(click.column)});
}

// The order matters: the private machine comes before anything that touches its drive, `PROJECT`
// is made before it becomes the current directory, and `restart_program` comes last because it
// opens the message file written here.
MachineTest::MachineTest() {
  platform::use_private_machine(drive_.path());
  platform::fix_clock(platform::LocalTime{1988, 3, 7, 9, 5, 0, 0});
  platform::set_input_feed([this] { play_next_step(); });
  drive_.write("SW/SWD190.MSG", message_file());
  EXPECT_TRUE(platform::make_directory("TMP") && platform::make_directory("PROJECT") &&
              platform::set_current_directory("PROJECT"));
  platform::set_environment_value("FORM", "C:\\SW");
  platform::set_environment_value("SYS", "C:\\SW");
  platform::set_environment_value("TMP", "C:\\TMP");
  platform::set_environment_value("DSP", "EGAC");
  restart_program();
}

MachineTest::~MachineTest() {
  // Left-over steps are reported only if the test has not failed already, since a test that broke
  // off early leaves some as a matter of course.
  EXPECT_TRUE(script_.empty() || HasFailure()) << script_.size() << " steps of the script were not played";
  platform::machine().stop_requested = true;
  platform::release_program_state();
  platform::machine().stop_requested = false;
  // The feed captured `this`, so it must be gone before the fixture is.
  platform::set_input_feed(nullptr);
  platform::fix_clock(std::nullopt);
}

// Drops steps with neither look nor events, such as an empty text, because `play_next_step` takes
// the first event of a step that has no look.
void MachineTest::script(const std::vector<Step>& steps) {
  std::ranges::copy_if(steps, std::back_inserter(script_),
                       [](const Step& step) { return step.look || !step.events.empty(); });
}

// Only events are queued; a look in these steps is ignored.
void MachineTest::type_ahead(const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    for (const InputEvent event : step.events) platform::machine().input.push(event);
  }
}

void MachineTest::drop_script() {
  script_.clear();
  while (!platform::machine().input.empty()) platform::machine().input.pop();
}

// Old state is released before `log_in` fills the new one. The script is kept, so steps not yet
// played go on into the restarted program.
void MachineTest::restart_program() {
  platform::release_program_state();
  platform::machine().stop_requested = false;
  log_in(state_area());
  console().clear_fill_cell = background_fill_cell();
  open_message_file();
}

void MachineTest::play_next_step() {
  if (script_.empty()) {
    ADD_FAILURE() << "The program waits, but the script has ended. The screen:\n" << screen_text();
    // Without the stop request the program would go on waiting for input that never comes.
    platform::machine().stop_requested = true;
    return;
  }
  Step step = std::move(script_.front());
  // The step is off the queue before its look runs, so a look may itself call `script` or
  // `drop_script`.
  script_.pop_front();
  if (step.look) return step.look();
  platform::machine().input.push(step.events.front());
  step.events.erase(step.events.begin());
  // What is left of a text goes back to the front: "AB" gives "A" on this wait and "B" on the
  // next, before any later step.
  if (!step.events.empty()) script_.push_front(std::move(step));
}

std::string numbered(Message message) { return std::string(40, ' ') + mark_of(message); }

::testing::Matcher<std::string> shows(Message message) { return ::testing::HasSubstr(mark_of(message)); }

std::string screen_row(int row) {
  std::string text;
  // Rows count from 1, so row 1 starts at cell 0 of the page.
  for (const Cell cell : platform::shown_text_page().subspan((row - 1) * screen_columns, screen_columns)) {
    text += cell.character >= '\xB0' && cell.character <= '\xB2' ? ' ' : cell.character;
  }
  return std::string(trimmed(text));
}

std::string screen_text() {
  std::string text;
  for (int row = 1; row <= screen_rows; ++row) text += screen_row(row) + "\n";
  return text;
}

std::string status_line() { return screen_row(status_row); }

Step says(const ::testing::Matcher<std::string>& status) {
  // Captures by value, since the step runs long after the arguments of `says` are gone.
  return [=] { EXPECT_THAT(status_line(), status); };
}

Step says(Message message) { return says(shows(message)); }

Step sees(const std::string& text) {
  return [=] { EXPECT_THAT(screen_text(), ::testing::HasSubstr(text)); };
}

Step sees(int row, const std::string& text) {
  return [=] { EXPECT_THAT(screen_row(row), ::testing::HasSubstr(text)) << screen_text(); };
}

// Error 7 with detail 3 in component "X" gives "System Error X  7.3.". The `min` keeps the padding
// from wrapping below zero for numbers of three or more digits.
std::string system_error_text(std::string_view component, int error, int detail) {
  const std::string number = std::to_string(error);
  return "System Error " + std::string(component) + " " +
         std::string(2 - std::min<std::size_t>(number.size(), 2), ' ') + number + "." +
         std::to_string(detail) + ".";
}

std::string contents_of(std::string_view path) {
  const auto bytes = platform::read_file(path);
  EXPECT_TRUE(bytes) << "can't read " << path;
  return bytes.value_or("");
}

void create_file(std::string_view path, std::string_view bytes) {
  EXPECT_TRUE(platform::write_file(path, bytes)) << "can't write " << path;
}

void break_write(std::int64_t number, platform::WriteFault::Effect effect) {
  platform::machine().write_fault = {effect, number};
}

// The child works on a copy of the memory but on the same files, so its writes stay on the drive
// for the parent to inspect, while script steps it plays and expectations that fail in it don't
// reach the parent.
bool stopped_at_write(std::int64_t number, const std::function<void()>& work) {
  const pid_t child = fork();
  if (child == 0) {
    break_write(number, platform::WriteFault::Effect::stop_process);
    work();
    // `_exit` skips destructors and exit handlers, so the child does not tear down the fixture it
    // shares with the parent.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Accepts a normal end or the fault's own exit code; a crash or any other code fails the test.
  EXPECT_THAT(status, ::testing::AnyOf(0, W_EXITCODE(platform::WriteFault::stopped_exit_code, 0)));
  return WEXITSTATUS(status) == platform::WriteFault::stopped_exit_code;
}

bool mend_writes() {
  const platform::WriteFault fault = std::exchange(platform::machine().write_fault, {});
  // A fault set for write 3 has struck once `steps` has reached 3; with only two writes made, the
  // result is false.
  return fault.effect != platform::WriteFault::Effect::none && fault.steps >= fault.at_step;
}

// Catches `ProgramEnd` alone; any other exception passes through to the test.
std::optional<int> exit_code_of(const std::function<void()>& body) {
  try {
    body();
    return std::nullopt;
  } catch (const platform::ProgramEnd& end) {
    return end.exit_code;
  }
}

}  // namespace sw::test
