#include "standins/loader/session.h"

#include <cstdlib>
#include <cstring>
#include <sstream>

#include "platform/drive.h"
#include "session/session_block.h"
#include "standins/loader/painter.h"
#include "standins/loader/repair.h"
#include "standins/loader/supervisor.h"

namespace sw::loader {
namespace {

using session::LoaderStatus;
using session::Request;
using session::SessionBlock;

constexpr std::string_view start_up_pass = "SWStart";
constexpr int signal_exit_base = 128;

bool stopping() { return platform::machine().stop_requested; }

std::vector<std::string> command_line(std::string_view program, std::string_view tail) {
  std::vector<std::string> arguments{std::string(program)};
  std::istringstream words{std::string(tail)};
  for (std::string word; words >> word;) arguments.push_back(word);
  return arguments;
}

/// Runs the start-up pass or the shell. Gives the end of the session when it failed.
std::optional<Ending> run_on_block(Supervisor& supervisor, std::string_view program) {
  const auto [segment, offset] = platform::session_block_address;
  const auto exit_code =
      supervisor.run(program, command_line(program, format_text("%u %u", segment, offset)));
  const std::string name(program);
  if (exit_code == EXIT_SUCCESS) return std::nullopt;
  if (!exit_code) return Ending{EXIT_FAILURE, "the program \"" + name + "\" can't be run"};
  if (*exit_code < 0) return Ending{EXIT_FAILURE, name + " died: " + strsignal(-*exit_code)};
  return Ending{*exit_code, name + " ended with exit code " + std::to_string(*exit_code)};
}

LoaderStatus run_facility(Supervisor& supervisor, const SessionBlock& block) {
  const std::string program(block.next_program.view());
  const std::string directory = platform::current_path();
  const auto exit_code = supervisor.run(program, command_line(program, block.command_tail.view()));
  repair_project(supervisor, directory);
  if (!exit_code) return LoaderStatus::not_executed;
  return *exit_code == EXIT_SUCCESS ? LoaderStatus::ok : LoaderStatus::failed;
}

Ending run_programs(Supervisor& supervisor) {
  auto& block =
      overlay<SessionBlock>(platform::memory_at(platform::session_block_address, sizeof(SessionBlock)));
  block.shell_slot_offset = offsetof(SessionBlock, next_program) - offsetof(SessionBlock, loader_area);
  repair_installation(supervisor);
  if (const auto ending = run_on_block(supervisor, start_up_pass)) return *ending;
  const std::string shell(block.next_program.view());
  while (block.request != Request::end_session && !stopping()) {
    block.request = Request::run_shell;
    if (const auto ending = run_on_block(supervisor, shell)) return *ending;
    if (block.request == Request::run_program && !stopping()) {
      block.loader_status = run_facility(supervisor, block);
    } else if (block.request != Request::end_session) {
      return {EXIT_FAILURE, shell + " ended without naming the next program"};
    }
  }
  return {};
}

}  // namespace

Ending run_session(int doorbell) {
  Supervisor supervisor(doorbell);
  if (!supervisor.has_terminal()) return {EXIT_FAILURE, "the terminal can't be set up"};
  Ending ending = run_programs(supervisor);
  if (stopping()) {
    ending = {supervisor.stop_signal() != 0 ? signal_exit_base + supervisor.stop_signal() : EXIT_FAILURE};
  } else {
    ending.last_words = text_left_on_screen();
  }
  ending.last_words += supervisor.program_output();
  return ending;
}

}  // namespace sw::loader
