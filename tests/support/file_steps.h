// What the programs write and sync, and what the user had been told by then.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file.h"

namespace sw::test {

/// A write or sync of a file, or of the folder that keeps its name, and the status line just before it was
/// made.
struct SeenFileStep {
  std::string file;  ///< The file's name without its directory, in upper case; the folder's after a rename.
  platform::FileStep step = platform::FileStep::write;
  std::string status;
};

/// Runs `body` and gives every write and sync of a file that it made, in order.
std::vector<SeenFileStep> watch_file_steps(const std::function<void()>& body);

/// The status line when the file was last synced, if nothing was written to it after; none otherwise. The
/// file is named by its name alone, in any case.
std::optional<std::string> status_at_last_sync(const std::vector<SeenFileStep>& steps, std::string_view file);

/// The status line when the folder was synced that keeps the name of a file that the steps made; none when it
/// never was.
std::optional<std::string> status_at_name_sync(const std::vector<SeenFileStep>& steps, std::string_view file);

}  // namespace sw::test
