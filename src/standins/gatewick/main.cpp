/*
 * Starts gatewick_main through session_program_main, as its arguments name places in a session's
 * memory, not files.
 */
#include "standins/gatewick/gatewick.h"

namespace {

constexpr const char* usage =
    "Usage: gatewick SEGMENT OFFSET PAIR 0\n"
    "The login, on the state area at SEGMENT:OFFSET and the login pair at\n"
    "SEGMENT:PAIR of a session. The session's menus start it.";

}  // namespace

int main(int argc, char** argv) {
  return sw::platform::session_program_main(argc, argv, sw::gatewick::gatewick_main, {usage});
}
