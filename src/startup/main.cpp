/*
 * Hands the command line, the usage text and startup_main to session_program_main, whose result
 * becomes the exit code.
 */
#include "startup/startup.h"

namespace {

constexpr const char* usage =
    "Usage: SWStart SEGMENT OFFSET\n"
    "The start-up pass of a session, on the session block at SEGMENT:OFFSET.\n"
    "skeinwright starts it.";

}  // namespace

int main(int argc, char** argv) {
  return sw::platform::session_program_main(argc, argv, sw::startup::startup_main, {usage});
}
