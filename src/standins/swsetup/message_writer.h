#pragma once

#include <string>

#include "standins/swsetup/source.h"

namespace sw::swsetup {

/// The bytes of the message file, from a table of texts by number. A number that is left out has no text.
std::string compile_messages(const Source& source);

}  // namespace sw::swsetup
