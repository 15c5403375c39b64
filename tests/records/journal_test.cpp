// The bytes of a data file's journal, against a journal laid out by hand.
#include "records/keyed/journal.h"

#include "file_set_fixture.h"

namespace sw::records::keyed {
namespace {

using namespace std::string_literals;
using records::le16;
using records::le32;

constexpr std::uint32_t salt = 0x01020304;
// The suffix keeps the zero bytes; a plain literal would end after its first byte when made into a
// string.
const std::string mark = "\x01\x00\x07\x00"s;

/// The header of a journal made when the data file was 4,096 bytes long and its logical end lay at 2,047.
std::string header_by_hand() {
  std::string header = "SWJOURN1" + le32(salt) + le32(4096) + le32(2048) + le16(mark.size()) + mark;
  // The mark is padded with zeros to 64 bytes before the checksum is taken, so the sum covers the
  // padding too. The whole header is 86 + 4 = 90 bytes.
  header.resize(8 + 4 + 4 + 4 + 2 + 64);
  return header + le32(crc32(header));
}

std::string entry_by_hand(std::uint32_t position, const std::string& bytes, std::uint32_t entry_salt = salt) {
  const std::string fields = le32(entry_salt) + le32(position) + le32(bytes.size());
  // The second sum goes on from the first, so it covers fields and bytes as one run. An entry is
  // 16 bytes longer than the bytes it keeps.
  return fields + le32(crc32(bytes, crc32(fields))) + bytes;
}

TEST(Journal, UsesTheUsualCheckValue) { EXPECT_EQ(crc32("123456789"), 0xCBF43926U); }

TEST(Journal, IsWrittenAsLaidOutByHand) {
  EXPECT_EQ(journal_header_image({salt, 4096, 2048}, mark), header_by_hand());
  EXPECT_EQ(journal_entry_image(salt, 100, "abc"), entry_by_hand(100, "abc"));
}

TEST(Journal, IsReadUpToItsFirstEntryThatIsNotWholeOrNotItsOwn) {
  const std::string further = "\x01\x00\x08\x00"s;
  // The entry under `further_mark` adds to the marks and not to the old bytes, so this part yields
  // two marks and one old piece.
  const std::string whole =
      header_by_hand() + entry_by_hand(100, "abc") + entry_by_hand(further_mark, further);
  const struct {
    std::string tail;
    // `old_bytes` includes the "abc" that is there before the tail; `whole` counts only what is
    // accepted of the tail. Three bytes make an entry of 16 + 3 = 19, and one byte after it adds
    // 17, which gives 36.
    std::size_t old_bytes, whole;
  } cases[] = {
      {"", 1, 0},
      {entry_by_hand(200, "xyz"), 2, 19},
      {entry_by_hand(200, "xyz").substr(0, 18), 1, 0},  // torn
      {entry_by_hand(200, "xyz", salt + 1), 1, 0},      // of a journal before
      {entry_by_hand(4094, "xyz"), 1, 0},               // beyond the file as it was
      {entry_by_hand(4093, "xyz") + entry_by_hand(0, "q"), 3, 36},
  };
  // The old length of 4096 is the limit: three bytes at 4093 end exactly there and count, while at
  // 4094 they would pass it by one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.old_bytes);
    const std::optional<JournalContents> contents = parse_journal(whole + c.tail);
    ASSERT_TRUE(contents);
    EXPECT_EQ(contents->salt, salt);
    EXPECT_EQ(contents->whole_end, whole.size() + c.whole);
    EXPECT_EQ(contents->data_length, 4096);
    EXPECT_EQ(contents->in_use_end, 2048);
    EXPECT_EQ(contents->marks, (std::vector{mark, further}));
    ASSERT_EQ(contents->old_bytes.size(), c.old_bytes);
    EXPECT_EQ(contents->old_bytes.front(), std::pair(100U, "abc"s));
  }
}

TEST(Journal, IsNotReadWithAHeaderThatIsNotWhole) {
  std::string header = header_by_hand();
  // These offsets lie in the opening text, the salt, the padding behind the mark and the checksum,
  // so one changed bit in each must be noticed.
  for (const std::size_t at : {0UL, 9UL, 30UL, header.size() - 1}) {
    std::string damaged = header;
    damaged[at] = static_cast<char>(damaged[at] ^ 0x40);
    EXPECT_FALSE(parse_journal(damaged + entry_by_hand(100, "abc"))) << at;
  }
  EXPECT_FALSE(parse_journal(header.substr(0, header.size() - 1)));
  EXPECT_FALSE(parse_journal(std::string(header.size(), '\0')));  // retired
  // Zeros over the header are enough to retire a journal, even with a whole entry still behind
  // them.
  EXPECT_TRUE(retired_journal(std::string(header.size(), '\0') + entry_by_hand(100, "abc")));
  EXPECT_TRUE(retired_journal(""));
  EXPECT_FALSE(retired_journal(header.substr(0, 8)));
}

TEST(Journal, StampsTheSpareAreaAsLaidOutByHandAndOnlyForWhatItHolds) {
  const std::string owner = "\x01\x00\x02\x00"s + std::string(48, 'o');
  const std::string fields = le32(salt) + le32(300);
  const std::string by_hand = owner + fields + le32(crc32(fields, crc32(owner)));
  EXPECT_EQ(stamped_spare_area(owner, salt, 300), by_hand);
  const std::optional<JournalStamp> stamp = stamp_of(by_hand);
  ASSERT_TRUE(stamp);
  EXPECT_EQ(stamp->salt, salt);
  EXPECT_EQ(stamp->journal_end, 300);
  // The owner's part takes 52 bytes, salt and end 8 and the checksum 4, which makes 64. The
  // offsets try both ends of the owner's part, the first byte of the salt and the last of the
  // checksum.
  for (const std::size_t at : {0UL, 51UL, 52UL, 63UL}) {
    std::string damaged = by_hand;
    damaged[at] = static_cast<char>(damaged[at] ^ 0x01);
    EXPECT_FALSE(stamp_of(damaged)) << at;
  }
  EXPECT_FALSE(stamp_of(std::string(64, '\0')));
}

}  // namespace
}  // namespace sw::records::keyed
