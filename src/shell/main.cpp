/*
 * Passes the command line, the shell's main function and its usage text to the session programs'
 * common start.
 */
#include "shell/shell.h"

namespace {

constexpr const char* usage =
    "Usage: SWTop SEGMENT OFFSET\n"
    "The menus of a session, on the session block at SEGMENT:OFFSET.\n"
    "skeinwright starts it.";

}  // namespace

int main(int argc, char** argv) {
  return sw::platform::session_program_main(argc, argv, sw::shell::shell_main, {usage});
}
