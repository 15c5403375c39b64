#pragma once

#include "platform/program.h"

namespace sw::plotfeed {

/// "plotfeed FILE": sends a spool file, by its host path, to LPT1 of the installation in which it lies.
/// The exit code is 0 when all of it was sent.
int run(platform::Arguments arguments);

}  // namespace sw::plotfeed
