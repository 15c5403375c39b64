// skeinwright, the session loader: it owns the terminal and the machine, and runs one program at a time.
#pragma once

#include "platform/program.h"

namespace sw::loader {

/// `arguments` is the command line, from the program's name on.
int loader_main(platform::Arguments arguments);

}  // namespace sw::loader
