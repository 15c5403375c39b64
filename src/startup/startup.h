// SWStart, the first program of a session: it checks the environment, puts the system definition into the
// session block, shows the logo, writes the menus to the swap file and names the shell as the next program.
#pragma once

#include "platform/program.h"

namespace sw::startup {

/// Gives the exit code, unless a failure ends the program with one.
int startup_main(platform::Arguments arguments);

}  // namespace sw::startup
