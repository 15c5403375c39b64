#include <random>

#include "file_set_fixture.h"
#include "platform/drive.h"

namespace sw::records {
namespace {

using test::contents_of;
using test::create_file;
using Effect = platform::WriteFault::Effect;
using Records = std::vector<std::string>;

constexpr FileMode fixed = FileMode::fixed_length;
constexpr FileMode variable = FileMode::variable_length;

class Repair : public FileSetTest {
 protected:
  Records stored(FileMode mode) {
    EXPECT_EQ(check_file_set("pcswd"), std::nullopt);
    EXPECT_EQ(fileopen(file_, "pcswd", mode), Status::ok);
    const Records records = all_records(file_);
    EXPECT_EQ(fileclos(file_), Status::ok);
    return records;
  }

  void save_files() { saved_ = {contents_of("pcswd.dat"), contents_of("pcswd.idx")}; }

  void restore_files() {
    create_file("pcswd.dat", saved_.first);
    create_file("pcswd.idx", saved_.second);
  }

  /// An empty name adds the record, and an empty record deletes the name.
  struct Change {
    std::string name;
    std::string record;
  };

  Status apply(const Change& change) {
    if (change.name.empty()) return recput(file_, change.record);
    EXPECT_EQ(recfindk(file_, change.name), Status::ok);
    return change.record.empty() ? record_delete(file_) : recupdat(file_, change.record);
  }

  /// Breaks each write of the changes and the close in turn. With all later writes failing too, the files are
  /// as a stop at that write would leave them.
  void sweep(FileMode mode, const std::vector<Change>& changes, Effect effect) {
    create_set("pcswd", mode, {entity("A", 1), entity("B", 2), entity("C", 3)});
    save_files();
    ASSERT_EQ(fileopen(file_, "pcswd", mode), Status::ok);
    std::vector<Records> states{all_records(file_)};
    for (const Change& change : changes) {
      ASSERT_EQ(apply(change), Status::ok);
      states.push_back(all_records(file_));
    }
    ASSERT_EQ(fileclos(file_), Status::ok);
    for (int write = 1; !HasFailure(); ++write) {
      SCOPED_TRACE(write);
      restore_files();
      ASSERT_EQ(fileopen(file_, "pcswd", mode), Status::ok);
      test::break_write(write, effect);
      std::size_t done = 0;
      while (done < changes.size() && apply(changes[done]) == Status::ok) ++done;
      if (done < changes.size()) {
        EXPECT_EQ(recput(file_, entity("Z", 99)), write_failed);
      }
      const Status closed = fileclos(file_);
      if (!test::mend_writes()) return;
      EXPECT_EQ(closed, write_failed);
      if (write > 1 && done < changes.size()) {
        EXPECT_EQ(fileopen(file_, "pcswd", mode), not_closed_cleanly);
      }
      const RebuildResult result = rebuild_file_set("pcswd");
      ASSERT_EQ(result.status, Status::ok);
      EXPECT_THAT(result.left_out, testing::IsEmpty());
      EXPECT_THAT(stored(mode), testing::AnyOf(states[done], states[std::min(done + 1, changes.size())]));
    }
  }

