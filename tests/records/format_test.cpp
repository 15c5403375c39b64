// The bytes on disk, against files that are laid out by hand.
#include "file_set_fixture.h"
#include "records/keyed/file_set.h"

namespace sw::records {
namespace {

using namespace std::string_literals;
using test::contents_of;
using test::create_file;

struct Field {
  std::size_t position;
  std::string bytes;
};

// Fields go in by their order, so a later one wins where two overlap. One that runs past the end
// lengthens the image, so `size` holds only when all of them fit.
std::string laid_out(std::size_t size, const std::vector<Field>& fields, char fill = '\0') {
  std::string image(size, fill);
  for (const auto& [position, bytes] : fields) image.replace(position, bytes.size(), bytes);
  return image;
}

std::string words(std::initializer_list<int> numbers) {
  std::string bytes;
  for (const int number : numbers) bytes += le16(number);
  return bytes;
}

// The header takes 4 + 4 + 2 + 2 + 1 + 1 = 14 bytes, which is why the tests find the first entry
// at a node's position plus 14.
std::string node(int right, int left, int count, bool leaf, const std::string& entries, int member = 0) {
  return le32(right) + le32(left) + le16(count) + le16(entries.size()) + char(leaf) + char(member) + entries;
}

std::string high(std::size_t length) { return std::string(length, '\xFF'); }

using Format = FileSetTest;

TEST_F(Format, ADictionaryIsWrittenByteForByte) {
  const std::string gone = entity("GONE", 1, 300);
  // The id 258 is stored as 02 01 00 00, which would sort before 03 00 00 00 byte by byte. The id
  // index below must hold LATER's 3 first, so ids have to be compared as numbers.
  const std::string kept = entity("KEPT", 258, 50);
  const std::string later = entity("LATER", 3, 60);
  create_set("pcswd", FileMode::variable_length, {gone, kept});
  ASSERT_EQ(fileopen(file_, "pcswd", FileMode::variable_length), Status::ok);
  // The set has just been opened and stands on its first record, so GONE goes and leaves 300 free
  // bytes at 262.
  ASSERT_EQ(record_delete(file_), Status::ok);
  // LATER takes the first 60 of them and a new slot header at 322 takes 6, which leaves 300 - 60 -
  // 6 = 234 bytes free.
  ASSERT_EQ(recput(file_, later), Status::ok);
  ASSERT_EQ(write_spare_area(file_, 2, "intent"), Status::ok);
  ASSERT_EQ(fileclos(file_), Status::ok);

  const std::string data_header =
      laid_out(256, {{0, words({97, 256, 40, 0x6000, 4, 2})},
                     {18, "\1"},
                     {20, le32(1) + le32(0) + le32(879) + le32(24575) + le32(3) + le32(624)},
                     {50, words({234, 242, 40, 24, 6})},
                     {66, "intent"}});
  // A free slot is listed by its length and then its position, both with the high byte first: 00
  // EA is 234, and 328 is where the free bytes start, behind the slot header at 322.
  const std::string free_space =
      laid_out(256, {{0, node(0, 0, 1, true, "\0\xEA"s + be32(328))}, {248, high(6)}});
  // The slots follow without gaps: 256 + 6 + 60 = 322, 322 + 6 + 234 = 562, 562 + 6 + 50 = 618.
  // The node of 256 bytes at 624 then ends at 879, the logical end in the header.
  EXPECT_EQ(contents_of("PCSWD.DAT"), laid_out(24576,
                                               {{0, data_header},
                                                {256, words({0xFAFA, 60, 60}) + later},
                                                {322, words({0xFDFD, 234, 0}) + gone.substr(66)},
                                                {562, words({0xFAFA, 50, 50}) + kept},
                                                {618, words({0xFBFB, 256, 256}) + free_space}},
                                               '\xFF'));

  // An entry is the position of a record's bytes, then its key: 568 is KEPT's slot at 562 plus 6.
  // The name fills 36 bytes in the record but only 34 in the key.
  const std::string names = le32(568) + padded("KEPT", 34) + le32(262) + padded("LATER", 34);
  EXPECT_EQ(contents_of("PCSWD.IDX"),
            laid_out(3072, {{0, words({97, 1024, 0, 1024, 0, 1})},
                            {20, le32(2) + le32(0) + le32(3071) + le32(3071) + le32(0) + le32(1024)},
                            {50, words({954, 1010, 26, 26, 34, 1, 0})},
                            {64, words({97, 1024, 0, 65535, 65535, 1})},
                            {64 + 17, "\1"},
                            {64 + 20, le32(2) + le32(0) + high(8) + le32(0) + le32(2048)},
                            {64 + 50, words({1004, 1010, 126, 126, 4, 65535, 1})},
                            {1024, node(0, 0, 2, true, names)},
                            {1024 + 14 + 954, high(34)},
                            {2048, node(0, 0, 2, true, le32(262) + le32(3) + le32(568) + le32(258), 1)},
                            {2048 + 14 + 1004, high(4)}}));
}

/// A record that passes the physical end but is smaller than an extension grows the file to one extension;
/// here that is less than the record needs.
class GrowingSet : public FileSetTest {
 protected:
  static std::string record(std::string_view key) { return padded(key, 34) + std::string(166, '.'); }

