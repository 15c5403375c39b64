// The private machine of the unit tests: scripted keys in, video memory out, real files, a fixed clock.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/keys.h"
#include "common/message_numbers.h"
#include "common/status.h"
#include "platform/machine.h"
#include "support/temporary_directory.h"

namespace sw::inline common {
void PrintTo(Status status, std::ostream* out);
void PrintTo(KeyCode key, std::ostream* out);
}  // namespace sw::inline common

namespace sw::test {

struct Click {
  int row = 1;
  int column = 1;
  KeyCode button = KeyCode::left_button;
};

/// One step of a script: a text to type, a key, a click, or a look at the screen while the program waits.
struct Step {
  Step(const char* text) : Step(std::string(text)) {}
  Step(const std::string& text);
  Step(KeyCode key);
  Step(Click click);
  template <std::invocable Look>
  Step(Look action) : look(std::move(action)) {}

  std::vector<platform::InputEvent> events;
  std::function<void()> look;
};

/// Each test starts as a facility would: on a colour display, in the directory C:\PROJECT, with FORM and SYS
/// at C:\SW and TMP at C:\TMP, as the user "tester" of level 127, at 09:05:00 on 7 March 1988. The message
/// file is open, and its texts are `numbered(n)`.
class MachineTest : public ::testing::Test {
 protected:
  MachineTest();
  ~MachineTest() override;

  /// Adds to the script, which is played one key at a time whenever the program waits. A wait after its end
  /// fails the test and ends the program; so does a step that is left over at the end of the test.
  void script(const std::vector<Step>& steps);

  /// Puts keys into the queue at once, where a program that only asks whether a key is waiting finds them.
  static void type_ahead(const std::vector<Step>& steps);

  /// Drops what is left of the script and the queue.
  void drop_script();

  /// Releases all program state and sets up as at the start. The files stay.
  void restart_program();

  TemporaryDirectory drive_;

 private:
  void play_next_step();

  std::deque<Step> script_;
};

/// The text of a message in the tests' message file: 40 blanks, which leave room for whatever is written
/// into it, then "[message n]".
std::string numbered(Message message);

/// Matches a text that holds the mark of a numbered message.
::testing::Matcher<std::string> shows(Message message);

/// A row of the screen with its shaded cells as blanks, and without the blanks at its end.
std::string screen_row(int row);

/// All rows, each ended by a line feed.
std::string screen_text();

std::string status_line();

/// How the status line begins a system error: component, error number right-aligned in two places, detail.
std::string system_error_text(std::string_view component, int error, int detail);

/// Steps that look at the status line.
Step says(const ::testing::Matcher<std::string>& status);
Step says(Message message);

/// Steps that look for a text anywhere on the screen, or in one row.
Step sees(const std::string& text);
Step sees(int row, const std::string& text);

/// The whole of a file of the drive, by its DOS path; a failure of the test when it can't be read.
std::string contents_of(std::string_view path);

/// Creates a file of the drive, by its DOS path.
void create_file(std::string_view path, std::string_view bytes);

/// From now on, the write of that number (from 1) suffers the effect.
void break_write(std::int64_t number,
                 platform::WriteFault::Effect effect = platform::WriteFault::Effect::fail_once);

/// Does the work in a process of its own, which the write of that number stops. False when the work ended
/// before that write.
bool stopped_at_write(std::int64_t number, const std::function<void()>& work);

/// Takes the fault away again. True when it had struck.
bool mend_writes();

/// The exit code with which `body` ends the program; none when it returns.
std::optional<int> exit_code_of(const std::function<void()>& body);

}  // namespace sw::test
