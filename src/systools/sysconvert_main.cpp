/*
 * Starts the conversion of SYS.DAT through program_main, which also gets the usage text and its
 * exit code, and refuses a command line that holds more than the program's own name.
 */
#include "platform/program.h"
#include "systools/systools.h"

namespace {

constexpr const char* usage =
    "Usage: sysconvert\n"
    "Upgrades the SYS.DAT of the older layout in the current directory. Prints only\n"
    "errors, and always ends with 1.";

/// It takes no arguments.
int checked_sysconvert_main(sw::platform::Arguments arguments) {
  return arguments.size() == 1 ? sw::systools::sysconvert_main(arguments) : sw::platform::refuse_usage();
}

}  // namespace

int main(int argc, char** argv) {
  return sw::platform::program_main(argc, argv, checked_sysconvert_main,
                                    {usage, sw::systools::sysconvert_exit_code});
}
