// Plays each part of a session, by the name that it is started under.
#include <csignal>
#include <thread>

#include "common/keys.h"
#include "common/screen.h"
#include "platform/file.h"
#include "session/session_block.h"

namespace sw {
namespace {

using session::Request;
using session::SessionBlock;

/// Leaves a file behind when it is unwound, as the owner of a dictionary would close it.
struct Owner {
  ~Owner() {
    // Holds up the unwinding, which gives a test time to start another loader meanwhile.
    if (platform::environment_value("UNWIND") == "slowly") {
      std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    std::ignore = platform::write_file("CLOSED", "");
  }
};

int start_up(SessionBlock& block) {
  if (const auto complaint = platform::environment_value("COMPLAINT")) {
    platform::print(*complaint);
    return 3;
  }
  // The array includes the closing zero. The loader looks for the shell's name in this slot, whose
  // offset within the loader area the block itself gives.
  store(bytes_of(block), std::to_array("Shell.Exe"),
        offsetof(SessionBlock, loader_area) + block.shell_slot_offset);
  return 0;
}

int hand_off(SessionBlock& block, std::string_view program, std::string_view tail) {
  block.next_program.assign(program);
  block.request = Request::run_program;
  // A command tail that doesn't fit makes the shell fail with 1.
  return block.command_tail.assign(tail) ? 0 : 1;
}

int shell(SessionBlock& block) {
  const ScopedFill plain;
  clear_screen();
  put_text(format_text("shell, status %d", number_of(block.loader_status.value())), 1, 1);
  switch (const char key = character_of(read_key())) {
    case 'm':
      return hand_off(block, "Missing.Exe", "");
    case 'n':
      // Leaves the request as it was, so the loader finds no next program named.
      return 0;
    case 'q':
      clear_screen();
      block.request = Request::end_session;
      return 0;
    default:
      // For the key e the tail is " e  second", which must arrive as the two arguments "e" and
      // "second" despite the double space.
      return hand_off(block, "facility.exe", std::string{' ', key} + "  second");
  }
}

/// Lists the code of every key, and the place of every click.
void echo_input() {
  // Its destructor runs however this function is left, by the q or by a stop.
  const Owner owner;
  clear_screen();
  put_text("\x01\x1b\x82 echo", 2, 1, Style::highlight);
  put_text("bottom", 25, 1);
  std::string seen = "[";
  for (Input input = wait_input(WaitMode::pointer); input.key != key_of('q');
       input = wait_input(WaitMode::pointer)) {
    // Takes the cursor to the last row, which a window of 24 rows has to follow.
    if (input.key == key_of('v')) set_cursor(25, 1);
    seen += format_text("%s%d", console().help_requested ? "F1+" : "", number_of(input.key));
    // Codes up to both_buttons are clicks, and those alone have a place: "1@3,70" against "120".
    seen += input.key <= KeyCode::both_buttons ? format_text("@%d,%d ", input.row, input.column) : " ";
    put_text(seen + "]", 4, 1);
  }
}

int probe_main(platform::Arguments arguments) {
  // Set before anything is drawn, because the fill cell on the last of these lines comes from the
  // colours.
  state_area().display_code = DisplayCode::egac;
  state_area().set_default_colours();
  console().clear_fill_cell = background_fill_cell();
  // A facility works from its arguments alone, while the other parts need the session block that
  // the command line addresses.
  if (arguments[0] != "facility.exe") {
    auto& block = overlay<SessionBlock>(memory_from_command_line(arguments, sizeof(SessionBlock)));
    return arguments[0] == "SWStart" ? start_up(block) : shell(block);
  }
  // SIGKILL can't be caught, so this part ends without unwinding.
  if (arguments[1] == "c") std::raise(SIGKILL);
  if (arguments[1] == "e") echo_input();
  // Returns 0 only if the tail came through as exactly two arguments, the last being "second". The
  // key f asks for the failure, 7.
  return arguments[1] == "f" || arguments.size() != 3 || arguments[2] != "second" ? 7 : 0;
}

}  // namespace
}  // namespace sw

int main(int argc, char** argv) {
  return sw::platform::session_program_main(
      argc, argv, sw::probe_main,
      {"Usage: probe SEGMENT OFFSET\nStands for each program of a session; skeinwright starts it."});
}
