// The disk that a power cut leaves of a recorded run: every write that a later sync of its file covers is
// there, and each other one is there, missing, or torn at a boundary of the disk's blocks. Creations,
// renames and removals are there in the order made.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/disk.h"

namespace sw::test {

enum class Fate { dropped, kept, torn_head, torn_tail };

struct Tear {
  Fate fate = Fate::kept;
  std::size_t block = 512;  ///< The size of the blocks that a torn write is cut into.
};

/// What becomes of the write that is `changes[index]`, which no sync made durable.
using Chooser = std::function<Tear(std::size_t index)>;

/// Records what the programs of this process, and those it starts, change on the drive, until it goes.
class ChangeRecorder {
 public:
  explicit ChangeRecorder(std::string host_path);
  ~ChangeRecorder();
  ChangeRecorder(const ChangeRecorder&) = delete;
  ChangeRecorder& operator=(const ChangeRecorder&) = delete;

  [[nodiscard]] std::vector<platform::RecordedChange> changes() const;

 private:
  std::string path_;
};

/// For each sync, and for the start, a cut that it is the last sync before: just before the next sync, or at
/// the last change. Each change between the two meets its fate there.
std::vector<std::size_t> cut_points(const std::vector<platform::RecordedChange>& changes);

/// Makes `drive`, a host directory that holds the drive as it was when the record began, what a cut just
/// after `changes[cut]` leaves. Each file that the record touches is written anew, so the others may be
/// links.
void lay_out_cut(const std::vector<platform::RecordedChange>& changes, std::size_t cut, const Chooser& choose,
                 const std::string& drive);

/// A copy of a host directory whose files are links to the original's, but for the keyed files and
/// journals, which are copies.
void link_copy(const std::string& from, const std::string& to);

/// Each write after the sync of the cut meets one fate: all the same (dropped, then kept), or, `draws` times
/// for blocks of 512 and of 4,096 bytes, drawn at random for each.
std::vector<Chooser> fates(std::size_t cut, int draws);

}  // namespace sw::test
