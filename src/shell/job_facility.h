#pragma once

#include "shell/shell.h"

namespace sw::shell {

/// Gives the job a new output name, which goes into the table, fills the job fields of the state area and
/// hands off the job's facility. Returns only when no facility does such jobs, or the hand-off is impossible.
void start_job_facility(Shell& shell, const session::DocJobEntry& job);

}  // namespace sw::shell
