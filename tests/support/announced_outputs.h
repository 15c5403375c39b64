// What a recorded run told the user was on the disk, and whether a power cut keeps it: an output that a
// message announced must be there whole, as it was then, whatever becomes of the writes after the cut's sync.
#pragma once

#include <gmock/gmock.h>

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/disk.h"

namespace sw::test {

/// A run that was recorded, and what the user was told while it ran.
struct WatchedRun {
  std::vector<platform::RecordedChange> changes;
  /// The status line just before each change that a write or sync of this process made, by the number of
  /// that change; and, by the number of all changes, at the end.
  std::vector<std::pair<std::size_t, std::string>> statuses;
};

/// Runs `body` while the programs' changes are recorded in `record_path`.
WatchedRun watch_run(const std::string& record_path, const std::function<void()>& body);

/// Within `watch_run`, notes the status line as a write would: for a message that a program leaves after
/// its last write.
void note_status();

/// A file of the drive, named as the record names it, that a message says is there.
struct Announcement {
  std::string path;
  ::testing::Matcher<std::string> message;
};

/// A file that the user was told of before change `made_before` of the run was made, and its bytes then.
struct AnnouncedOutput {
  std::string path;
  std::size_t made_before = 0;
  std::string bytes;
};

/// Each announcement whose message the status line showed, with its file as it was when it first did. The
/// run started on the drive that the host directory `before` holds.
std::vector<AnnouncedOutput> announced_outputs(const WatchedRun& run, const std::vector<Announcement>& told,
                                               const std::string& before);

/// The outputs that had been announced by a cut just after `changes[cut]` and that `drive`, laid out as that
/// cut leaves it, lacks or holds otherwise; empty when there are none.
std::string lost_outputs(const std::vector<AnnouncedOutput>& outputs, std::size_t cut,
                         const std::string& drive);

}  // namespace sw::test
