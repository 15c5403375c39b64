// Checking and rebuilding a file set that is not open. Neither ends the program, whatever the files hold.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  /// Records left out because a different one has the same unique key, as they were stored.
  std::vector<std::string> left_out;
};

/// Makes the set anew from the records of its data file, and marks it clean. The old files stay until the new
/// ones are complete, and a rebuild that was interrupted can be run again. A data file that can't be walked
/// to its end is left as it is, with the error. What it leaves out is in the set's left-out file before the
/// new set takes the old one's place.
[[nodiscard]] RebuildResult rebuild_file_set(const FileSetDescription& description);
[[nodiscard]] RebuildResult rebuild_file_set(std::string_view name);

/// Beside the set: each record that a rebuild left out, whole, after its length in 16 bits.
[[nodiscard]] std::string left_out_path(std::string_view name);

/// None when the file is missing. What follows a record that is cut short is not read.
[[nodiscard]] std::vector<std::string> read_left_out(std::string_view name);

/// Replaces the left-out file with these records, or removes it when there are none. The file is complete
/// once it has its name.
[[nodiscard]] bool write_left_out(std::string_view name, const std::vector<std::string>& records);

}  // namespace sw::records
