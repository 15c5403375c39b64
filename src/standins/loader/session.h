// The order of programs: the start-up pass, then the shell, and after every other program the shell again.
#pragma once

#include <string>

namespace sw::loader {

struct Ending {
  int exit_code = 0;
  std::string problem;     ///< In one line; empty when there was none.
  std::string last_words;  ///< What the programs left to be read.
};

/// Runs a session on the shared machine. The terminal has been given back when this returns.
Ending run_session(int doorbell);

}  // namespace sw::loader
