/*
 * Runs a program's body between joining the shared machine and releasing the program's state. A
 * stop signal just sets a flag; `stop_is_deferred` later turns it into a `ProgramEnd` exception,
 * which unwinds the body and is caught in `run`. State is released after that, once the owners on
 * the body's stack are gone. The usage must be stored before anything can refuse the call.
 */
#include "platform/program.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

#include "platform/console.h"
#include "platform/loader_link.h"
#include "platform/machine.h"

namespace sw::platform {
namespace {

constexpr int stopped_exit_code = 255;

// A count, not a flag, because deferrals nest: the stop takes effect once the last is gone.
int stop_deferrals = 0;

/// What `main` gave, for `refuse_usage()`.
Usage program_usage;

std::vector<std::function<void()>>& releases() {
  // Never destroyed, so that state which a process doesn't release stays reachable to its end.
  static auto* registered = new std::vector<std::function<void()>>;
  return *registered;
}

void stop_gently_on_signals() {
  struct sigaction action {};
  // The handler does no more than set the flag, since little else is allowed while a signal
  // interrupts the program.
  action.sa_handler = [](int) { machine().stop_requested = true; };
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGHUP, SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
}

int run(int argc, char** argv, int (*body)(Arguments)) {
  // A pipe or a file that takes no more is a failed write, not the end of the program.
  for (const int signal : {SIGPIPE, SIGXFSZ}) std::signal(signal, SIG_IGN);
  if (in_session()) stop_gently_on_signals();
  int exit_code = 0;
  try {
    // The strings live until the body returns, so nothing may keep a view of them for longer,
    // released state included.
    exit_code = body(std::vector<std::string>(argv, argv + argc));
  } catch (const ProgramEnd& end) {
    exit_code = end.exit_code;
  }
  release_program_state();
  return exit_code;
}

}  // namespace

void end_program(int exit_code) { throw ProgramEnd{exit_code}; }

int refuse_usage(std::string_view usage) {
  print_error(usage);
  return usage_exit_code;
}

int refuse_usage() {
  print_error(program_usage.text);
  return program_usage.exit_code;
}

bool answer_help(Arguments arguments, std::string_view usage) {
  if (arguments.size() != 2 || arguments[1] != "--help") return false;
  // A string view needn't end in a null character, so its length goes along.
  std::printf("%.*s\n", static_cast<int>(usage.size()), usage.data());
  return true;
}

int fail_program(std::string_view program, std::string_view reason) {
  print_error(std::string(program).append(": ").append(reason));
  return EXIT_FAILURE;
}

int session_program_main(int argc, char** argv, int (*body)(Arguments), Usage usage) {
  program_usage = usage;
  if (answer_help(std::vector<std::string>(argv, argv + argc), usage.text)) return EXIT_SUCCESS;
  return join_shared_machine() ? run(argc, argv, body) : refuse_usage();
}

int program_main(int argc, char** argv, int (*body)(Arguments), Usage usage) {
  program_usage = usage;
  if (answer_help(std::vector<std::string>(argv, argv + argc), usage.text)) return EXIT_SUCCESS;
  // The result is ignored: without a session the body runs all the same.
  join_shared_machine();
  return run(argc, argv, body);
}

StopDeferral::StopDeferral() { ++stop_deferrals; }

StopDeferral::~StopDeferral() { --stop_deferrals; }

bool stop_is_deferred() {
  if (!machine().stop_requested) return false;
  // Throwing during unwinding could leave a destructor and terminate the process, so then the
  // caller is just told of the stop.
  if (stop_deferrals == 0 && std::uncaught_exceptions() == 0) end_program(stopped_exit_code);
  return true;
}

void at_program_end(std::function<void()> release) { releases().push_back(std::move(release)); }

void release_program_state() {
  // Without this, a release that asks about a stop would throw and leave the rest unreleased.
  const StopDeferral deferral;
  while (!releases().empty()) {
    // Taken off the list before it runs, because a release may register another, which would move
    // the list's elements. The loop then runs that one too.
    const std::function<void()> release = std::move(releases().back());
    releases().pop_back();
    release();
  }
}

}  // namespace sw::platform
