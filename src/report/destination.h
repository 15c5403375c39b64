// Where a printed report goes: the screen, a file, the printer's spool file or the file of a job.
#pragma once

#include <string>

#include "common/status.h"
#include "forms/prompts.h"
#include "platform/text_file.h"
#include "report/errors.h"
#include "report/interaction.h"

namespace sw::report {

/// While this is not null, reports write into it, ask for no destination and leave it open.
platform::TextWriter* job_output_file();

/// Makes an open file the `job_output_file`, and sets `output_destination`, for as long as it exists.
class ScopedJobOutput {
 public:
  explicit ScopedJobOutput(platform::TextWriter& file,
                           forms::Destination destination = forms::Destination::file);
  ScopedJobOutput(const ScopedJobOutput&) = delete;
  ScopedJobOutput& operator=(const ScopedJobOutput&) = delete;
  ~ScopedJobOutput();
};

/// Takes the printer out of `output_destination`. A report that is still open removes its spool file when it
/// ends, instead of printing it.
void cancel_printing();

struct ReportFile {
  /// Removes a spool file that is still being written when the program is ended.
  ~ReportFile();

  platform::TextWriter own;
  platform::TextWriter* job = nullptr;
  std::string path;   ///< Of `own`.
  std::string spool;  ///< The name of `own`, when that exists only to be printed.

  platform::TextWriter& writer() { return job != nullptr ? *job : own; }
};

/// Takes the job's file as it is, or asks for a destination and sets a printer up for the width. `ok`, or
/// `cancelled` after a message.
[[nodiscard]] Status begin_report_output(ReportFile& file, int line_width);

/// Resets the printer, closes the file and prints it; the job's file stays open. `ok` or `reported`. A write
/// that had failed before is the caller's to report. A file of its own that could not be written whole is
/// removed.
[[nodiscard]] Status end_report_output(ReportFile& file);

}  // namespace sw::report
