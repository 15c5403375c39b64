/*
 * Starts lexmorph as a program, giving program_main the command line, the function and the usage
 * text.
 */
#include "standins/converters/converters.h"

namespace {

constexpr const char* usage =
    "Usage: lexmorph SOURCE TARGET\n"
    "Converts a document's text: TARGET gets SOURCE without its printer codes.\n"
    "Ends with 1 when it did.";

}  // namespace

int main(int argc, char** argv) {
  return sw::platform::program_main(argc, argv, sw::converters::lexmorph, {usage});
}