  // Header and record take 200 bytes each, so the logical end is 399, while one extension of 320
  // bytes puts the physical end at 319.
  static std::string data_file() {
    return laid_out(400, {{0, words({97, 0, 200, 320, 0, 0})},
                          {18, "\1"},
                          {20, le32(1) + le32(0) + le32(399) + le32(319) + le32(1)},
                          {200, record("FIRST")}});
  }

  static std::string index_file() {
    return laid_out(2048, {{0, words({97, 1024, 0, 1024, 0, 1})},
                           {20, le32(1) + le32(0) + le32(2047) + le32(2047) + le32(0) + le32(1024)},
                           {50, words({954, 1010, 26, 26, 34})},
                           {1024, node(0, 0, 1, true, le32(200) + padded("FIRST", 34))},
                           {1024 + 14 + 954, high(34)}});
  }
};

TEST_F(GrowingSet, IsWrittenWithItsPhysicalEndBelowItsLogicalEnd) {
  ASSERT_EQ(filecreat("grown", FileMode::fixed_length, 200), Status::ok);
  ASSERT_EQ(fileopen(file_, "grown", FileMode::fixed_length), Status::ok);
  ASSERT_EQ(recput(file_, record("FIRST")), Status::ok);
  ASSERT_EQ(fileclos(file_), Status::ok);
  EXPECT_EQ(contents_of("GROWN.DAT"), data_file());
  EXPECT_EQ(contents_of("GROWN.IDX"), index_file());
}

TEST_F(GrowingSet, IsReadChangedAndCheckedLikeAnyOther) {
  create_file("GROWN.DAT", data_file());
  create_file("GROWN.IDX", index_file());
  EXPECT_EQ(check_file_set("grown"), std::nullopt);
  ASSERT_EQ(fileopen(file_, "grown", FileMode::fixed_length), Status::ok);
  EXPECT_THAT(all_records(file_), testing::ElementsAre(record("FIRST")));
  ASSERT_EQ(recput(file_, record("SECOND")), Status::ok);
  ASSERT_EQ(recfindk(file_, "FIRST"), Status::ok);
  ASSERT_EQ(recupdat(file_, record("FIRST!")), Status::ok);
  ASSERT_EQ(fileclos(file_), Status::ok);

  // A file that is no longer smaller than an extension grows by one.
  const std::string data = contents_of("GROWN.DAT");
  // The second record takes 400 to 599, and the physical end moves from 319 by 320 to 639, which
  // leaves 40 bytes of 0xFF behind the record.
  EXPECT_EQ(data.substr(20, 16), le32(2) + le32(0) + le32(599) + le32(639));
  EXPECT_EQ(data.substr(200), record("FIRST!") + record("SECOND") + high(40));
  EXPECT_EQ(check_file_set("grown"), std::nullopt);

  create_file("GROWN.DAT", data_file());
  create_file("GROWN.IDX", index_file());
  ASSERT_EQ(fileopen(file_, "grown", FileMode::fixed_length), Status::ok);
  ASSERT_EQ(record_delete(file_), Status::ok);
  ASSERT_EQ(fileclos(file_), Status::ok);
  // The count falls to 0 and the slot at 200 heads the chain of deleted slots. Both ends stay
  // where they were, as a delete does not shrink the file.
  EXPECT_EQ(contents_of("GROWN.DAT").substr(20, 16), le32(0) + le32(200) + le32(399) + le32(319));
  EXPECT_EQ(check_file_set("grown"), std::nullopt);

  for (const char* flag : {"\0", "\xFF"}) {
    create_file("GROWN.DAT", data_file());
    create_file("GROWN.IDX", index_file());
    patch_file("GROWN.DAT", 16, flag);
    EXPECT_EQ(rebuild_file_set("grown").records, 1);
    EXPECT_EQ(contents_of("GROWN.DAT"), data_file());
  }
}

TEST_F(GrowingSet, AVariableLengthFileToo) {
  const std::string large = entity("LARGE", 1, 24500);
  create_set("pcswd", FileMode::variable_length, {large});
  std::string data = contents_of("PCSWD.DAT");
  // The header's 256 bytes, a slot header of 6 and the record's 24500 make 24762, which is 186
  // more than one extension of 24576.
  EXPECT_EQ(data.size(), 24762);
  EXPECT_EQ(data.substr(28, 8), le32(24761) + le32(24575));
  EXPECT_EQ(data.substr(256, 6), words({0xFAFA, 24500, 24500}));
  EXPECT_EQ(check_file_set("pcswd"), std::nullopt);

  ASSERT_EQ(fileopen(file_, "pcswd", FileMode::variable_length), Status::ok);
  ASSERT_EQ(recput(file_, entity("SMALL", 2)), Status::ok);
  ASSERT_EQ(recfindk(file_, "LARGE"), Status::ok);
  ASSERT_EQ(recupdat(file_, entity("LARGE", 1, 24400)), Status::ok);
  ASSERT_EQ(fileclos(file_), Status::ok);
  data = contents_of("PCSWD.DAT");
  EXPECT_EQ(data.size(), 49152);
  // SMALL ends at 24867. The 100 bytes that LARGE gives up become a free slot, and the node that
  // lists it needs a slot of its own: 24868 + 6 + 256 = 25130, so the last byte in use is 25129.
  EXPECT_EQ(data.substr(28, 8), le32(25129) + le32(49151));
  EXPECT_EQ(check_file_set("pcswd"), std::nullopt);
  ASSERT_EQ(fileopen(file_, "pcswd", FileMode::variable_length), Status::ok);
  // LARGE is longer than the buffer of 4000 bytes, so it is read back cut to that length.
  const std::size_t buffer = RecordBuffer().bytes.size();
  EXPECT_THAT(all_records(file_),
              testing::ElementsAre(entity("LARGE", 1, 24400).substr(0, buffer), entity("SMALL", 2)));
}

/// Slots of 40 bytes under an index of two levels, with duplicate keys and both compressions.
class ForeignSet : public FileSetTest {
 protected:
  // Nodes take 256 bytes each and start behind the header's 256. A node's high key lies at 14 +
  // 200 = 214 within it.
  static constexpr int first_leaf = 256;
  static constexpr int second_leaf = 512;
  static constexpr int root = 768;

