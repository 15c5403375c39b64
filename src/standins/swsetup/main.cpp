/*
 * Runs `swsetup_main` through the platform's `program_main`, with the usage text, and returns its
 * result.
 */
#include "standins/swsetup/swsetup.h"

namespace {

constexpr const char* usage =
    "Usage: swsetup SOURCE DIR\nWrites the installation DIR from the sources in SOURCE.";

}  // namespace

int main(int argc, char** argv) {
  return sw::platform::program_main(argc, argv, sw::swsetup::swsetup_main, {usage});
}
