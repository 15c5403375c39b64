#include "file_set_fixture.h"
#include "platform/file.h"
#include "platform/program.h"
#include "support/file_steps.h"

namespace sw::records {
namespace {

using test::contents_of;
using RecordLayer = FileSetTest;

constexpr FileMode fixed = FileMode::fixed_length;
constexpr FileMode variable = FileMode::variable_length;

TEST_F(RecordLayer, TheNameDecidesTheKeysAndTheMode) {
  create_set("C:\\SW\\sld", variable, {entity("A", 7)});
  ASSERT_EQ(fileopen(file_, "..\\sw\\sld", variable), Status::ok);
  EXPECT_EQ(recfindk(file_, le32(7), Index::entity_id), Status::ok);
  EXPECT_EQ(fileopen(file_, "..\\sw\\SLD", variable), index_count_mismatch);

  create_set("formuser", fixed, {entity("ABCDEFGHIJKLMNOPQ-1", 1)});
  ASSERT_EQ(fileopen(file_, "formuser", fixed), Status::ok);
  EXPECT_EQ(recput(file_, entity("ABCDEFGHIJKLMNOPQ-2", 2)), duplicate_key);

  ASSERT_EQ(filecreat("SYS", fixed, 853), Status::ok);
  EXPECT_EQ(contents_of("SYS.DAT").size(), 853);
  EXPECT_EQ(contents_of("SYS.DAT").substr(8, 2), le16(0));
  ASSERT_EQ(fileopen(file_, "Sys", variable), Status::ok);
  EXPECT_EQ(contents_of("SYS.DAT").substr(8, 2), le16(1));
  EXPECT_EQ(filecreat("SYS", fixed, 853), cannot_create);
  EXPECT_EQ(filecreat("", fixed, 853), cannot_create);
  EXPECT_EQ(filecreat("other", fixed, 0), bad_record_length);
}

TEST_F(RecordLayer, FindsByPrefixAndCutsRecordsToTheBuffer) {
  const std::string first = entity("AB", 0x10001, 500);
  create_set("pcswd", variable, {entity("B", 0x20001), entity("AC", 5), first});
  ASSERT_EQ(fileopen(file_, "pcswd", variable), Status::ok);
  EXPECT_EQ(key_buffer(file_), first.substr(0, 40));
  std::string buffer(120, '?');
  EXPECT_EQ(recgetk(file_, buffer, "A"), Status::ok);
  EXPECT_EQ(buffer, first.substr(0, 120));
  EXPECT_EQ(recfindk(file_, "AA"), Status::not_found);
  EXPECT_EQ(recfindk(file_, le32(1), Index::entity_id), Status::not_found);
  EXPECT_EQ(recfindk(file_, padded("AC", 34) + "beyond the key"), Status::ok);

  buffer = "???";
  EXPECT_EQ(read_record_prefix(file_, buffer, le32(0x20001), Index::entity_id), Status::ok);
  EXPECT_EQ(buffer, "B  ");
  EXPECT_EQ(key_buffer(file_).substr(0, 2), "AC");
  EXPECT_EQ(record_next(file_, buffer), Status::ok);
  EXPECT_EQ(record_next(file_, buffer), Status::end_of_range);
  buffer = std::string(40, '?');
  EXPECT_EQ(read_key_image(file_, buffer), Status::ok);
  EXPECT_EQ(buffer, entity("B", 0x20001, 40));
}

TEST_F(RecordLayer, RefusedRequestsLeaveTheSetUntouched) {
  create_set("pcswd", variable, {entity("A", 1)});
  create_set("user", fixed, {entity("A", 1)});
  create_set("empty", fixed, {});
  std::string small(99, '?');
  const struct {
    const char* name;
    FileMode mode;
    std::function<Status()> request;
    int error;
  } cases[] = {
      {"pcswd", variable, [&] { return recput(file_, entity("B", 1)); }, 2},
      {"pcswd", variable, [&] { return recput(file_, std::string(39, 'B')); }, 149},
      {"pcswd", variable, [&] { return recupdat(file_, entity("A", 1, 65530)); }, 140},
      {"pcswd", fixed, [&] { return recput(file_, entity("B", 2)); }, 48},
      {"pcswd", FileMode::read_only, [&] { return record_delete(file_); }, 54},
      {"pcswd", variable, [&] { return write_spare_area(file_, 60, "12345"); }, 999},
      {"user", fixed, [&] { return recgetk(file_, small, "A"); }, 999},
      {"user", fixed, [&] { return recput(file_, small); }, 999},
      {"user", fixed, [&] { return recput(file_, entity("\xFF", 2)); }, 114},
      {"empty", fixed, [&] { return record_delete(file_); }, 100},
  };
  for (const auto& c : cases) {
    const std::string path = std::string(c.name) + ".dat";
    const std::string before = contents_of(path);
    ASSERT_EQ(fileopen(file_, c.name, c.mode), Status::ok);
    EXPECT_EQ(number_of(c.request()), c.error);
    EXPECT_EQ(contents_of(path), before) << c.error;
    EXPECT_EQ(fileclos(file_), Status::ok);
  }
  EXPECT_EQ(small, std::string(99, '?'));
  EXPECT_EQ(recfindk(file_, "A"), Status::reported);
}

TEST_F(RecordLayer, ADeletedRecordStaysGoneAndTheWalkGoesOnAfterIt) {
  for (const auto& [mode, error] : {std::pair(fixed, already_deleted), {variable, not_a_record}}) {
    create_set("user", mode, {entity("A", 1), entity("B", 2)});
    ASSERT_EQ(fileopen(file_, "user", mode), Status::ok);
    EXPECT_EQ(record_delete(file_), Status::ok);
    EXPECT_EQ(record_delete(file_), error);
    RecordBuffer buffer;
    EXPECT_EQ(record_next(file_, buffer.bytes), Status::ok);
    EXPECT_EQ(buffer.record(), entity("B", 2));
    EXPECT_EQ(fileclos(file_), Status::ok);
  }
}

TEST_F(RecordLayer, DamagedPiecesAndIndexesGiveTheirErrorAndNeverNotFound) {
  const struct {
    const char* path;
    std::size_t position;
    std::string bytes;
    int error;
  } cases[] = {
      {"pcswd.dat", 256, le16(0), 123},
      {"pcswd.dat", 256, le16(0xFDFD), 158},
      {"pcswd.dat", 258, le16(9000), 30},
      {"pcswd.dat", 260, le16(101), 148},
      {"pcswd.dat", 260, le16(0), 154},
      {"pcswd.idx", 1024 + 14, le32(0), 159},
      {"pcswd.idx", 40, le32(4096), 30},
      {"pcswd.idx", 28, le32(9999) + le32(9999) + le32(0) + le32(4096), 36},
  };
  for (const auto& c : cases) {
    create_set("pcswd", variable, {entity("A", 1)});
    patch_file(c.path, c.position, c.bytes);
    ASSERT_EQ(fileopen(file_, "pcswd", variable), Status::ok);
    EXPECT_EQ(number_of(recfindk(file_, "A")), c.error);
    EXPECT_EQ(fileclos(file_), Status::ok);
  }
}

TEST_F(RecordLayer, NothingIsAddedWhereADamagedHeaderPutsTheEnd) {
  constexpr std::size_t logical_end = 28;
  constexpr std::size_t physical_end = 32;
  const std::pair<const char*, std::size_t> cases[] = {
      {"pcswd.dat", logical_end}, {"pcswd.dat", physical_end}, {"pcswd.idx", physical_end}};
  for (const auto& [path, end] : cases) {
    create_set("pcswd", variable, {entity("A", 1)});
    patch_file(path, end, le32(10));
    const std::string before = contents_of("pcswd.dat") + contents_of("pcswd.idx");
    ASSERT_EQ(fileopen(file_, "pcswd", variable), Status::ok);
    EXPECT_EQ(recput(file_, entity("B", 2)), beyond_logical_end) << path << end;
    EXPECT_EQ(fileclos(file_), Status::ok);
    EXPECT_TRUE(contents_of("pcswd.dat") + contents_of("pcswd.idx") == before) << path << end;
  }
}

/// The start of a file, which may be too large to read whole.
std::string head_of(std::string_view path, std::size_t size) {
  std::string bytes(size, '\0');
  EXPECT_TRUE(platform::File(path, platform::OpenMode::read).read_at(0, bytes)) << path;
  return bytes;
}

/// Makes a data file end at the last slot of 100 bytes that positions of 32 bits reach. Nothing is read
/// there.
void stretch_to_the_limit(std::string_view path) {
  constexpr std::uint32_t end = 4'294'967'200;
  platform::File file(path, platform::OpenMode::update);
  ASSERT_TRUE(file.resize(end) && file.write_at(28, le32(end - 1) + le32(end - 1)));
}

TEST_F(RecordLayer, AChangeRefusedBeforeItsFirstWriteLeavesTheSetSound) {
  const auto stretched = [](std::string_view path) { stretch_to_the_limit(path); };
  const auto chain_to_record = [](std::string_view path) { patch_file(path, 24, le32(200)); };
  const struct {
    FileMode mode;
    std::function<void(std::string_view path)> damage;
    std::function<Status()> request;
    int error;
  } cases[] = {
      {fixed, stretched, [&] { return recput(file_, entity("C", 3)); }, 39},
      {variable, stretched, [&] { return recput(file_, entity("C", 3)); }, 39},
      {variable, stretched, [&] { return recupdat(file_, entity("A", 1, 500)); }, 39},
      {fixed, chain_to_record, [&] { return recput(file_, entity("C", 3)); }, 31},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    create_set("pcswd", c.mode, {entity("A", 1), entity("B", 2)});
    c.damage("pcswd.dat");
    const std::string before = head_of("pcswd.dat", 300) + contents_of("pcswd.idx");
    ASSERT_EQ(fileopen(file_, "pcswd", c.mode), Status::ok);
    EXPECT_EQ(number_of(c.request()), c.error);
    EXPECT_EQ(fileclos(file_), Status::ok);
    EXPECT_TRUE(head_of("pcswd.dat", 300) + contents_of("pcswd.idx") == before);
    ASSERT_EQ(fileopen(file_, "pcswd", c.mode), Status::ok);
    EXPECT_THAT(all_records(file_), testing::ElementsAre(entity("A", 1), entity("B", 2)));
    EXPECT_EQ(recfindk(file_, "A"), Status::ok);
    EXPECT_EQ(recupdat(file_, entity("A", 1, 100, 'a')), Status::ok);
    EXPECT_EQ(fileclos(file_), Status::ok);
  }
}

TEST_F(RecordLayer, ACommitWhoseSyncFailsIsNoSuccess) {
  create_set("pcswd", variable, {});
  ASSERT_EQ(fileopen(file_, "pcswd", variable), Status::ok);
  ASSERT_EQ(write_spare_area(file_, 0, "new"), Status::ok);
  test::break_write(1);  // No node has changed, so this is the sync.
  EXPECT_EQ(commit_file_set(file_), write_failed);
  EXPECT_EQ(fileclos(file_), write_failed);
}

TEST_F(RecordLayer, AJournalledChangeLeavesTheIndexSyncToTheNextChangeThatNoJournalCovers) {
  create_set("pcswd", variable, {entity("A", 1)});
  ASSERT_EQ(fileopen(file_, "pcswd", variable), Status::ok);
  ASSERT_EQ(recput(file_, entity("B", 2)), Status::ok);
  ASSERT_EQ(commit_file_set(file_), Status::ok);
  std::vector<std::string> steps;
  for (const test::SeenFileStep& step : test::watch_file_steps([&] {
         EXPECT_EQ(begin_journal(file_, "mark"), Status::ok);
         EXPECT_EQ(write_spare_area(file_, 0, "mark"), Status::ok);
         EXPECT_EQ(recput(file_, entity("C", 3)), Status::ok);
         EXPECT_EQ(commit_file_set(file_), Status::ok);
         EXPECT_EQ(write_spare_area(file_, 0, "done"), Status::ok);
         EXPECT_EQ(commit_file_set(file_), Status::ok);
         EXPECT_EQ(end_journal(file_), Status::ok);
         EXPECT_EQ(recput(file_, entity("D", 4)), Status::ok);
       })) {
    steps.push_back(step.file + (step.step == platform::FileStep::sync ? " sync" : " write"));
  }
  const auto index_sync = std::ranges::find(steps, "PCSWD.IDX sync");
  ASSERT_NE(index_sync, steps.end());
  EXPECT_EQ(std::count(steps.begin(), index_sync, "PCSWD.DAT sync"), 2);
  ASSERT_NE(std::next(index_sync), steps.end());
  EXPECT_EQ(*std::next(index_sync), "PCSWD.DAT write") << "ahead of the change that no journal covers";
  EXPECT_EQ(fileclos(file_), Status::ok);
  EXPECT_EQ(check_file_set("pcswd"), std::nullopt);
}

TEST_F(RecordLayer, ASetIsUncleanOnlyFromItsFirstChangeUntilItsOwnerGoes) {
  create_set("pcswd", variable, {entity("A", 1)});
  test::exit_code_of([&] {
    FileSetHandle file;
    ASSERT_EQ(fileopen(file, "pcswd", variable), Status::ok);
    EXPECT_EQ(check_file_set("pcswd"), std::nullopt);
    EXPECT_EQ(recput(file, entity("B", 2)), Status::ok);
    EXPECT_EQ(commit_file_set(file), Status::ok);
    EXPECT_EQ(fileopen(file_, "pcswd", variable), not_closed_cleanly);
    platform::end_program(0);
  });
  EXPECT_EQ(check_file_set("pcswd"), std::nullopt);
}

TEST_F(RecordLayer, TwelveFileNumbersAreShared) {
  create_set("user", fixed, {});
  FileSetHandle files[6];
  for (FileSetHandle& file : files) ASSERT_EQ(fileopen(file, "user", fixed), Status::ok);
  EXPECT_EQ(fileopen(file_, "user", fixed), too_many_files);
  EXPECT_EQ(fileclos(files[2]), Status::ok);
  EXPECT_EQ(fileopen(file_, "user", fixed), Status::ok);
}

}  // namespace
}  // namespace sw::records