  static std::string record(std::string_view key, char last) { return padded(key, 39) + last; }

  // The six slots start at 160, and those at 200 and 360 are deleted. A deleted slot begins with
  // 0xFF and the position of the next one, so the chain runs from 200 to 360 and ends with 0.
  static void lay_out_files() {
    create_file(
        "USER.DAT",
        laid_out(400, {{0, words({97, 0, 40, 0, 0, 0}) + "keep"},
                       {18, "\1"},
                       {20, le32(4) + le32(200) + le32(399) + le32(399) + le32(6)},
                       {160, record("ALPHA", '1') + "\xFF" + le32(360)},
                       {240, record("ALPS", '2') + record("ALPHA", '3') + record("BETA", '4') + "\xFF"}}));
    // An entry begins with the number of leading bytes shared with the key before it and the
    // number of trailing blanks left out, here in octal. "\3\36S" takes ALP from ALPHA, adds S and
    // 30 blanks, which makes 34; the position 240 follows with its high byte first.
    const std::string first = "\0\35ALPHA"s + be32(160) + "\5\35"s + be32(280) + "\3\36S" + be32(240);
    const std::string branches =
        le32(first_leaf) + "\0\41B"s + be32(0) + le32(second_leaf) + "\0\0"s + high(38);
    create_file("USER.IDX",
                laid_out(1024, {{0, words({97, 256, 0, 0, 0, 1})},
                                {17, "\x1C\1"},
                                {20, le32(4) + le32(0) + le32(1023) + le32(1023) + le32(0) + le32(root)},
                                {50, words({200, 242, 6, 5, 38})},
                                {first_leaf, node(second_leaf, 0, 3, true, first)},
                                {first_leaf + 214, padded("B", 34) + be32(0)},
                                {second_leaf, node(0, first_leaf, 1, true, "\0\36BETA"s + be32(320))},
                                {second_leaf + 214, high(38)},
                                {root, node(0, 0, 2, false, branches)}}));
  }

