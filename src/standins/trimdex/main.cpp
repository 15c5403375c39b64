/*
 * Passes the command line to `trimdex_main` through `program_main`, whose result is the exit code.
 */
#include "standins/trimdex/trimdex.h"

namespace {

constexpr const char* usage = "Usage: trimdex DIR\nRepairs the dictionaries of the installation in DIR.";

}  // namespace

int main(int argc, char** argv) {
  return sw::platform::program_main(argc, argv, sw::trimdex::trimdex_main, {usage});
}
