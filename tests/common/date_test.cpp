/*
 * Checks how packed dates are formatted and parsed by a picture, and how the stamp follows the
 * clock. The clock is fixed wherever a result depends on today.
 */
#include "common/date.h"

#include "platform/clock.h"
#include "support/machine_test.h"

namespace sw {
namespace {

using Dates = test::MachineTest;

TEST_F(Dates, APictureDecidesTheText) {
  // The year since 1900 sits above bit 9, the month in the four bits from 5, the day in the lowest
  // five.
  const auto date = static_cast<PackedDate>(88 << 9 | 3 << 5 | 7);
  EXPECT_EQ(format_packed_date(date, "DD.MM.YYYY"), "07.03.1988");
  EXPECT_EQ(format_packed_date(date, "YY-MM*DD"), "88-03 07");
  EXPECT_EQ(format_packed_date(PackedDate::empty, "MM/DD/YYYY"), "00/00/0000");
}

TEST_F(Dates, ParsingClampsWhatIsOutOfRange) {
  // Gives "03-07" its year, as the picture has none. The bounds don't depend on it: seven bits of
  // year reach 1900 + 127, so 2030 becomes 2027.
  platform::fix_clock(platform::LocalTime{2026, 12, 26});
  const struct {
    std::string_view text, picture;
    Date expected;
  } cases[] = {
      {"3/7/88", "MM/DD/YY", {1988, 3, 7}},
      {"030788", "MM/DD/YY", {1988, 3, 7}},
      {"13/40/88", "MM/DD/YY", {1988, 12, 31}},
      {"01.01.2030", "DD.MM.YYYY", {2027, 1, 1}},
      {"1.1.1899", "DD.MM.YYYY", {1900, 1, 1}},
      {"1.2.26", "DD.MM.YYYY", {1926, 2, 1}},
      {"03-07", "MM-DD", {2026, 3, 7}},
      {"00/05/00", "MM/DD/YY", {1900, 1, 5}},
      {"88", "YY", {1988, 0, 0}},
      {"", "MM/DD/YY", unpack(PackedDate::empty)},
  };
  for (const auto& c : cases) EXPECT_EQ(unpack(parse_packed_date(c.text, c.picture)), c.expected) << c.text;
}

TEST_F(Dates, TheStampHasATwoDigitYearAndAWaitCrossesMidnight) {
  platform::fix_clock(platform::LocalTime{2004, 12, 31, 23, 59, 58});
  // Two seconds reach midnight and three remain, hence 00:00:03 on the first day of 2005.
  wait_seconds(5);
  EXPECT_EQ(date_time_stamp().date, " 1-JAN-05");
  EXPECT_EQ(date_time_stamp().time, "00:00:03");
}

}  // namespace
}  // namespace sw
