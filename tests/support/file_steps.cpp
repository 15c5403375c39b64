/*
 * Logs the writes and syncs that a body of code makes, each with the file's name and the status
 * line at that moment. `watch_file_steps` fills a shared list through the `note` callback and
 * returns it, and the two `status_at_` functions search that list by upper-case file name.
 */
#include "support/file_steps.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <utility>

#include "platform/code_page.h"
#include "support/machine_test.h"

namespace sw::test {
namespace {

std::vector<SeenFileStep>& seen() {
  static std::vector<SeenFileStep> steps;
  return steps;
}

/// What follows the last separator, of a host path or a DOS one.
std::string file_name(std::string_view path) {
  // Without a separator, `npos + 1` wraps to 0 and the whole path is taken as the name.
  return platform::ascii_upper(path.substr(path.find_last_of("\\/") + 1));
}

// A step brings only a descriptor, so the name comes from its link under `/proc/self/fd`.
// `readlink` adds no terminating null, hence the explicit length; its -1 on failure becomes 0 and
// gives an empty name.
std::string name_of_descriptor(int descriptor) {
  std::array<char, 4096> target{};
  const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
  const ssize_t length = readlink(link.c_str(), target.data(), target.size());
  const std::string path(target.data(), std::max<ssize_t>(length, 0));
  return file_name(path);
}

void note(int descriptor, platform::FileStep step) {
  seen().push_back({name_of_descriptor(descriptor), step, status_line()});
}

}  // namespace

std::vector<SeenFileStep> watch_file_steps(const std::function<void()>& body) {
  seen().clear();
  platform::watch_file_steps(note);
  body();
  platform::watch_file_steps(nullptr);
  return std::exchange(seen(), {});
}

std::optional<std::string> status_at_last_sync(const std::vector<SeenFileStep>& steps,
                                               std::string_view file) {
  const std::string name = file_name(file);
  // Searches from the end and passes over folder syncs. If the file's last step of its own is a
  // write, its newest bytes were not synced and the result is none.
  const auto last = std::ranges::find_if(steps.rbegin(), steps.rend(), [&](const SeenFileStep& seen) {
    return seen.file == name && seen.step != platform::FileStep::folder_sync;
  });
  if (last == steps.rend() || last->step != platform::FileStep::sync) return std::nullopt;
  return last->status;
}

std::optional<std::string> status_at_name_sync(const std::vector<SeenFileStep>& steps,
                                               std::string_view file) {
  const std::string name = file_name(file);
  // Takes the first folder sync under that name, where several were made.
  const auto found = std::ranges::find_if(steps, [&](const SeenFileStep& seen) {
    return seen.file == name && seen.step == platform::FileStep::folder_sync;
  });
  return found == steps.end() ? std::nullopt : std::optional(found->status);
}

}  // namespace sw::test
