// Checking and rebuilding a file set that is not open. Neither ends the program, whatever the files hold.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "common/status.h"
#include "records/description.h"

namespace sw::records {

/// Verifies every invariant of the format and writes nothing. Gives the first fault in one line; none for a
/// sound set that was closed cleanly.
[[nodiscard]] std::optional<std::string> check_file_set(const FileSetDescription& description);
[[nodiscard]] std::optional<std::string> check_file_set(std::string_view name);

/// The name of the set that a rebuild makes, in the directory of the old one, before it takes the old one's
/// place.
inline constexpr std::string_view rebuild_work_name = "~REBUILD";

struct RebuildResult {
  Status status = Status::ok;
  std::size_t records = 0;
  std::size_t conflicts = 0;  ///< Records left out because a different one has the same unique key.
};

/// Makes the set anew from the records of its data file, and marks it clean. The old files stay until the new
/// ones are complete, and a rebuild that was interrupted can be run again. A data file that can't be walked
/// to its end is left as it is, with the error.
[[nodiscard]] RebuildResult rebuild_file_set(const FileSetDescription& description);
[[nodiscard]] RebuildResult rebuild_file_set(std::string_view name);

}  // namespace sw::records
