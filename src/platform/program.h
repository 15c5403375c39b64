// The life of a program: how it starts, keeps its state and ends.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace sw::platform {

/// A command line: the program's name, then its arguments.
using Arguments = std::span<const std::string>;

/// Unwinds to `main`, so that owners close what they hold. The only exception that crosses a folder.
struct ProgramEnd {
  int exit_code = 0;
};

[[noreturn]] void end_program(int exit_code);

/// The exit code of a program whose command line is wrong.
inline constexpr int usage_exit_code = 2;

/// How a program is called. `--help` prints the text on standard output and ends with 0; a wrong call prints
/// it on standard error and ends with `exit_code`.
struct Usage {
  std::string_view text;  ///< "Usage: NAME ARGUMENTS", then a line or two on what the program does.
  int exit_code = usage_exit_code;
};

/// These three print to standard error, and give the exit code with which the program ends. Without an
/// argument, `refuse_usage` prints the usage that `main` gave.
int refuse_usage(std::string_view usage);
int refuse_usage();
int fail_program(std::string_view program, std::string_view reason);

/// True, once the usage is on standard output, when the only argument is --help.
bool answer_help(Arguments arguments, std::string_view usage);

/// The whole `main` of a program that runs in a session. Started by hand, it refuses with its usage.
int session_program_main(int argc, char** argv, int (*body)(Arguments), Usage usage);

/// The whole `main` of a program that may also be started by hand.
int program_main(int argc, char** argv, int (*body)(Arguments), Usage usage);

/// While one exists, a session that was told to stop doesn't end the program, and a wait for a key gives Esc.
/// It covers a change that must not be left half done. Unwinding has the same cover.
class StopDeferral {
 public:
  StopDeferral();
  StopDeferral(const StopDeferral&) = delete;
  StopDeferral& operator=(const StopDeferral&) = delete;
  ~StopDeferral();
};

/// Has `release` called when the program ends, after those that are registered later.
void at_program_end(std::function<void()> release);

/// Releases every `program_state`, so that the next use starts afresh.
void release_program_state();

/// The program's one `State`: made at its first use and destroyed when the program ends, the latest first.
/// What has to be closed in good order belongs to an owner on the stack, not here.
template <class State>
State& program_state() {
  static State* state = nullptr;
  if (state == nullptr) {
    state = new State{};
    at_program_end([] {
      delete state;
      state = nullptr;
    });
  }
  return *state;
}

}  // namespace sw::platform
