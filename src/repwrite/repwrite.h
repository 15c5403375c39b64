// The Report Writer: reports, screen data reports and entity lists, from menus or as a job of a document run.
#pragma once

#include "platform/program.h"

namespace sw::repwrite {

/// The `facility_type` of the state area says what to do. The status goes into `job_parameter`; the exit code
/// is always 0.
int rw_main(platform::Arguments arguments);

}  // namespace sw::repwrite
