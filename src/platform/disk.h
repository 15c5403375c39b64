// What the platform layer's own file routines share, and the recorder that tests read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sw::platform {

/// The seam that every change of a file passes first. False when a test has broken the disk.
[[nodiscard]] bool admit_write();

/// The files that the program holds open, by their host paths.
void note_opened(int descriptor, const std::string& host_path);
void note_closed(int descriptor);
bool is_held_open(const std::string& host_path);

/// The host directory that holds a host path.
std::string folder_of(const std::string& host_path);

/// Forces a folder's entries to the disk, so that the names made or changed in it outlast a loss of power.
/// The watcher hears of it on `noted_as`, the file whose name it keeps, or else on the folder itself.
[[nodiscard]] bool sync_folder(const std::string& host_folder, int noted_as = -1);

/// One change of a file of the drive, as the recorder keeps it. Paths are the host's, beneath the drive root.
struct RecordedChange {
  enum class Kind : std::uint8_t { write, resize, sync, create, truncate, rename, remove };
  Kind kind = Kind::write;
  std::uint64_t offset = 0;  ///< Where a write starts, or the size that a resize sets.
  std::string path;
  std::string bytes;  ///< What a write wrote, or the path that a rename gave.
};

/// While `machine().change_record` names a host file, every change that succeeds on a file beneath the drive
/// root is appended to it, by whichever program of the session makes it. An open file is named by its
/// descriptor.
void record_change(RecordedChange::Kind kind, int descriptor, std::uint64_t offset,
                   std::string_view bytes = {});
void record_change(RecordedChange::Kind kind, const std::string& host_path, std::string_view bytes = {});

/// The changes in the order made; those of an entry that was cut short are left out.
std::vector<RecordedChange> read_recorded_changes(const std::string& record_path);

}  // namespace sw::platform
