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
/// once, retrying for as long as the user wants. `ok` or `reported`; a failure to spool empties `spool`.
[[nodiscard]] Status dpf_output_file(OutputMode mode, std::string_view file, Afterwards afterwards,
                                     SpoolName& spool);

}  // namespace sw::printing
