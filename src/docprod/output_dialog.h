// Where an executed document goes: into a batch file, to desk-top publishing, or to the printer.
#pragma once

#include <string>
#include <string_view>

#include "common/status.h"
#include "platform/text_file.h"

namespace sw::docprod {

/// With neither a batch file nor a summary, the document is printed.
struct RunOutput {
  std::string batch_file;
  std::string summary_directory;
  std::string summary_path;
  platform::TextWriter summary;
};

/// Creates the batch file, empty, or opens the summary file. `ok`, `cancelled`, or `reported` for a session
/// without a printer.
[[nodiscard]] Status dpf_ask_output(std::string_view object_name, RunOutput& output);

}  // namespace sw::docprod
