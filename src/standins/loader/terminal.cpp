#include "standins/loader/terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <termcap.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <utility>

#include "platform/machine.h"
#include "standins/loader/painter.h"

namespace sw::loader {
namespace {

constexpr const char* report_buttons = "\x1b[?1000h\x1b[?1006h";
constexpr const char* stop_reporting_buttons = "\x1b[?1006l\x1b[?1000l";

/// A stream of its own, which the programs don't inherit.
std::FILE* private_stream(int descriptor, const char* mode) {
  return fdopen(fcntl(descriptor, F_DUPFD_CLOEXEC, 0), mode);
}

/// A locale that is not UTF-8 is nearly always one that was never set, on a terminal that does speak it.
void use_utf8() {
  std::setlocale(LC_CTYPE, "");
  if (std::string_view(nl_langinfo(CODESET)) != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");
}

void add_own_spellings(std::vector<KeySpelling>& spellings) {
  constexpr std::pair<const char*, KeyCode> capabilities[] = {
      {"kf1", KeyCode::f1},      {"kf2", KeyCode::f2},        {"kf3", KeyCode::f3},
      {"kf4", KeyCode::f4},      {"kcuu1", KeyCode::up},      {"kcud1", KeyCode::down},
      {"kcub1", KeyCode::left},  {"kcuf1", KeyCode::right},   {"khome", KeyCode::home},
      {"kend", KeyCode::end},    {"kich1", KeyCode::insert},  {"kdch1", KeyCode::del},
      {"kpp", KeyCode::page_up}, {"knp", KeyCode::page_down}, {"kcbt", KeyCode::shift_tab},
  };
  for (const auto& [name, key] : capabilities) {
    const char* bytes = tigetstr(name);
    if (bytes != nullptr && bytes[0] != '\0' && bytes[1] != '\0') spellings.push_back({bytes, key});
  }
}

}  // namespace

std::optional<std::string> terminal_problem() {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) return "a session needs a terminal";
  const char* variable = std::getenv("TERM");
  const std::string type = variable == nullptr ? "" : variable;
  if (tgetent(nullptr, type.c_str()) == 1 && tigetstr("cup") != nullptr) return std::nullopt;
  return "the terminal type \"" + type + "\" can't show a screen; try TERM=xterm-256color";
}

Terminal::Terminal()
    : input_(private_stream(STDIN_FILENO, "r")),
      output_(private_stream(STDOUT_FILENO, "w")),
      spellings_(common_spellings()) {
  use_utf8();
  if (input_ != nullptr && output_ != nullptr) screen_ = newterm(nullptr, output_, input_);
  if (screen_ == nullptr) return;
  raw();
  noecho();
  nonl();
  typeahead(-1);
  keypad(stdscr, true);
  start_color();
  add_own_spellings(spellings_);
  std::fputs(report_buttons, output_);
  std::fflush(output_);
  follow_resize();
}

Terminal::~Terminal() {
  if (screen_ != nullptr) {
    std::fputs(stop_reporting_buttons, output_);
    std::fflush(output_);
    // For a terminal without a second screen, which would keep the last picture.
    erase();
    refresh();
    endwin();
  }
  for (std::FILE* stream : {input_, output_}) {
    if (stream != nullptr) std::fclose(stream);
  }
}

void Terminal::paint() {
  paint_screen();
  const std::uint32_t bells = platform::machine().video.bells;
  if (std::exchange(bells_, bells) != bells) ::beep();
}

void Terminal::follow_resize() {
  winsize size{};
  if (ioctl(fileno(output_), TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resize_term(size.ws_row, size.ws_col);
  }
  forget_painted_screen();
}

bool Terminal::receive() {
  std::array<char, 4096> bytes{};
  const ssize_t count = read(input_descriptor(), bytes.data(), bytes.size());
  if (count > 0) received_.append(bytes.data(), count);
  return count > 0 || (count < 0 && (errno == EINTR || errno == EAGAIN));
}

void Terminal::drop_undelivered() {
  received_.clear();
  tcflush(input_descriptor(), TCIFLUSH);
}

bool Terminal::deliver(bool complete) {
  platform::InputQueue& queue = platform::machine().input;
  const std::uint32_t tail = queue.tail;
  while (!queue.full()) {
    auto [length, event] = decode_input(received_, spellings_, complete);
    if (length == 0) break;
    received_.erase(0, length);
    if (event && event->kind == platform::InputEvent::Kind::button) event->row += hidden_top_rows();
    if (event) queue.push(*event);
  }
  return queue.tail != tail;
}

}  // namespace sw::loader