  void SetUp() override { lay_out_files(); }
};

TEST_F(ForeignSet, IsReadAndChangedByItsOwnHeaders) {
  EXPECT_EQ(check_file_set("user"), std::nullopt);
  ASSERT_EQ(fileopen(file_, "user", FileMode::fixed_length), Status::ok);
  EXPECT_THAT(all_records(file_), testing::ElementsAre(record("ALPHA", '1'), record("ALPHA", '3'),
                                                       record("ALPS", '2'), record("BETA", '4')));
  // BETS and BETA take the deleted slots in the order of the chain, 200 and then 360; C finds none
  // left and goes to a new slot at 400.
  for (const char* key : {"BETS", "BETA", "C"}) ASSERT_EQ(recput(file_, record(key, '5')), Status::ok);
  ASSERT_EQ(recfindk(file_, "ALPS"), Status::ok);
  ASSERT_EQ(record_delete(file_), Status::ok);
  ASSERT_EQ(fileclos(file_), Status::ok);

  // The second BETA is written with 34 bytes shared and no blanks left out, whereas the second
  // ALPHA laid out by hand has 5 shared and 29 left out. Both forms give the whole key, so reading
  // must take either.
  const std::string leaf =
      node(0, first_leaf, 4, true,
           "\0\36BETA"s + be32(320) + "\42\0"s + be32(360) + "\3\36S" + be32(200) + "\0\41C"s + be32(400));
  EXPECT_EQ(contents_of("USER.IDX").substr(second_leaf, leaf.size()), leaf);
  const std::string data = contents_of("USER.DAT");
  EXPECT_EQ(data.substr(12, 4), "keep");
  // Four records, three more and one less make 6. The puts had emptied the chain, so ALPS's slot
  // at 240 is now its head and its link is 0.
  EXPECT_EQ(data.substr(20, 20), le32(6) + le32(240) + le32(439) + le32(439) + le32(9));
  EXPECT_EQ(data.substr(240, 5), "\xFF" + le32(0));
  EXPECT_EQ(check_file_set("user"), std::nullopt);
}

TEST_F(ForeignSet, ALeafThatNoParentNamesIsFoundFromItsNeighbourAndCanSplit) {
  // The root now names the first leaf alone, under the highest key, so BETA can be reached only
  // over that leaf's right link.
  patch_file("USER.IDX", root, node(0, 0, 1, false, le32(first_leaf) + "\0\0"s + high(38)));
  ASSERT_EQ(fileopen(file_, "user", FileMode::fixed_length), Status::ok);
  // Even numbers begin with A and odd ones with Z, so new keys fall on both sides of the first
  // leaf's high key and both leaves must split.
  for (int n = 0; n < 200; ++n) {
    ASSERT_EQ(recput(file_, record(format_text("%c%d", "AZ"[n % 2], n), '.')), Status::ok);
  }
  const std::vector<std::string> records = all_records(file_);
  EXPECT_EQ(records.size(), 204);
  for (const std::string& each : records) EXPECT_EQ(recfindk(file_, each.substr(0, 34)), Status::ok);
}

TEST_F(ForeignSet, ThePositionOfADuplicateMayLieWithinTheDescribedKey) {
  FileSetDescription shorter = build_file_description("twins", FileMode::fixed_length, 40);
  shorter.indexes = {{.key_length = 30, .duplicates = true}};
  keyed::create_file_set(shorter);
  // The record ending in '2' is put first, so getting the twins back in this order shows that
  // equal keys follow the records' positions and not their bytes, even after a rebuild.
  const std::vector twins{record("TWIN", '2'), record("TWIN", '1')};
  ASSERT_EQ(fileopen(file_, "twins", FileMode::fixed_length), Status::ok);
  for (const std::string& twin : twins) ASSERT_EQ(recput(file_, twin), Status::ok);
  ASSERT_EQ(fileclos(file_), Status::ok);

  EXPECT_EQ(rebuild_file_set("twins").records, 2);
  ASSERT_EQ(fileopen(file_, "twins", FileMode::fixed_length), Status::ok);
  EXPECT_EQ(all_records(file_), twins);
}

TEST_F(ForeignSet, OpeningChecksComeInTheirOrder) {
  // Each row adds to the damage of those above it, and must be noticed first.
  const struct {
    const char* path;
    Field damage;
    int error;
  } cases[] = {
      {"USER.IDX", {58, le16(36)}, 115}, {"USER.IDX", {60, le16(1)}, 124}, {"USER.IDX", {16, "\xFF"}, 14},
      {"USER.IDX", {60, le16(31)}, 36},  {"USER.DAT", {16, "\xFF"}, 14},   {"USER.DAT", {62, le16(1)}, 23},
      {"USER.DAT", {16, "c"}, 15},       {"USER.DAT", {58, le16(65)}, 45}, {"USER.DAT", {0, le16(96)}, 43},
      {"USER.DAT", {2, le16(1152)}, 40}, {"USER.DAT", {10, le16(3)}, 13},
  };
  for (const auto& c : cases) {
    patch_file(c.path, c.damage.position, c.damage.bytes);
    EXPECT_EQ(number_of(fileopen(file_, "user", FileMode::fixed_length)), c.error);
    // A refused open must leave the handle empty, as the next row opens with the same one.
    EXPECT_FALSE(file_);
  }
  create_file("USER.DAT", "");
  EXPECT_EQ(fileopen(file_, "user", FileMode::fixed_length), read_failed);
  EXPECT_EQ(fileopen(file_, "missing", FileMode::fixed_length), cannot_open);
}

TEST_F(ForeignSet, TheCheckerNamesEachKindOfDamage) {
  const struct {
    const char* path;
    Field damage;
    const char* fault;
  } cases[] = {
      {"USER.DAT", {20, le32(5)}, "count of records"},
      {"USER.DAT", {32, le32(439)}, "physical end"},
      {"USER.DAT", {24, le32(360)}, "misses a deleted slot"},
      {"USER.DAT", {361, le32(200)}, "circle"},
      {"USER.DAT", {201, le32(240)}, "error 31"},
      {"USER.DAT", {321, "I"}, "not that of its record"},
      {"USER.IDX", {20, le32(3)}, "count of keys"},
      {"USER.IDX", {54, le16(5)}, "node limits"},
      {"USER.IDX", {first_leaf, le32(0)}, "right link"},
      {"USER.IDX", {second_leaf + 4, le32(0)}, "left link"},
      {"USER.IDX", {first_leaf + 214, "C"}, "high key is not"},
      {"USER.IDX", {second_leaf + 16, "A"}, "further left"},
      {"USER.IDX", {second_leaf + 20, be32(360)}, "points to no record"},
      {"USER.IDX", {root, node(0, 0, 1, false, le32(root) + "\0\0"s + high(38))}, "two parents"},
      {"USER.IDX", {36, le32(7)}, "index file has a serial number"},
      {"USER.IDX", {8, le16(8)}, "index file's mode"},
      {"USER.DAT", {8, le16(9)}, "data file's mode"},
      {"USER.DAT", {60, le16(1)}, "header of the data file"},
      {"USER.DAT", {2, le16(128)}, "header of the data file"},
  };
  for (const auto& c : cases) {
    // Fresh files for each row keep its damage apart from the others. For example, 200 written at
    // 361 links the slot at 360 back to 200 and closes a circle, and an "I" at 321 turns BETA into
    // BITA while the index still says BETA.
    lay_out_files();
    patch_file(c.path, c.damage.position, c.damage.bytes);
    EXPECT_THAT(check_file_set("user"), testing::Optional(testing::HasSubstr(c.fault)));
  }
}

TEST_F(ForeignSet, DamageInsideTheIndexEndsTheProgramWithItsNumber) {
  const struct {
    // Offsets count from the start of a node. At 33 in the first leaf stands the S of ALPS, and an
    // A there gives ALPA, which sorts below the ALPHA before it. At 15 in the second leaf, octal
    // 43 leaves out 35 blanks from a text of 34.
    Field damage;
    const char* line;
  } cases[] = {
      {{root + 14, le32(64)}, "Keyed file fatal error #206."},
      {{second_leaf + 13, "\1"}, "Keyed file fatal error #207."},
      {{second_leaf + 8, le16(2)}, "Keyed file fatal error #208."},
      {{second_leaf + 15, "\43"}, "Keyed file fatal error #209."},
      {{first_leaf + 33, "A"}, "Keyed file fatal error #210."},
      {{second_leaf, le32(first_leaf)}, "Keyed file fatal error #211."},
      {{second_leaf + 20, be32(160)}, "Keyed file fatal error #212."},
  };
  for (const auto& c : cases) {
    lay_out_files();
    patch_file("USER.IDX", c.damage.position, c.damage.bytes);
    // The open succeeds because the headers are whole; the damage is met only when the walk over
    // the records comes to the node.
    EXPECT_EQ(test::exit_code_of([] {
                FileSetHandle file;
                ASSERT_EQ(fileopen(file, "user", FileMode::fixed_length), Status::ok);
                all_records(file);
              }),
              fatal_exit_code);
    // Each row expects a number of its own, so a message left by an earlier row cannot pass for
    // this one.
    EXPECT_THAT(test::screen_text(), testing::HasSubstr(c.line));
  }
}

}  // namespace
}  // namespace sw::records
