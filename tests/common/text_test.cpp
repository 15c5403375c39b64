/*
 * Checks the text helpers and quick_sort on plain values, without the machine fixture. Many
 * comparisons are pinned to the exact number returned, not just its sign.
 */
#include "common/text.h"

#include <gtest/gtest.h>

#include <random>

#include "common/layout.h"
#include "common/quick_sort.h"

namespace sw {
namespace {

using namespace std::literals;

TEST(Text, FieldsArePaddedCutAndTrimmed) {
  EXPECT_EQ(FixedText<5>("ABC").view(), "ABC  ");
  EXPECT_EQ(FixedText<5>("ABCDEFG").view(), "ABCDE");
  // A NUL ends the text, so BC is dropped and blanks fill the field.
  EXPECT_EQ(FixedText<5>("A\0BC"sv).view(), "A    ");
  EXPECT_EQ(trimmed(" A\x82\0\t "sv), " A\x82");
  EXPECT_EQ(upper_case("caf\x82 noir"), "CAF\x82 noir");
}

TEST(Text, ComparisonsGiveTheFirstDifference) {
  EXPECT_EQ(compare_nocase("abc", "ABD"), -1);
  EXPECT_EQ(compare_nocase("abc", "ABC"), 0);
  // The end of a text counts as 0, so the result is 'B' - 0, with b folded to upper case.
  EXPECT_EQ(compare_nocase("ab", "A"), 'B');
  EXPECT_EQ(compare_nocase_n("abc", "ABD", 2), 0);
  EXPECT_EQ(compare_text("a\0x"sv, "a\0y"sv, 3), 0);
  EXPECT_GT(compare_text("\x82", "z"), 0);
  // The sense is reversed here: -1 means equal and 0 means different.
  EXPECT_EQ(bytes_equal("a\0x"sv, "a\0y"sv, 2), -1);
  EXPECT_EQ(bytes_equal("a\0x"sv, "a\0y"sv, 3), 0);
}

TEST(Text, AStarMatchesAnySequence) {
  // A star has to try later matches too: *1 against A1B1 must pass over the first 1. A failure
  // gives a character difference, such as 'X' - 'Y' = -1.
  const struct {
    std::string_view text, pattern;
    int expected;
  } cases[] = {
      {"REPORT1", "REP*", 0},  {"A1B1", "*1", 0},        {"ORDER NUMBER", "*ER", 0}, {"", "**", 0},
      {"ABABC", "A*B*BC*", 0}, {"A*B", "A*", 0},         {"X", "Y*", 'X' - 'Y'},     {"AB", "A", 'B'},
      {"A", "A*B", -'B'},      {"ABC", "*D", 'A' - 'D'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(wildcard_match(c.text, c.pattern), c.expected) << c.text << " " << c.pattern;
  }
}

TEST(Text, NumbersAreReadWithinTheirLimits) {
  EXPECT_EQ(leading_number("  -12x"), -12);
  EXPECT_EQ(leading_number("+7"), 7);
  EXPECT_EQ(leading_number("x"), 0);
  EXPECT_EQ(parse_unsigned("65535", 65535), 65535);
  for (const char* text : {"65536", "", "-1", "1x"}) EXPECT_FALSE(parse_unsigned(text, 65535)) << text;
  EXPECT_EQ(format_text("%300s", "x").size(), 300);
}

void sort_by_first_character(std::vector<std::string>& rows) {
  // quick_sort sees only indexes: one function compares two rows, the other swaps them.
  quick_sort(
      static_cast<int>(rows.size()), [&](int a, int b) { return rows.at(a)[0] - rows.at(b)[0]; },
      [&](int a, int b) { std::swap(rows.at(a), rows.at(b)); });
}

TEST(QuickSort, SortsAndLeavesEqualKeysInItsOwnOrder) {
  std::vector<std::string> rows{"a1", "a2", "a3", "a4"};
  sort_by_first_character(rows);
  // The order of equal keys is pinned, so another way of partitioning could sort correctly and
  // still fail here.
  EXPECT_EQ(rows, (std::vector<std::string>{"a3", "a4", "a1", "a2"}));

  std::mt19937 random(1);
  for (int count = 0; count < 60; ++count) {
    rows.resize(count);
    // Rows of one letter make equal keys identical, so the result can be compared with that of
    // std::ranges::sort although quick_sort is not stable.
    for (std::string& row : rows) row = {static_cast<char>('a' + random() % 9)};
    std::vector<std::string> expected = rows;
    std::ranges::sort(expected);
    sort_by_first_character(rows);
    EXPECT_EQ(rows, expected);
  }
}

}  // namespace
}  // namespace sw
