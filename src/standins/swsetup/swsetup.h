// swsetup SOURCE DIR: writes an installation, or brings one up to date with its sources.
#pragma once

#include <string>

#include "platform/program.h"

namespace sw::swsetup {

/// Both are host paths. Everything is written beside the installation first and then moved into it, so that
/// what is thrown as a `SourceError` has changed nothing. Leaves the program on a new private machine.
void set_up(const std::string& sources, const std::string& directory);

int swsetup_main(platform::Arguments arguments);

}  // namespace sw::swsetup
