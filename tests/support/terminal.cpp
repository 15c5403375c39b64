/*
 * Runs a program on a pseudo-terminal and feeds its output to a libvterm emulator, so that tests
 * can read the screen. Output is taken in only while wait_until runs, which alternates between its
 * condition and State::pump. Typing and the other waits go through it too, while row, text and
 * cell show what the last pump left. Separately, machine maps the memory that the program shares,
 * for a look behind the screen.
 */
#include "support/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>
#include <vterm.h>

#include <bit>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace sw::test {
namespace {

constexpr std::chrono::seconds patience{30};

// Encodes codes up to 0xFFFF: 0x2591 becomes E2 96 91. An empty cell has code 0 and becomes a
// space, which keeps the columns in place.
std::string utf8(std::uint32_t code) {
  const auto tail = [code](int shift) { return static_cast<char>(0x80 | (code >> shift & 0x3F)); };
  if (code < 0x80) return {static_cast<char>(code == 0 ? ' ' : code)};
  if (code < 0x800) return {static_cast<char>(0xC0 | code >> 6), tail(0)};
  return {static_cast<char>(0xE0 | code >> 12), tail(6), tail(0)};
}

// Gives -1 for a default colour and for one that is not from the palette.
int colour_number(const VTermColor& colour) {
  const bool is_default = VTERM_COLOR_IS_DEFAULT_FG(&colour) || VTERM_COLOR_IS_DEFAULT_BG(&colour);
  return is_default || !VTERM_COLOR_IS_INDEXED(&colour) ? -1 : colour.indexed.idx;
}

// Runs in the child and doesn't return. The caller's variables come last, so they can override
// those set or cleared here. putenv keeps the pointers, which stay valid until execv replaces the
// process.
[[noreturn]] void become(const std::vector<std::string>& command, const TerminalOptions& options) {
  setenv("TERM", "xterm-256color", 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  for (const char* name : {"LINES", "COLUMNS", "SKEINWRIGHT_LOCK"}) unsetenv(name);
  for (const std::string& variable : options.environment) putenv(const_cast<char*>(variable.c_str()));
  std::vector<char*> argv(command.size() + 1);
  for (std::size_t i = 0; i < command.size(); ++i) argv[i] = const_cast<char*>(command[i].c_str());
  execv(argv.front(), argv.data());
  _exit(127);
}

}  // namespace

struct Terminal::State {
  int master = -1;
  pid_t process = -1;
  // The exit code, or the negated signal number if a signal ended it: -9 for SIGKILL.
  std::optional<int> exit_code;
  termios first_settings{};
  VTerm* emulator = nullptr;
  bool alternate_screen = false;
  bool mouse_reported = false;
  bool cursor_visible = true;
  platform::Machine* machine = nullptr;

  static int note_property(VTermProp property, VTermValue* value, void* user) {
    State& state = *static_cast<State*>(user);
    if (property == VTERM_PROP_ALTSCREEN) state.alternate_screen = value->boolean != 0;
    if (property == VTERM_PROP_MOUSE) state.mouse_reported = value->number != VTERM_PROP_MOUSE_NONE;
    if (property == VTERM_PROP_CURSORVISIBLE) state.cursor_visible = value->boolean != 0;
    return 1;
  }

  void start_emulator(int rows, int columns) {
    static constexpr VTermScreenCallbacks callbacks{.settermprop = note_property};
    emulator = vterm_new(rows, columns);
    vterm_set_utf8(emulator, 1);
    // Drops the emulator's replies to queries, so the program gets none.
    vterm_output_set_callback(
        emulator, [](const char*, std::size_t, void*) {}, nullptr);
    VTermScreen* screen = vterm_obtain_screen(emulator);
    vterm_screen_set_callbacks(screen, &callbacks, this);
    vterm_screen_enable_altscreen(screen, 1);
    vterm_screen_reset(screen, 1);
  }

