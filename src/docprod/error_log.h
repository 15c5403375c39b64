// The errors that a run finds in a document, gathered in a file and listed at its end.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/status.h"
#include "platform/text_file.h"

namespace sw::docprod {

enum class ErrorIn { fragment, group, graph };

/// For a group or a fragment that gives a path where the name of a file belongs.
inline constexpr std::string_view path_not_allowed =
    "Illegal name field.  Enter filename only, do not include path.";

/// Its file is made with the first error and goes with the log.
struct ErrorLog {
  ErrorLog() = default;
  ErrorLog(const ErrorLog&) = delete;
  ErrorLog& operator=(const ErrorLog&) = delete;
  ~ErrorLog();

  [[nodiscard]] bool document_ok() const { return file_name.empty(); }

  std::string file_name;
  platform::TextWriter error_file;
};

/// `name` is that of the faulty part, when the message is about one; a part that has none is named blank.
void dpf_log_error(ErrorLog& log, ErrorIn place, std::string_view message,
                   std::optional<std::string_view> name = std::nullopt);

/// Says that the run has failed, after listing its errors a screen at a time.
void dpf_show_errors(ErrorLog& log);

}  // namespace sw::docprod
