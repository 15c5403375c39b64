/*
 * Handles the current directory, free disk space, clearing of the screen and the blink setting
 * through the platform's calls.
 */
#include "session/environment.h"

#include "common/messages.h"
#include "common/screen.h"
#include "platform/drive.h"
#include "platform/process.h"
#include "platform/video.h"

namespace sw::session {
namespace {

constexpr std::size_t drive_length = 2;

}  // namespace

// Drops the separator after the drive: `C:\WORK` becomes `C:WORK`.
std::string current_directory() { return platform::current_path().erase(drive_length, 1); }

Status change_directory(std::string_view path) {
  if (path.size() >= drive_length && path[1] == ':') {
    const std::string drive(path.substr(0, drive_length));
    // Starting from the root, a path without that separator, such as `C:WORK`, leads to `C:\WORK`.
    if (!platform::run_command({drive}) || !platform::set_current_directory("\\")) {
      return report_failure("could not change directory");
    }
    if (path == drive) return Status::ok;
  }
  if (platform::set_current_directory(path)) return Status::ok;
  return report_failure("Could not change directory ");
}

std::int64_t free_disk_space(char drive) {
  // -1 stands for a drive whose free space is not known.
  const std::optional<std::uint64_t> bytes = platform::free_bytes(drive);
  return bytes ? static_cast<std::int64_t>(*bytes) : -1;
}

void clear_to_blanks() {
  const ScopedFill fill;
  clear_screen();
  set_cursor(1, 1);
}

void disable_blink() { platform::enable_blink(false); }

}  // namespace sw::session