  /// Shows what the program has written, after a short wait for it. False when there was nothing.
  bool pump(int milliseconds) {
    pollfd watch{master, POLLIN, 0};
    poll(&watch, 1, milliseconds);
    std::string bytes(65536, '\0');
    const ssize_t count = read(master, bytes.data(), bytes.size());
    if (count > 0) take(bytes.substr(0, count));
    // Once the other end has closed, poll returns at once and read fails. The pause keeps a
    // waiting loop from spinning.
    if (count <= 0 && watch.revents != 0) poll(nullptr, 0, 1);
    return count > 0;
  }

  /// The emulator garbles a character that reaches it in two pieces, so an unfinished one is held back.
  void take(const std::string& bytes) {
    unfinished += bytes;
    // Finds the lead byte of the last character, whose leading one bits tell its length. If E2 96
    // arrives, E2 asks for three bytes and two are there, so both wait for the next piece. The
    // bytes must not be empty, which pump sees to.
    std::size_t start = unfinished.size() - 1;
    while (start > 0 && (unfinished[start] & 0xC0) == 0x80) --start;
    const bool whole = unfinished.size() - start >=
                       static_cast<std::size_t>(std::countl_one<std::uint8_t>(unfinished[start]));
    const std::size_t length = whole ? unfinished.size() : start;
    vterm_input_write(emulator, unfinished.data(), length);
    unfinished.erase(0, length);
  }
  std::string unfinished;