  std::pair<std::string, std::string> saved_;
};

TEST_F(Repair, AStopAtAnyWriteKeepsEachVariableLengthChangeWholeOrNotAtAll) {
  const std::vector<Change> changes = {
      {"", entity("D", 4, 900)},        {"A", entity("A", 1, 700, 'a')},
      {"B", entity("X", 24, 300, 'x')}, {"D", entity("D", 4, 50)},
      {"", entity("E", 5, 200)},        {"C", ""},
      {"E", entity("E", 5, 600)},       {"X", ""},
      {"", entity("F", 6, 3900)},       {"F", entity("G", 7, 3950)},
      {"", entity("H", 8, 3990)},       {"", entity("I", 9, 3990)},
      {"", entity("J", 10, 3990)},      {"", entity("K", 11, 3990)},
  };
  sweep(variable, changes, Effect::fail_from_then_on);
  sweep(variable, {changes.begin(), changes.begin() + 3}, Effect::fail_once);
}

TEST_F(Repair, AStopAtAnyWriteKeepsEachFixedLengthChangeWholeOrNotAtAll) {
  sweep(fixed,
        {{"", entity("D", 4)},
         {"A", ""},
         {"B", entity("X", 9, 100, 'x')},
         {"", entity("E", 5)},
         {"", entity("F", 6)},
         {"", entity("G", 7)}},
        Effect::fail_from_then_on);
}

TEST_F(Repair, ARebuildThatIsInterruptedLosesNothingAndKeepsTheSpareArea) {
  const Records records{entity("A", 2), entity("B", 1)};
  create_set("pcswd", variable, {entity("0", 3), records[1], records[0]});
  ASSERT_EQ(fileopen(file_, "pcswd", variable), Status::ok);
  ASSERT_EQ(record_delete(file_), Status::ok);
  ASSERT_EQ(write_spare_area(file_, 0, "pending"), Status::ok);
  ASSERT_EQ(fileclos(file_), Status::ok);
  save_files();
  for (int write = 1;; ++write) {
    restore_files();
    test::break_write(write, Effect::fail_from_then_on);
    const Status status = rebuild_file_set("pcswd").status;
    if (!test::mend_writes()) break;
    EXPECT_EQ(status, write_failed);
    if (check_file_set("pcswd") == "keyed file error 14") {
      ASSERT_EQ(rebuild_file_set("pcswd").status, Status::ok);
    }
    ASSERT_EQ(stored(variable), records) << write;
  }
  std::string spare(7, '?');
  ASSERT_EQ(fileopen(file_, "pcswd", variable), Status::ok);
  EXPECT_EQ(read_spare_area(file_, 0, spare), Status::ok);
  EXPECT_EQ(spare, "pending");
  EXPECT_THAT(platform::list_directory("."), testing::ElementsAre("PCSWD.DAT", "PCSWD.IDX"));
}

TEST_F(Repair, ARebuildKeepsTheHeaderBytesThatTheFormatLeavesUnused) {
  const auto mark = [](std::string_view path, std::size_t header, char tag) {
    const std::size_t start = 64 * header;
    patch_file(path, start + 12, std::string(4, tag));
    patch_file(path, start + 19, std::string(1, tag));
    patch_file(path, start + 44, std::string(6, tag));
  };
  const auto marks = [](std::string_view path, std::size_t header) {
    const std::string bytes = contents_of(path).substr(64 * header, 64);
    return bytes.substr(12, 4) + bytes.substr(19, 1) + bytes.substr(44, 6);
  };
  for (const FileMode mode : {fixed, variable}) {
    for (const bool clean : {true, false}) {
      create_set("pcswd", mode, {entity("A", 1), entity("B", 2)});
      mark("pcswd.dat", 0, 'd');
      mark("pcswd.idx", 0, 'i');
      mark("pcswd.idx", 1, 'm');
      if (!clean) patch_file("pcswd.dat", 16, "\xFF");
      ASSERT_EQ(rebuild_file_set("pcswd").status, Status::ok);
      EXPECT_EQ(stored(mode), Records({entity("A", 1), entity("B", 2)}));
      EXPECT_EQ(marks("pcswd.dat", 0), std::string(11, 'd'));
      EXPECT_EQ(marks("pcswd.idx", 0), std::string(11, 'i'));
      EXPECT_EQ(marks("pcswd.idx", 1), std::string(11, 'm'));
    }
  }
}

TEST_F(Repair, TheFieldsThatTheFormatFixesAreCheckedAndARebuildSetsThem) {
  const struct {
    const char* path;
    std::size_t at;
    std::string bytes;
  } cases[] = {
      {"pcswd.dat", 8, le16(8)},        // a mode that only a read-only open has
      {"pcswd.idx", 36, le32(3)},       // a serial number in an index file
      {"pcswd.dat", 36, le32(1)},       // a serial number below the count of records
      {"pcswd.idx", 64 + 8, le16(0)},   // a member's mode
      {"pcswd.idx", 64 + 28, le32(0)},  // a member's logical end
  };
  for (const FileMode mode : {fixed, variable}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(format_text("%s at %zu", c.path, c.at));
      create_set("pcswd", mode, {entity("A", 1), entity("B", 2)});
      patch_file(c.path, c.at, c.bytes);
      EXPECT_NE(check_file_set("pcswd"), std::nullopt);
      ASSERT_EQ(rebuild_file_set("pcswd").status, Status::ok);
      EXPECT_EQ(check_file_set("pcswd"), std::nullopt);
      EXPECT_EQ(stored(mode), Records({entity("A", 1), entity("B", 2)}));
    }
  }
}

TEST_F(Repair, ARebuildNeedsNoIndexKeepsWhatItLeavesOutAndRefusesToDropPieces) {
  create_set("pcswd", variable, {entity("A", 1), entity("B", 2), entity("C", 3)});
  save_files();
  std::string twin;
  // Run again, it keeps the record once.
  for (int run = 0; run < 2; ++run) {
    restore_files();
    ASSERT_TRUE(platform::remove_file("pcswd.idx"));
    patch_file("pcswd.dat", 368, "A");
    twin = contents_of("pcswd.dat").substr(368, entity("B", 2).size());
    EXPECT_THAT(rebuild_file_set("pcswd").left_out, testing::ElementsAre(twin)) << run;
    EXPECT_THAT(read_left_out("pcswd"), testing::ElementsAre(twin)) << run;
  }
  EXPECT_THAT(stored(variable), testing::ElementsAre(entity("A", 1), entity("C", 3)));
  ASSERT_TRUE(write_left_out("pcswd", {}));
  EXPECT_FALSE(platform::file_exists("pcswd.out"));

  for (const char* mark : {"\xFF\xFF", "??"}) {
    restore_files();
    patch_file("pcswd.dat", 16, "\xFF");
    patch_file("pcswd.dat", 362, mark);
    const std::string damaged = contents_of("pcswd.dat");
    EXPECT_EQ(rebuild_file_set("pcswd").status, bad_piece_mark);
    EXPECT_EQ(contents_of("pcswd.dat"), damaged);
  }
}

/// B's 300 bytes were freed, and adding D split them: D's piece header reached the disk, but the header of
/// the free piece after it, in the same write, did not, so D's bytes can't be trusted either. The old index
/// still knows where C lies.
TEST_F(Repair, ARebuildStepsOverAFreePieceWhoseHeaderWasTornOffBySplitting) {
  create_set("pcswd", variable, {entity("A", 1), entity("B", 2, 300), entity("C", 3)});
  ASSERT_EQ(fileopen(file_, "pcswd", variable), Status::ok);
  ASSERT_EQ(apply({"B", ""}), Status::ok);
  ASSERT_EQ(fileclos(file_), Status::ok);
  patch_file("pcswd.dat", 16, "\xFF");
  patch_file("pcswd.dat", 362, le16(0xFAFA) + le16(100) + le16(100) + entity("D", 4));
  // What lay in the free space before, and looks like a record: it must not come back.
  patch_file("pcswd.dat", 500, le16(0xFAFA) + le16(100) + le16(100) + entity("Z", 26));
  save_files();
  ASSERT_EQ(rebuild_file_set("pcswd").status, Status::ok);
  EXPECT_THAT(stored(variable), testing::ElementsAre(entity("A", 1), entity("C", 3)));

  // Without an index that can be trusted, nothing tells where the next piece begins.
  for (const bool removed : {true, false}) {
    restore_files();
    if (removed) {
      ASSERT_TRUE(platform::remove_file("pcswd.idx"));
    } else {
      patch_file("pcswd.idx", 1024 + 8, le16(0));
    }
    const std::string damaged = contents_of("pcswd.dat");
    EXPECT_EQ(rebuild_file_set("pcswd").status, bad_piece_mark) << removed;
    EXPECT_EQ(contents_of("pcswd.dat"), damaged);
  }
}

/// D was being added at the end: the header that counts it reached the disk, and so did the last block of D,
/// but not its first.
TEST_F(Repair, ARebuildEndsAtAPieceBeingAddedThatLostItsHeader) {
  const Records records{entity("A", 1), entity("B", 2), entity("C", 3)};
  create_set("pcswd", variable, records);
  patch_file("pcswd.dat", 16, "\xFF");
  patch_file("pcswd.dat", 28, le32(574 + 106 - 1));
  patch_file("pcswd.dat", 640, entity("D", 4).substr(60));
  ASSERT_EQ(rebuild_file_set("pcswd").status, Status::ok);
  EXPECT_EQ(stored(variable), records);
}

TEST_F(Repair, TheCheckerHoldsTheFreeSpaceIndexAgainstThePieces) {
  create_set("pcswd", variable, {entity("A", 1), entity("B", 2), entity("C", 3)});
  ASSERT_EQ(fileopen(file_, "pcswd", variable), Status::ok);
  ASSERT_EQ(record_delete(file_), Status::ok);
  ASSERT_EQ(fileclos(file_), Status::ok);
  save_files();
  patch_file("pcswd.dat", 468, le16(0xFDFD) + le16(100) + le16(0));
  EXPECT_EQ(check_file_set("pcswd"), "keyed file error 147");
  restore_files();
  patch_file("pcswd.dat", 256, le16(0xFAFA) + le16(100) + le16(100));
  EXPECT_EQ(check_file_set("pcswd"), "keyed file error 146");
  ASSERT_EQ(fileopen(file_, "pcswd", variable), Status::ok);
  EXPECT_EQ(recput(file_, entity("D", 4)), listed_piece_not_free);
}

TEST_F(Repair, NoDamageLeadsToAWildAccessOrAnEndlessWalk) {
  std::mt19937 random(7);
  for (const FileMode mode : {fixed, variable}) {
    Records records;
    for (int id = 1; id <= 60; ++id) records.push_back(entity(format_text("N%02d", id), id));
    create_set("pcswd", mode, records);
    ASSERT_EQ(fileopen(file_, "pcswd", mode), Status::ok);
    for (const char* name : {"N03", "N20", "N41"}) ASSERT_EQ(apply({name, ""}), Status::ok);
    ASSERT_EQ(fileclos(file_), Status::ok);
    save_files();
    for (int round = 0; round < 400; ++round) {
      restore_files();
      const bool in_index = round % 2 == 0;
      const std::size_t unit = in_index ? 1024 : mode == fixed ? 100 : 106;
      const std::size_t place =
          random() % 3 == 0 ? random() % 128 : (in_index ? 1024 : 256) + random() % 6 * unit + random() % 20;
      patch_file(in_index ? "pcswd.idx" : "pcswd.dat", place,
                 std::string(1, "\0\1\4\x08\x10\xFF"[random() % 6]));
      const bool sound = !check_file_set("pcswd");
      const std::optional<int> fatal = test::exit_code_of([&] {
        FileSetHandle file;
        RecordBuffer buffer;
        if (fileopen(file, "pcswd", mode) != Status::ok) return;
        for (int walked = 0; record_next(file, buffer.bytes) == Status::ok; ++walked) {
          ASSERT_LT(walked, 60);
          if (walked % 20 == 3) std::ignore = record_delete(file);
        }
        std::ignore = last_key(file, buffer.bytes);
        std::ignore = recput(file, entity("N10a", 100));
      });
      if (sound) {
        EXPECT_EQ(fatal, std::nullopt) << round;
      }
      if (round % 8 < 2 && rebuild_file_set("pcswd").status == Status::ok) {
        EXPECT_EQ(check_file_set("pcswd"), std::nullopt) << round;
      }
    }
  }
}

}  // namespace
}  // namespace sw::records
