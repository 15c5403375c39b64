#pragma once

#include "session/document_run.h"

namespace sw::shell {

/// Makes a new table from the job list and the run's summary file, and then creates the run's batch file. A
/// failure is shown, and the table then holds the jobs whose files have to be cleared away.
[[nodiscard]] Status read_job_list(const session::DocumentRunArea& run, session::DocJobTable& table);

/// Deletes the file that Document Production made for a job that will not be carried out.
void discard_job(const session::DocJobEntry& job);

}  // namespace sw::shell
