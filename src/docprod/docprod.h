// Document Production: the facility that keeps the parts of documents, checks them and puts them together.
#pragma once

#include "platform/program.h"

namespace sw::docprod {

/// Ends with 0, when the user leaves and when the shell has jobs to run. The shell then starts it again.
int dpf_main(platform::Arguments arguments);

}  // namespace sw::docprod
