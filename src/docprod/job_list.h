// The run's side of DPFDATA.BIN: each line as the walk makes it, and the clean-up after a run that fails.
#pragma once

#include <span>

#include "docprod/run_state.h"

namespace sw::docprod {

inline constexpr std::string_view no_job_list = "Cannot open interprocess communication file";

/// Makes the job list anew, empty. False when it can't be made.
[[nodiscard]] bool dpf_open_job_list(RunState& run);

/// The line is in the file before the caller makes the file that it names, so that a run that stops finds
/// every file that it made. `reported` when it can't be written, which stops the run; the job is still the
/// run's, so that the clean-up finds its file too.
[[nodiscard]] Status dpf_add_job(RunState& run, session::DocumentJobLine job);

/// `ok`, or `reported` when the list is not whole.
[[nodiscard]] Status dpf_close_job_list(RunState& run);

/// Keeps the first failure of the run, to be told after the clean-up, and gives `reported`.
Status dpf_stop_run(RunState& run, SystemError error);
Status dpf_stop_run(RunState& run, std::string_view text);

/// Shows the failure that stopped the run, if any, and waits for a key.
void dpf_tell_failure(const RunState& run);

/// Deletes the files of the run's jobs and those that the closed list names, but for the user's texts and the
/// names of groups. A name with a drive or a directory in it is no file of the run's, which makes its files
/// here, and is left alone.
void dpf_discard_job_files(std::span<const session::DocumentJobLine> jobs);
void dpf_discard_listed_files();

}  // namespace sw::docprod
