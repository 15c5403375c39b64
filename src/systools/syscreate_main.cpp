/*
 * Starts syscreate through program_main, which also gets the usage text and the platform's exit
 * code for wrong usage, and refuses a command line that holds more than the program's own name.
 */
#include "platform/program.h"
#include "systools/systools.h"

namespace {

constexpr const char* usage =
    "Usage: syscreate\n"
    "Makes a new SYS.DAT, the file of users, in the current directory; it never\n"
    "replaces one. Ends with 1 when it did, and with 2 when it failed.";

/// It takes no arguments.
int checked_syscreate_main(sw::platform::Arguments arguments) {
  return arguments.size() == 1 ? sw::systools::syscreate_main(arguments) : sw::platform::refuse_usage();
}

}  // namespace

int main(int argc, char** argv) {
  return sw::platform::program_main(argc, argv, checked_syscreate_main,
                                    {usage, sw::platform::usage_exit_code});
}
