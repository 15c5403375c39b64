// A real program on a pseudo-terminal, seen through a terminal emulator.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"

namespace sw::test {

/// What an xterm sends.
namespace keys {
inline constexpr const char* enter = "\r";
inline constexpr const char* tab = "\t";
inline constexpr const char* backspace = "\x7f";
inline constexpr const char* escape = "\x03";  ///< Ctrl-C, which can't run together with the key after it.
inline constexpr const char* shift_tab = "\x1b[Z";
inline constexpr const char* f1 = "\x1bOP";
inline constexpr const char* f2 = "\x1bOQ";
inline constexpr const char* f3 = "\x1bOR";
inline constexpr const char* f4 = "\x1bOS";
inline constexpr const char* up = "\x1bOA";
inline constexpr const char* down = "\x1bOB";
inline constexpr const char* right = "\x1bOC";
inline constexpr const char* left = "\x1bOD";
inline constexpr const char* home = "\x1bOH";
inline constexpr const char* end = "\x1bOF";
inline constexpr const char* insert = "\x1b[2~";
inline constexpr const char* del = "\x1b[3~";
inline constexpr const char* page_up = "\x1b[5~";
inline constexpr const char* page_down = "\x1b[6~";
}  // namespace keys

struct TerminalOptions {
  int rows = 25;
  int columns = 80;
  std::vector<std::string> environment;  ///< NAME=value, over TERM=xterm-256color and LC_ALL=C.UTF-8.
};

struct TerminalCell {
  std::string text;     ///< UTF-8.
  int foreground = -1;  ///< The terminal's colour number, -1 for its default.
  int background = -1;
  bool bold = false;
  bool reverse = false;
};

/// Every wait gives up after half a minute. Rows and columns count from 1.
class Terminal {
 public:
  explicit Terminal(const std::vector<std::string>& command, const TerminalOptions& options = {});
  ~Terminal();

  void type(std::string_view bytes);

  /// Button 0 is the left one, 1 the middle one and 2 the right one.
  void click(int row, int column, int button = 0);
  void resize(int rows, int columns);
  void send_signal(int signal) const;

  /// Closes the terminal under the program.
  void hang_up();

  [[nodiscard]] bool wait_until(const std::function<bool()>& condition);
  [[nodiscard]] bool wait_for(std::string_view text);

  /// The exit code, or minus the signal; none when the program goes on running.
  std::optional<int> wait_for_exit();

  /// A row in UTF-8 with its shaded cells as blanks, and without the blanks at its end.
  [[nodiscard]] std::string row(int row) const;
  [[nodiscard]] std::string text() const;
  [[nodiscard]] TerminalCell cell(int row, int column) const;

  /// True when the line settings, the screen and the mouse are as they were before the program started.
  [[nodiscard]] bool restored() const;
  [[nodiscard]] int process() const;

  /// The machine of the loader that runs here, once it shows a screen.
  platform::Machine& machine();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace sw::test
