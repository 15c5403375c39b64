// fuzz_sessions SEED: a monkey has a fresh installation for 2,000 keys and clicks.
// The same seed gives the same keys, as far as the screens are the same.
#include <csignal>
#include <iostream>
#include <map>
#include <thread>

#include "common/text.h"
#include "fuzz/monkey.h"
#include "fuzz/workbench.h"
#include "platform/settings.h"
#include "session/session_block.h"
#include "support/session.h"

namespace sw::fuzz {
namespace {

using platform::Machine;

constexpr int strokes_of_a_seed = 2000;

/// How many keys and clicks each program has had.
using Tally = std::map<std::string, int>;

session::SessionBlock block_of(const Machine& machine) {
  return load<session::SessionBlock>(
      as_text(machine.memory).substr(platform::session_block_address.segment * std::size_t{16}));
}

std::string running_program(const Machine& machine) {
  const session::SessionBlock block = block_of(machine);
  if (block.request != session::Request::run_program) return "the shell";
  return format_text("%s, type %d", std::string(block.next_program.view()).c_str(),
                     number_of(block.state_area.facility_type.value()));
}

bool shows_failure(const Machine& machine) {
  const std::string screen = screen_of(machine);
  return block_of(machine).loader_status == session::LoaderStatus::failed ||
         screen.find("trimdex") != std::string::npos || screen.find("System Error") != std::string::npos;
}

/// What a sanitizer has said is printed as the session ends, and needs a large window.
void stop_session(test::Terminal& terminal) {
  terminal.resize(200, 200);
  terminal.send_signal(SIGTERM);
  require(terminal.wait_for_exit() == 128 + SIGTERM, "the session doesn't stop");
}

/// False when the session has ended instead.
bool strike(test::Terminal& terminal, std::string_view strokes, unsigned count) {
  const Machine& machine = terminal.machine();
  const std::uint32_t before = machine.input.tail;
  const auto taken = [&] {
    return machine.input.tail == before + count && machine.input.empty() && machine.program_waiting;
  };
  terminal.type(strokes);
  // A key that leaves the screen as it is doesn't end the terminal's own wait, which is long beside a key.
  for (int look = 0; look < 20 && !taken(); ++look) {
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  if (terminal.wait_until(taken)) return true;
  require(terminal.wait_for_exit() == 0, "the session hangs or has died");
  return false;
}

/// Until the monkey leaves or has no strokes left, and then the session is told to stop.
void play_session(test::Session& session, Monkey& monkey, int& strokes_left, Tally& tally) {
  session.start();
  session.expect(test::Session::logo_text);
  session.press(" ", "Esc ends the session");
  test::Terminal& terminal = session.terminal();
  const Machine& machine = terminal.machine();
  while (strokes_left > 0 && !shows_failure(machine)) {
    // Now and then it types ahead.
    const int count = std::min(strokes_left % 16 == 0 ? 3 : 1, strokes_left);
    std::string strokes;
    for (int i = 0; i < count; ++i) strokes += monkey.next_stroke(machine);
    strokes_left -= count;
    tally[running_program(machine)] += count;
    if (!strike(terminal, strokes, count)) return;
  }
  const std::string failure = shows_failure(machine) ? screen_of(machine) : "";
  stop_session(terminal);
  require(failure.empty(), "a program has failed:\n" + failure);
}

bool play_seed(unsigned seed, Tally& tally) {
  test::Session session;
  int strokes_left = strokes_of_a_seed;
  try {
    for (Monkey monkey(seed); strokes_left > 0;) {
      play_session(session, monkey, strokes_left, tally);
      require(!session.on_screen("SUMMARY: ") && !session.on_screen("runtime error"),
              "a sanitizer has spoken");
      platform::use_private_machine(session.installation.path());
      require(!platform::load_settings(), "the settings are gone");
      require_sound_dictionaries();
    }
    return true;
  } catch (const std::exception& fault) {
    std::cerr << "Seed " << seed << ", stroke " << strokes_of_a_seed - strokes_left << ": " << fault.what()
              << '\n'
              << session.terminal().text();
    return false;
  }
}

}  // namespace
}  // namespace sw::fuzz

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "Usage: fuzz_sessions SEED\n";
    return EXIT_FAILURE;
  }
  sw::fuzz::Tally tally;
  const bool survived = sw::fuzz::play_seed(std::atoi(argv[1]), tally);
  for (const auto& [program, strokes] : tally) std::cout << strokes << " to " << program << '\n';
  return survived ? EXIT_SUCCESS : EXIT_FAILURE;
}
