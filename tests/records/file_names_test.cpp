// The names of the files that a set makes: a power cut must not take them while it leaves their bytes.
#include "file_set_fixture.h"
#include "support/file_steps.h"

namespace sw::records {
namespace {

using platform::FileStep;
using FileNames = FileSetTest;

/// The number of syncs of the folder that are heard on a file.
std::size_t name_syncs(const std::vector<test::SeenFileStep>& steps, std::string_view file) {
  return std::ranges::count_if(
      steps, [&](const auto& step) { return step.file == file && step.step == FileStep::folder_sync; });
}

TEST_F(FileNames, AJournalIsNamedOnceWhenItIsMadeAndNotForEachChange) {
  create_set("pcswd", FileMode::variable_length, {entity("A", 1)});
  ASSERT_EQ(fileopen(file_, "pcswd", FileMode::variable_length), Status::ok);
  const auto steps = test::watch_file_steps([this] {
    for (const auto& [name, id] : {std::pair{"B", 2}, {"C", 3}, {"D", 4}}) {
      ASSERT_EQ(begin_journal(file_, "MARK"), Status::ok);
      ASSERT_EQ(write_spare_area(file_, 0, "MARK"), Status::ok);
      ASSERT_EQ(recput(file_, entity(name, id)), Status::ok);
      ASSERT_EQ(commit_file_set(file_), Status::ok);
      ASSERT_EQ(write_spare_area(file_, 0, "    "), Status::ok);
      ASSERT_EQ(commit_file_set(file_), Status::ok);
      ASSERT_EQ(end_journal(file_), Status::ok);
    }
  });
  ASSERT_EQ(fileclos(file_), Status::ok);
  EXPECT_EQ(name_syncs(steps, "PCSWD.JNL"), 1);
  const auto first_sync = std::ranges::find_if(
      steps, [](const auto& step) { return step.file == "PCSWD.JNL" && step.step == FileStep::sync; });
  ASSERT_NE(first_sync, steps.end());
  EXPECT_EQ(first_sync[1].step, FileStep::folder_sync);
  EXPECT_EQ(name_syncs(steps, "PCSWD.DAT") + name_syncs(steps, "PCSWD.IDX"), 0);
}

TEST_F(FileNames, ARebuiltSetIsNamedWhenItTakesTheOldOnesPlace) {
  create_set("pcswd", FileMode::variable_length, {entity("A", 1), entity("B", 2)});
  const auto steps = test::watch_file_steps([] { EXPECT_EQ(rebuild_file_set("pcswd").status, Status::ok); });
  // One for each file that is renamed into place, after all that was written.
  ASSERT_GE(steps.size(), 2);
  for (const auto& step : {steps.end()[-2], steps.end()[-1]}) {
    EXPECT_EQ(step.file, "PROJECT");
    EXPECT_EQ(step.step, FileStep::folder_sync);
  }
}

}  // namespace
}  // namespace sw::records
