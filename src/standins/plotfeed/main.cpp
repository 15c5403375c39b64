#include "standins/plotfeed/plotfeed.h"

namespace {

constexpr const char* usage =
    "Usage: plotfeed FILE\n"
    "Sends a document's spool file to LPT1 of the installation that holds it.";

}  // namespace

int main(int argc, char** argv) { return sw::platform::program_main(argc, argv, sw::plotfeed::run, {usage}); }
