// The job runner: the states in which the shell carries out the job list of Document Production. However a
// run ends, that facility is started again to report on it.
#pragma once

#include "shell/shell.h"

namespace sw::shell {

void start_document_production(Shell& shell);

/// After the facility: back to the menu, or on to the jobs that it asks for.
void run_doc_jobs(Shell& shell);

/// Hands off the facility of the current job, if it has one.
void next_doc_job(Shell& shell);

/// Prints, spools or converts the output of the current job.
void finish_doc_job(Shell& shell);

void finish_batch_file(Shell& shell);

}  // namespace sw::shell
