/*
 * Pairs what a program told the user with what was on the disk at that moment. `watch_run` gathers
 * the status line for each noted change in one shared `Watch` while the body runs, and hands it
 * back with the recorded changes. From that run, `announced_outputs` finds when a message first
 * appeared and replays the changes up to then to get the file's bytes. `lost_outputs` then
 * compares those bytes with a drive laid out as a power cut leaves it.
 */
#include "support/announced_outputs.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "common/text.h"
#include "platform/file.h"
#include "support/machine_test.h"
#include "support/power_cut.h"

namespace sw::test {
namespace {

namespace fs = std::filesystem;

struct Watch {
  std::string record_path;
  std::vector<std::pair<std::size_t, std::string>> statuses;
};

// `note` is a plain function with no object of its own, so the run being watched is kept here; one
// run can be watched at a time.
Watch& watch() {
  static Watch watching;
  return watching;
}

/// The change that a step makes, if it succeeds, is the next one recorded.
void note(int /*file*/, platform::FileStep /*step*/) { note_status(); }

std::optional<std::string> read_host_file(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(file), {});
}

/// The number of the change that was made next after the status line first showed the message.
std::optional<std::size_t> first_shown(const WatchedRun& run,
                                       const ::testing::Matcher<std::string>& message) {
  for (const auto& [change, status] : run.statuses) {
    if (message.Matches(status)) return change;
  }
  return std::nullopt;
}

/// The drive just after the first `made` changes of the run, all of them kept.
std::optional<std::string> bytes_after(const WatchedRun& run, std::size_t made, const std::string& path,
                                       const std::string& before) {
  // With no change made, the file is read from the starting drive itself; `made - 1` below would
  // wrap round to a huge index.
  if (made == 0) return read_host_file(before + "/" + path);
  const std::string drive = before + "-announced";
  link_copy(before, drive);
  // The cut is given by the index of the last change made, so for `made` = 3 the changes 0, 1 and
  // 2 are laid out.
  lay_out_cut(
      run.changes, made - 1, [](std::size_t) { return Tear{Fate::kept}; }, drive);
  std::optional<std::string> bytes = read_host_file(drive + "/" + path);
  fs::remove_all(drive);
  return bytes;
}

}  // namespace

void note_status() {
  // The number of changes recorded so far is also the index of the next one: after three changes,
  // the status line is stored with 3.
  watch().statuses.emplace_back(platform::read_recorded_changes(watch().record_path).size(), status_line());
}

WatchedRun watch_run(const std::string& record_path, const std::function<void()>& body) {
  const ChangeRecorder recorder(record_path);
  // Also drops statuses that an earlier run or a stray `note_status` left behind.
  watch() = {record_path, {}};
  platform::watch_file_steps(note);
  body();
  platform::watch_file_steps(nullptr);
  // Pairs the final status line with the count of all changes, so that a message shown after the
  // last write is found too.
  note_status();
  return {recorder.changes(), std::exchange(watch().statuses, {})};
}

std::vector<AnnouncedOutput> announced_outputs(const WatchedRun& run, const std::vector<Announcement>& told,
                                               const std::string& before) {
  std::vector<AnnouncedOutput> outputs;
  for (const Announcement& announcement : told) {
    const std::optional<std::size_t> made = first_shown(run, announcement.message);
    if (!made) continue;
    const std::optional<std::string> bytes = bytes_after(run, *made, announcement.path, before);
    // The output is still added, with no bytes, so the remaining announcements are checked as
    // well.
    if (!bytes) ADD_FAILURE() << announcement.path << " was not there when it was announced";
    outputs.push_back({announcement.path, *made, bytes.value_or("")});
  }
  return outputs;
}

std::string lost_outputs(const std::vector<AnnouncedOutput>& outputs, std::size_t cut,
                         const std::string& drive) {
  std::string lost;
  for (const AnnouncedOutput& output : outputs) {
    // A cut after `changes[cut]` leaves `cut + 1` changes made. For `cut` = 4, an output with
    // `made_before` 5 had been announced and counts; one with 6 had not.
    if (output.made_before > cut + 1) continue;
    const std::optional<std::string> bytes = read_host_file(drive + "/" + output.path);
    if (!bytes) {
      lost += " " + output.path + " is missing;";
    } else if (*bytes != output.bytes) {
      lost += format_text(" %s holds %zu bytes, not the %zu announced;", output.path.c_str(), bytes->size(),
                          output.bytes.size());
    }
  }
  return lost;
}

}  // namespace sw::test
