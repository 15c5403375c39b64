/*
 * Hands the command line, `rw_main` and the usage text to `session_program_main`, whose result
 * becomes the exit code.
 */
#include "repwrite/repwrite.h"

namespace {

constexpr const char* usage =
    "Usage: repwrite SEGMENT OFFSET [TABLE TABLE MODE]\n"
    "The Report Writer, on the state area at SEGMENT:OFFSET of a session.\n"
    "The session's menus start it.";

}  // namespace

int main(int argc, char** argv) {
  return sw::platform::session_program_main(argc, argv, sw::repwrite::rw_main, {usage});
}
