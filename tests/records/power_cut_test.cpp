// What a loss of power leaves of a set: every write that was synced before it, and any part of the later
// ones.
#include <map>

#include "file_set_fixture.h"
#include "platform/file.h"

namespace sw::records {
namespace {

using platform::FileStep;
using test::contents_of;

constexpr std::size_t data_file = 0;
constexpr std::size_t index_file = 1;
constexpr std::size_t update_flag = 16;

/// Both files of the set, by the numbers above.
using Image = std::array<std::string, 2>;

struct Step {
  int file = 0;
  FileStep kind = FileStep::write;
  Image before;
};

class PowerCut : public FileSetTest {
 protected:
  static constexpr const char* paths[] = {"pcswd.dat", "pcswd.idx"};

  static Image image() { return {contents_of(paths[data_file]), contents_of(paths[index_file])}; }

  static void note(int file, FileStep kind) { steps.push_back({file, kind, image()}); }

  void TearDown() override { platform::watch_file_steps(nullptr); }

  /// Runs the changes with every write and sync noted, and the files as they were before each.
  void record(FileMode mode, const std::function<void()>& changes) {
    create_set("pcswd", mode, {entity("A", 1), entity("B", 2), entity("C", 3)});
    steps.clear();
    initial = image();
    platform::watch_file_steps(note);
    changes();
    platform::watch_file_steps(nullptr);
    final = image();
    name_the_files();
  }

  /// A write shows which file it went to by what changed; a sync is of a file that was written before.
  void name_the_files() {
    std::map<int, std::size_t> files;
    for (std::size_t step = 0; step < steps.size(); ++step) {
      const Image& after = step + 1 < steps.size() ? steps[step + 1].before : final;
      for (const std::size_t file : {data_file, index_file}) {
        if (steps[step].kind == FileStep::write && after[file] != steps[step].before[file]) {
          files[steps[step].file] = file;
        }
      }
    }
    for (Step& step : steps) {
      ASSERT_TRUE(files.contains(step.file));
      step.file = static_cast<int>(files[step.file]);
    }
  }

  /// A file as the disk may hold it after the first `done` steps: as it was synced last, as it was written
  /// last, either of these with the other's headers, and the synced one with only the flag of the other.
  std::vector<std::string> leftovers(std::size_t done, std::size_t file) const {
    std::string synced = initial[file];
    for (std::size_t step = 0; step < done; ++step) {
      if (steps[step].kind == FileStep::sync && steps[step].file == static_cast<int>(file)) {
        synced = steps[step].before[file];
      }
    }
    const std::string& written = done < steps.size() ? steps[done].before[file] : final[file];
    const std::size_t headers = 64 * (1 + load<Le<std::uint16_t>>(initial[file].substr(60, 2)));
    std::string flag_only = synced;
    flag_only[update_flag] = written[update_flag];
    return {synced, written, written.substr(0, headers) + synced.substr(std::min(headers, synced.size())),
            synced.substr(0, headers) + written.substr(std::min(headers, written.size())), flag_only};
  }

  /// A file that reads as closed cleanly is the one that was opened or the one that was closed. An index file
  /// that is so goes with the data file's records of the same moment.
  void expect_clean_files_current() const {
    for (std::size_t done = 0; done <= steps.size(); ++done) {
      SCOPED_TRACE(done);
      const std::vector<std::string> data = leftovers(done, data_file);
      for (const std::size_t file : {data_file, index_file}) {
        for (const std::string& left : leftovers(done, file)) {
          if (left[update_flag] != 0) continue;
          const bool opened = left == initial[file];
          EXPECT_TRUE(opened || left == final[file]) << paths[file];
          for (const std::string& records : data) {
            EXPECT_TRUE(records.substr(64) == (opened ? initial : final)[data_file].substr(64))
                << paths[file];
          }
        }
      }
    }
  }

  static std::vector<Step> steps;
  Image initial;
  Image final;
};

std::vector<Step> PowerCut::steps;

TEST_F(PowerCut, LeavesEachFileCleanAndCurrentOrMarkedForARebuild) {
  for (const FileMode mode : {FileMode::fixed_length, FileMode::variable_length}) {
    SCOPED_TRACE(number_of(mode));
    std::size_t committed = 0;
    record(mode, [&] {
      ASSERT_EQ(fileopen(file_, "pcswd", mode), Status::ok);
      ASSERT_EQ(recput(file_, entity("D", 4)), Status::ok);
      ASSERT_EQ(recfindk(file_, "A"), Status::ok);
      ASSERT_EQ(recupdat(file_, entity("A", 1, 400, 'a')), Status::ok);
      ASSERT_EQ(recfindk(file_, "B"), Status::ok);
      ASSERT_EQ(record_delete(file_), Status::ok);
      ASSERT_EQ(commit_file_set(file_), Status::ok);
      committed = steps.size();
      ASSERT_EQ(recput(file_, entity("E", 5)), Status::ok);
      ASSERT_EQ(fileclos(file_), Status::ok);
    });
    expect_clean_files_current();
    for (const std::size_t file : {data_file, index_file}) {
      const std::vector<std::string> left = leftovers(committed, file);
      EXPECT_TRUE(left[0] == left[1]) << "a commit leaves " << paths[file] << " unsynced";
    }
  }
}

}  // namespace
}  // namespace sw::records
