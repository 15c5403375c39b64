/*
 * Passes the command line, the facility's entry point and its usage text to the shared start-up
 * routine, whose result is the exit code.
 */
#include "docprod/docprod.h"

namespace {

constexpr const char* usage =
    "Usage: docprod SEGMENT OFFSET [TABLE TABLE MODE]\n"
    "Document Production, on the state area at SEGMENT:OFFSET of a session.\n"
    "The session's menus start it.";

}  // namespace

int main(int argc, char** argv) {
  return sw::platform::session_program_main(argc, argv, sw::docprod::dpf_main, {usage});
}
