/*
 * Runs the login program on a copy of the state area at the start of the program data segment,
 * passes the addresses in its command line, then takes the copy back and goes to the top menu.
 */
#include <cstddef>

#include "common/messages.h"
#include "platform/process.h"
#include "shell/shell.h"

namespace sw::shell {
namespace {

/// The part of the shell's memory that the login program writes into.
struct LoginData {
  StateArea state_area;
  session::LoginPair login_pair;
};

constexpr session::LoginCommandTail login_command_tail{
    platform::program_data_segment, offsetof(LoginData, state_area), offsetof(LoginData, login_pair)};

}  // namespace

void run_login(Shell& shell, session::LoginMode mode) {
  auto& data =
      overlay<LoginData>(platform::memory_at({platform::program_data_segment, 0}, sizeof(LoginData)));
  data = {state_area(), {mode, Status::none}};
  const std::optional<int> exit_code = platform::run_program("gatewick.exe", login_command_tail.arguments());
  state_area() = data.state_area;
  if (!exit_code) show_message("Unable to Execute the login program");
  // The empty result of a login that could not be started also differs from 0, so it ends the
  // session too.
  if (exit_code != 0) quit_session(shell, LastScreen::kept);
  if (data.login_pair.result == Status::cancelled) quit_session(shell);
  shell.enter(ShellState::top_menu);
  shell.shell_redraw = true;
}

}  // namespace sw::shell