  bool ended() {
    int status = 0;
    // A process can be reaped just once, so the stored code also prevents a second waitpid.
    if (!exit_code && waitpid(process, &status, WNOHANG) == process) {
      exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
    return exit_code.has_value();
  }
};

Terminal::Terminal(const std::vector<std::string>& command, const TerminalOptions& options)
    : state_(std::make_unique<State>()) {
  const winsize size{static_cast<unsigned short>(options.rows), static_cast<unsigned short>(options.columns)};
  int slave = -1;
  if (openpty(&state_->master, &slave, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error("no pseudo-terminal");
  }
  // If the program inherited the master, closing it here would not hang up the terminal.
  fcntl(state_->master, F_SETFD, FD_CLOEXEC);
  fcntl(state_->master, F_SETFL, O_NONBLOCK);
  // Taken before the fork, so that restored compares with settings the program hasn't touched.
  tcgetattr(slave, &state_->first_settings);
  state_->process = fork();
  if (state_->process == 0 && login_tty(slave) == 0) become(command, options);
  // With this copy open, the master would not notice that the program has closed its side.
  close(slave);
  state_->start_emulator(options.rows, options.columns);
}

Terminal::~Terminal() {
  hang_up();
  if (!wait_for_exit()) {
    // login_tty made the child leader of its own session and group, so the negative number also
    // reaches the processes it started in that group.
    kill(-state_->process, SIGKILL);
    waitpid(state_->process, nullptr, 0);
  }
  if (state_->machine != nullptr) munmap(state_->machine, sizeof(platform::Machine));
  vterm_free(state_->emulator);
}

void Terminal::type(std::string_view bytes) {
  // The terminal may take just part of the bytes, or none. Retrying through wait_until keeps
  // reading output meanwhile, so a program blocked on writing can get on to read its input. If the
  // program ends or time runs out, the rest is dropped silently.
  std::ignore = wait_until([&] {
    bytes.remove_prefix(std::max<ssize_t>(write(state_->master, bytes.data(), bytes.size()), 0));
    return bytes.empty();
  });
}

void Terminal::click(int row, int column, int button) {
  // A press and a release in the SGR form, column before row: button 0 at row 5, column 10 sends
  // "<0;10;5M" and "<0;10;5m", each after ESC and a bracket.
  const std::string report =
      "\x1b[<" + std::to_string(button) + ";" + std::to_string(column) + ";" + std::to_string(row);
  type(report + "M" + report + "m");
}

void Terminal::resize(int rows, int columns) {
  const winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns)};
  vterm_set_size(state_->emulator, rows, columns);
  ioctl(state_->master, TIOCSWINSZ, &size);
}

void Terminal::send_signal(int signal) const { kill(state_->process, signal); }

// Leaves -1 behind, so a second call, as from the destructor, can't close a descriptor that has
// since been reused.
void Terminal::hang_up() { close(std::exchange(state_->master, -1)); }

bool Terminal::wait_until(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (!condition()) {
    // Asked before the pump: if the program had already ended and nothing more comes, all its
    // output has been shown, and the condition gets a last look. Asked afterwards, output written
    // just before the end could be missed.
    const bool ended = state_->ended();
    if (!state_->pump(ended ? 0 : 5) && ended) return condition();
    if (std::chrono::steady_clock::now() > deadline) return false;
  }
  return true;
}

bool Terminal::wait_for(std::string_view wanted) {
  return wait_until([&] { return text().find(wanted) != std::string::npos; });
}

std::optional<int> Terminal::wait_for_exit() {
  // The condition is never met, so this returns once the program has ended and its output is
  // drained, or with no code when patience runs out.
  std::ignore = wait_until([] { return false; });
  return state_->exit_code;
}

std::string Terminal::row(int row) const {
  int columns = 0;
  vterm_get_size(state_->emulator, nullptr, &columns);
  std::string line;
  for (int column = 1; column <= columns; ++column) {
    const std::string glyph = cell(row, column).text;
    // Shading counts as blank, so a background pattern doesn't get into the text that tests search
    // for.
    line += glyph == "░" || glyph == "▒" || glyph == "▓" ? " " : glyph;
  }
  return line.substr(0, line.find_last_not_of(' ') + 1);
}

std::string Terminal::text() const {
  int rows = 0;
  vterm_get_size(state_->emulator, &rows, nullptr);
  std::string lines;
  for (int number = 1; number <= rows; ++number) lines += row(number) + "\n";
  return lines;
}

TerminalCell Terminal::cell(int row, int column) const {
  VTermScreenCell seen{};
  vterm_screen_get_cell(vterm_obtain_screen(state_->emulator), {row - 1, column - 1}, &seen);
  return {utf8(seen.chars[0]), colour_number(seen.fg), colour_number(seen.bg), seen.attrs.bold != 0,
          seen.attrs.reverse != 0};
}

bool Terminal::restored() const {
  // The master still gives the terminal's settings after the program has ended, but not after
  // hang_up, when this is false.
  termios now{};
  const termios& first = state_->first_settings;
  return tcgetattr(state_->master, &now) == 0 && now.c_lflag == first.c_lflag &&
         now.c_iflag == first.c_iflag && now.c_oflag == first.c_oflag && !state_->alternate_screen &&
         !state_->mouse_reported && state_->cursor_visible;
}

int Terminal::process() const { return state_->process; }

platform::Machine& Terminal::machine() {
  if (state_->machine != nullptr) return *state_->machine;
  // Finds the shared memory among the program's open descriptors, so the program must have created
  // it by now. The mapping is kept for later calls and outlasts both the descriptor and the
  // program.
  for (const auto& entry :
       std::filesystem::directory_iterator("/proc/" + std::to_string(process()) + "/fd")) {
    // A descriptor may be closed between the listing and this look. Its link then reads as empty
    // and is passed over.
    std::error_code error;
    if (!std::filesystem::read_symlink(entry, error).string().starts_with("/memfd:skeinwright-machine")) {
      continue;
    }
    const int mapping = open(entry.path().c_str(), O_RDWR);
    void* address = mmap(nullptr, sizeof(platform::Machine), PROT_READ | PROT_WRITE, MAP_SHARED, mapping, 0);
    close(mapping);
    if (address != MAP_FAILED) return *(state_->machine = static_cast<platform::Machine*>(address));
  }
  throw std::runtime_error("no loader runs on this terminal");
}

}  // namespace sw::test
