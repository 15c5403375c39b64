// What a run gathers while it goes through a document.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/messages.h"
#include "docprod/error_log.h"
#include "docprod/outline.h"
#include "docprod/output_dialog.h"
#include "platform/text_file.h"
#include "session/job_line.h"

namespace sw::docprod {

inline constexpr std::string_view please_wait = "Processing data; Please Wait";

/// A failure that stops the run. It is told once the run has cleared away what it made, so that nothing half
/// made is there while the user reads of it, nor after a session that ends there.
struct RunFailure {
  std::string text;  ///< Shown until a key is pressed, when there is no error.
  std::optional<SystemError> error;
};

/// A fault of the document goes into `errors`, and the run goes on to find the others. A routine that takes a
/// run gives another status than `ok` only for a failure that stops it.
struct RunState {
  bool execute = false;  ///< Otherwise the document is only verified.
  RunOutput output;
  ErrorLog errors;
  platform::TextWriter job_list;               ///< DPFDATA.BIN, open while the run makes its lines.
  std::vector<session::DocumentJobLine> jobs;  ///< The lines that are in it.
  Outline outline;
  std::map<std::string, std::pair<ErrorIn, std::string>> dpi_files;  ///< The part that each belongs to.
  std::vector<std::string> open_graphs;  ///< The one being walked, after those that it is an expansion of.
  bool after_group = true;  ///< No fragment has come since the last group, so the summary needs column heads.
  std::optional<RunFailure> failure;  ///< The first one.
};

}  // namespace sw::docprod
