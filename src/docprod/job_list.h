// The run's side of DPFDATA.BIN: each line as the walk makes it, and the clean-up after a run that fails.
#pragma once

#include "docprod/run_state.h"

namespace sw::docprod {

/// Makes the job list anew, empty. False when it can't be made, which has been shown.
[[nodiscard]] bool dpf_open_job_list(RunState& run);

/// The line is in the file before the caller makes the file that it names, so that a run that stops finds
/// every file that it made. `reported` when it can't be written, which stops the run.
[[nodiscard]] Status dpf_add_job(RunState& run, session::DocumentJobLine job);

/// `ok`, or `reported` when the list is not whole.
[[nodiscard]] Status dpf_close_job_list(RunState& run);

/// Deletes the files that the closed list names, but for the user's texts and the names of groups. A name
/// with a drive or a directory in it is no file of the run's, which makes its files here, and is left alone.
void dpf_discard_listed_files();

}  // namespace sw::docprod
