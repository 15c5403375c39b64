// skeinwright, the session loader: it owns the terminal and the machine, and runs one program at a time.
#pragma once

#include <string>
#include <vector>

namespace sw::loader {

/// `arguments` is the command line without the program's name.
int loader_main(const std::vector<std::string>& arguments);

}  // namespace sw::loader
