// The way to paper of every file that a document run produces.
#pragma once

#include <string_view>

#include "common/layout.h"
#include "common/status.h"

namespace sw::printing {

/// The spool file of a run, in the current directory; empty until the first output is spooled.
using SpoolName = TerminatedText<8>;

enum class OutputMode { direct, spool };
enum class Afterwards { keep_file, delete_file };

/// Appends the file and a form feed to the spool file of a run that has a batch file, or else prints it at
/// once, retrying for as long as the user wants. `ok` or `reported`; a file that was not output is kept. A
/// failure to spool ends the spool: its file keeps the whole outputs that went in before, the next output
/// starts another, and `batch_file` is removed before the failure is shown.
[[nodiscard]] Status dpf_output_file(OutputMode mode, std::string_view file, Afterwards afterwards,
                                     SpoolName& spool, std::string_view batch_file = {});

/// Writes the batch file that prints the spool file and then deletes both. When nothing was spooled, or it
/// can't be written, which gives false, the batch file is removed instead; a spool is kept for the outputs
/// in it. Empties `spool`.
[[nodiscard]] bool write_batch_file(std::string_view batch_file, SpoolName& spool);

/// Removes the spool file, if there is one, and empties its name.
void discard_spool_file(SpoolName& spool);

}  // namespace sw::printing
