/*
 * Replays recorded disk changes up to a cut on file contents held in memory, then writes the
 * outcome over a host directory. Cut works in a fixed order: it numbers the files, marks the
 * changes that a later sync covers, applies the changes in turn while asking the chooser about the
 * rest, and lays the files out. The directory stays as it was until that last step, because files
 * are read from it during the replay. ChangeRecorder yields the changes, cut_points the places to
 * cut and fates the choosers.
 */
#include "support/power_cut.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>

#include "platform/machine.h"

namespace sw::test {
namespace {

namespace fs = std::filesystem;
using Kind = platform::RecordedChange::Kind;

/// A file as the cut leaves it. Its identity outlives a rename, and so do its writes that are not yet synced.
struct Image {
  std::string first_path;  ///< Where the drive had it when the record began, or where it was made.
  // Where the replay has it now. A rename moves this and leaves first_path, which lay_out needs to
  // delete the old name.
  std::string path;
  std::optional<std::string> bytes;  ///< None while it is not there.
  bool made = false;                 ///< Made after its path had been taken away: nothing of the drive's.
};

std::optional<std::string> read_host_file(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(file), {});
}

void write_host_file(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  fs::remove(path);  // It may be a link to the original.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A write past the end leaves zeros in the gap: 2 bytes at offset 5 of a 3-byte file give 7 bytes,
// with zeros at 3 and 4.
void put(std::string& bytes, std::uint64_t offset, std::string_view written) {
  if (bytes.size() < offset + written.size()) bytes.resize(offset + written.size(), '\0');
  bytes.replace(offset, written.size(), written);
}

/// The blocks that a torn write reached: the first half of them, or the rest.
void put_torn(std::string& bytes, std::uint64_t offset, std::string_view written, const Tear& tear) {
  std::vector<std::pair<std::uint64_t, std::string_view>> blocks;
  for (std::uint64_t at = offset; at < offset + written.size();) {
    // Blocks are counted from the start of the file, not of the write. With blocks of 512, 600
    // bytes at offset 500 split at 512 and 1024 into three pieces.
    const std::uint64_t end =
        std::min<std::uint64_t>((at / tear.block + 1) * tear.block, offset + written.size());
    blocks.emplace_back(at, written.substr(at - offset, end - at));
    at = end;
  }
  // Rounds down: of three pieces the head keeps one and the tail two. Of a single piece the head
  // keeps nothing and the tail all of it.
  const std::size_t half = blocks.size() / 2;
  const auto kept =
      tear.fate == Fate::torn_head ? std::span(blocks).first(half) : std::span(blocks).subspan(half);
  for (const auto& [at, block] : kept) put(bytes, at, block);
}

class Cut {
 public:
  Cut(const std::vector<platform::RecordedChange>& changes, std::size_t cut, std::string drive)
      : changes_(changes), cut_(cut), drive_(std::move(drive)) {
    // Must come first, as find_durable_writes looks up files in file_of_.
    number_files();
    find_durable_writes();
  }

  void apply(const Chooser& choose) {
    for (std::size_t index = 0; index <= cut_; ++index) apply(index, choose);
  }

  void lay_out() const {
    // All old names go before any file is written. Otherwise, after A was renamed to B, deleting
    // the first path of the replaced B could take away the new one.
    for (const Image& image : images_) fs::remove(drive_ + "/" + image.first_path);
    for (const Image& image : images_) {
      if (image.bytes) write_host_file(drive_ + "/" + image.path, *image.bytes);
    }
  }

 private:
  /// Gives each change the number of its file.
  void number_files() {
    // by_path holds the names in use at this point of the record, seen every name met so far. A
    // name that is in seen but no longer in by_path was renamed or removed, so a file that turns
    // up there is a new one.
    std::map<std::string, std::size_t> by_path;
    std::set<std::string> seen;
    for (std::size_t index = 0; index <= cut_; ++index) {
      const platform::RecordedChange& change = changes_[index];
      auto [place, added] = by_path.try_emplace(change.path, images_.size());
      if (added) images_.push_back({change.path, change.path, std::nullopt, seen.contains(change.path)});
      seen.insert(change.path);
      if (change.kind == Kind::rename) seen.insert(change.bytes);
      file_of_.push_back(place->second);
      if (change.kind == Kind::rename) {
        by_path.erase(change.path);
        // A rename carries its target in bytes. Later changes under that name now reach the file
        // that moved, not the one it replaced.
        by_path[change.bytes] = file_of_.back();
      } else if (change.kind == Kind::remove) {
        by_path.erase(change.path);
      }
    }
  }

  void find_durable_writes() {
    std::set<std::size_t> synced;
    durable_.assign(cut_ + 1, false);
    // Walks backwards, so synced holds the files with a sync at this change or later, up to the
    // cut. For write, sync, write of one file, cut at the last, the result is true, true, false.
    for (std::size_t index = cut_ + 1; index-- > 0;) {
      if (changes_[index].kind == Kind::sync) synced.insert(file_of_[index]);
      durable_[index] = synced.contains(file_of_[index]);
    }
  }

  // Reads a file at its first change and not again. An empty bytes can't stand for "not read yet",
  // since a removal leaves the same, hence loaded_.
  Image& loaded(std::size_t index) {
    Image& image = images_[file_of_[index]];
    if (!image.made && !loaded_.contains(file_of_[index])) {
      image.bytes = read_host_file(drive_ + "/" + image.first_path);
    }
    loaded_.insert(file_of_[index]);
    return image;
  }

  void apply(std::size_t index, const Chooser& choose) {
    const platform::RecordedChange& change = changes_[index];
    Image& image = loaded(index);
    // The chooser is also asked about creations, renames and removals, whose fate is then ignored.
    // One that draws at random moves on all the same.
    const Tear tear = durable_[index] ? Tear{} : choose(index);
    switch (change.kind) {
      case Kind::create:
        if (!image.bytes) image.bytes = "";
        break;
      case Kind::truncate:
        image.bytes = "";
        break;
      case Kind::write:
        // The file comes into being even if the write itself is dropped, and is then empty.
        if (!image.bytes) image.bytes = "";
        if (tear.fate == Fate::kept) put(*image.bytes, change.offset, change.bytes);
        if (tear.fate == Fate::torn_head || tear.fate == Fate::torn_tail) {
          put_torn(*image.bytes, change.offset, change.bytes, tear);
        }
        break;
      case Kind::resize:
        // The offset is the new size. A torn resize counts as done.
        if (image.bytes && tear.fate != Fate::dropped) image.bytes->resize(change.offset, '\0');
        break;
      case Kind::rename:
        // The replaced file loses its contents. Otherwise lay_out would write two images to one
        // path, and the later in the list would win.
        for (Image& other : images_) {
          if (&other != &image && other.path == change.bytes) other.bytes.reset();
        }
        image.path = change.bytes;
        break;
      case Kind::remove:
        image.bytes.reset();
        break;
      case Kind::sync:
        break;
    }
  }

  const std::vector<platform::RecordedChange>& changes_;
  std::size_t cut_;
  std::string drive_;
  std::vector<Image> images_;
  // For each change up to the cut, the index of its file in images_.
  std::vector<std::size_t> file_of_;
  std::vector<bool> durable_;
  std::set<std::size_t> loaded_;
};

}  // namespace

// The path goes into the one machine record of the process, so a second recorder would take over
// from the first. An old record is deleted beforehand, so that its changes don't mix with the new
// ones.
ChangeRecorder::ChangeRecorder(std::string host_path) : path_(std::move(host_path)) {
  fs::remove(path_);
  platform::machine().change_record.assign(path_);
}

ChangeRecorder::~ChangeRecorder() {
  platform::machine().change_record.assign("");
  fs::remove(path_);
}

std::vector<platform::RecordedChange> ChangeRecorder::changes() const {
  return platform::read_recorded_changes(path_);
}

// For write, sync, write, write the cuts are 0 and 3. A sync that comes first has no change before
// it and gives no cut, and an empty record gives none at all.
std::vector<std::size_t> cut_points(const std::vector<platform::RecordedChange>& changes) {
  std::vector<std::size_t> points;
  for (std::size_t index = 1; index <= changes.size(); ++index) {
    if (index == changes.size() || changes[index].kind == Kind::sync) points.push_back(index - 1);
  }
  return points;
}

// Alters the directory, so another cut needs a fresh copy of it.
void lay_out_cut(const std::vector<platform::RecordedChange>& changes, std::size_t cut, const Chooser& choose,
                 const std::string& drive) {
  Cut state(changes, cut, drive);
  state.apply(choose);
  state.lay_out();
}

void link_copy(const std::string& from, const std::string& to) {
  fs::remove_all(to);
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::create_hard_links);
  // The programs write no file that has another name, and a state may leave a data file as it was.
  for (const auto& entry : fs::recursive_directory_iterator(to)) {
    std::string extension = entry.path().extension().string();
    std::ranges::transform(extension, extension.begin(), [](unsigned char c) { return std::toupper(c); });
    if (!entry.is_regular_file() || !(extension == ".DAT" || extension == ".IDX" || extension == ".JNL")) {
      continue;
    }
    // Copying under another name and renaming over the link replaces just this directory entry.
    // Writing through the link would change the original's bytes. An extension such as ".DAT~"
    // doesn't match above, should the walk meet the copy.
    const fs::path copy = entry.path().string() + "~";
    fs::copy_file(entry.path(), copy);
    fs::rename(copy, entry.path());
  }
}

std::vector<Chooser> fates(std::size_t cut, int draws) {
  std::vector<Chooser> fates{[](std::size_t) { return Tear{Fate::dropped}; },
                             [](std::size_t) { return Tear{Fate::kept}; }};
  for (int draw = 0; draw < draws; ++draw) {
    for (const std::size_t block : {512, 4096}) {
      // Fixed seeds make a failure repeatable. Cut 3, draw 1 gives 3011 for blocks of 512 and 3018
      // for 4096.
      const auto seed = static_cast<std::uint32_t>(cut * 1000 + draw * 10 + block / 512);
      // Copies of the chooser share one generator, so using it for a second layout goes on with
      // the sequence and gives other fates.
      fates.emplace_back([block, random = std::make_shared<std::mt19937>(seed)](std::size_t) {
        return Tear{static_cast<Fate>((*random)() % 4), block};
      });
    }
  }
  return fates;
}

}  // namespace sw::test
