/*
 * Starts glyphwarp as a program; against the usual custom, 1 is its exit code for success.
 */
#include "standins/converters/converters.h"

namespace {

constexpr const char* usage =
    "Usage: glyphwarp SOURCE TARGET a\n"
    "Converts a document's graph: copies SOURCE to TARGET. Ends with 1 when it did.";

}  // namespace

int main(int argc, char** argv) {
  return sw::platform::program_main(argc, argv, sw::converters::glyphwarp, {usage});
}
