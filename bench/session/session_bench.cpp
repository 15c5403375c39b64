// How a whole session feels: the real programs on a pseudo-terminal.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <vector>

#include "ratios.h"
#include "support/session.h"

namespace sw::bench {
namespace {

using Clock = std::chrono::steady_clock;
using test::Session;
using test::Terminal;

constexpr int answer_row = 10;  ///< Where the login's first answer starts, with the next.
constexpr int answer_column = 30;

/// The seconds from a key to the moment that one cell shows a character.
double time_key(Terminal& terminal, std::string_view key, int row, int column, std::string_view character) {
  // The cell has to differ beforehand, or the wait would end at once and time nothing.
  if (terminal.cell(row, column).text == character) throw std::runtime_error("The key has nothing to change");
  const Clock::time_point start = Clock::now();
  terminal.type(key);
  // Polls the emulated screen, so the measured time covers the key's way to the program and the
  // way of its output back.
  if (!terminal.wait_until([&] { return terminal.cell(row, column).text == character; })) {
    throw std::runtime_error("The key had no effect:\n" + terminal.text());
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The yardstick for `start_facility`: one process from its spawning to its exit. Real time is used
// because the work happens in the child, not in this thread.
void start_empty_program(benchmark::State& state) {
  // A writable array, because the argument vector takes pointers to non-const characters.
  char path[] = SW_PEER_DIR "/empty_peer";
  char* const arguments[] = {path, nullptr};
  for (auto _ : state) {
    pid_t process = 0;
    if (posix_spawn(&process, path, nullptr, nullptr, arguments, environ) != 0) {
      return state.SkipWithError(path);
    }
    // Reaps the child, which also puts its whole run inside the iteration.
    waitpid(process, nullptr, 0);
  }
}
BENCHMARK(start_empty_program)->UseRealTime();

/// Up to the E of the Report Writer's last menu item, "Exit".
void start_facility(benchmark::State& state) {
  constexpr int exit_row = 18;
  constexpr int exit_column = 12;
  Session session;
  session.log_in();
  for (auto _ : state) {
    state.SetIterationTime(time_key(session.terminal(), "R", exit_row, exit_column, "E"));
    // The old menu has to go first, since its text would otherwise pass for the return to the
    // menu. Neither this wait nor the way back counts, as the time is set by hand.
    session.expect_gone(Session::menu_text);
    session.press("E", Session::menu_text);
  }
}
BENCHMARK(start_facility)->UseManualTime()->Iterations(200);

void echo_in_curses(benchmark::State& state) {
  Terminal terminal({SW_PEER_DIR "/echo_peer"});
  // An empty key types nothing: this waits for the `>` that the peer draws before it reads, which
  // keeps its start out of the figures.
  time_key(terminal, "", 1, 1, ">");
  for (auto _ : state) {
    state.SetIterationTime(time_key(terminal, "x", 1, 1, "x"));
    // Blanks the cell again, or the next `x` would change nothing and `time_key` would throw.
    time_key(terminal, " ", 1, 1, " ");
  }
}
BENCHMARK(echo_in_curses)->UseManualTime()->Iterations(3000);

void echo_in_session(benchmark::State& state) {
  Session session;
  session.start();
  session.expect(Session::logo_text);
  // The blank leaves the logo and the `a` fills column 30. Each timed `x` then lands in column 31,
  // where the backspace restores the blank that the next round needs.
  time_key(session.terminal(), " a", answer_row, answer_column, "a");
  for (auto _ : state) {
    state.SetIterationTime(time_key(session.terminal(), "x", answer_row, answer_column + 1, "x"));
    time_key(session.terminal(), test::keys::backspace, answer_row, answer_column + 1, " ");
  }
}
BENCHMARK(echo_in_session)->UseManualTime()->Iterations(3000);

struct Usage {
  double processor_seconds = 0;  ///< Of all the session's programs that run now.
  double peak_megabytes = 0;     ///< Of the largest.
};

// A file that can't be opened gives no words, which `usage_of` takes as "not a process".
std::vector<std::string> words_of(const std::filesystem::path& file) {
  std::ifstream stream(file);
  return {std::istream_iterator<std::string>(stream), {}};
}

// Finds the session's programs by their session id, which a child inherits from the process that
// leads the terminal's session.
Usage usage_of(Session& session) {
  // Counted from 0 in `/proc/<pid>/stat`: the session id is word 5, user time word 13 and system
  // time word 14.
  constexpr std::size_t session_field = 5;
  constexpr std::size_t user_time_field = 13;
  Usage usage;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::vector<std::string> stat = words_of(entry.path() / "stat");
    if (stat.size() <= user_time_field + 1) continue;
    if (stat[session_field] != std::to_string(session.terminal().process())) continue;
    // Both times are in clock ticks: 150 ticks at 100 a second add 1.5 seconds.
    usage.processor_seconds +=
        (std::stod(stat[user_time_field]) + std::stod(stat[user_time_field + 1])) / sysconf(_SC_CLK_TCK);
    const std::vector<std::string> status = words_of(entry.path() / "status");
    const auto peak = std::ranges::find(status, "VmHWM:");
    // The word after the label is in kilobytes. A process without memory of its own, such as a
    // zombie, has no such line.
    if (peak != status.end()) {
      usage.peak_megabytes = std::max(usage.peak_megabytes, std::stod(peak[1]) / 1024);
    }
  }
  return usage;
}

void idle_session(benchmark::State& state) {
  constexpr int seconds = 3;
  Session session;
  session.log_in();
  const double before = usage_of(session).processor_seconds;
  for (auto _ : state) std::this_thread::sleep_for(std::chrono::seconds(seconds));
  // Taking the difference leaves out the cost of the login. 0.03 processor seconds over the 3
  // seconds give 1 percent.
  state.counters["percent"] = (usage_of(session).processor_seconds - before) * 100 / seconds;
}
// One iteration, because the percentage divides by the length of a single sleep.
BENCHMARK(idle_session)->Iterations(1);

/// Goes from the logo into the facilities and back.
void session_memory(benchmark::State& state) {
  Session session;
  double peak = 0;
  // Samples after each screen, because a program that has ended is gone from `/proc` and its peak
  // with it.
  const auto visit = [&](std::string_view keys, std::string_view text) {
    session.press(keys, text);
    peak = std::max(peak, usage_of(session).peak_megabytes);
  };
  for (auto _ : state) {
    session.start();
    visit("", Session::logo_text);
    visit(" ", "Esc ends the session");
    visit("\r\r", Session::menu_text);
    for (const char* facility : {"R", "L", "S", "D"}) {
      visit(facility, "Exit");
      session.expect_gone(Session::menu_text);
      visit("E", Session::menu_text);
    }
  }
  state.counters["megabytes"] = peak;
}
BENCHMARK(session_memory)->Iterations(1);

// Initialising this constant registers the rows, so no function has to call for it. The chain
// stops at the first `add_row` that gives false.
const bool rows =
    add_row(Ratio{"session: menu key to a facility's first screen / an empty C++ program", "start_facility",
                  "start_empty_program", 10}) &&
    add_row(Ratio{"session: typed character to the terminal / a bare ncurses echo", "echo_in_session",
                  "echo_in_curses", 3}) &&
    add_row(Figure{"session: idle, percent of a core", "idle_session", "percent", 1}) &&
    add_row(Figure{"session: largest program at its first screen, MB", "session_memory", "megabytes", 16});

}  // namespace
}  // namespace sw::bench
