/*
 * Checks both directions between a field's stored bytes and its text on the screen:
 * format_field_value has to give text of exactly the display width, and parse_field_value has to
 * write the field's own bytes and no others. In each FieldFormat the first two numbers are the
 * display width and the stored length.
 */
#include "forms/field_value.h"

#include "common/date.h"
#include "support/machine_test.h"

namespace sw::forms {
namespace {

using namespace std::string_literals;
using enum FieldType;
using FieldValue = test::MachineTest;

template <class T>
std::string stored(T value) {
  return std::string(view_of(Le(value)));
}

constexpr FieldFormat date_format{date, 10, 2, 0, "MM/DD/YY            "};

struct Conversion {
  FieldFormat format;
  std::string value;
  std::string_view text;
};

TEST_F(FieldValue, IsShownInExactlyItsWidth) {
  // Bytes past the length are ignored and missing ones count as zero: FF 01 with length 1 is -1,
  // and 07 alone with length 4 is 7. Text that is too wide is cut, so 12345 shows as 123 in three
  // columns.
  const Conversion cases[] = {
      {{integer, 4, 1}, "\xFF\x01", "-1  "},
      {{lower_integer, 3, 2}, stored<std::int16_t>(12345), "123"},
      {{integer, 8, 4}, stored(-880307), "-880307 "},
      {{integer, 2, 3}, "abc", "0 "},
      {{integer, 2, 4}, "\x07", "7 "},
      {{characters, 5, 3}, "abcde", "abc  "},
      {{lower_characters, 3, 5}, "a\0cde"s, "a  "},
      {{real, 8, 8, 2}, stored(1234567.891), "1234567."},
      {{packed_real, 8, 4, 2}, stored(3.5), "3.50    "},
      {{real, 3, 8, 200}, stored(1e300), "100"},
      {date_format, stored(pack({1988, 3, 7})), "03/07/88  "},
      {{text_block, 2, 2}, "abcd", "  "},
  };
  for (const auto& c : cases) EXPECT_EQ(format_field_value(c.value, c.format), c.text);
}

TEST_F(FieldValue, IsStoredInItsOwnBytesAlone) {
  const Conversion cases[] = {
      {{integer, 6, 1}, "\xFE", "  -2x9"},
      {{integer, 3, 2}, stored<std::int16_t>(123), "12345"},
      {{integer, 6, 4}, stored(0), "none"},
      {{integer, 6, 3}, "", "1"},
      {{characters, 5, 3}, "abc", "abcde"},
      {{characters, 3, 5}, "a  ", "a"},
      {{real, 8, 8}, stored(2.5), " +2.5 kg"},
      {{real, 8, 8}, stored(0.0), "inf"},
      {date_format, stored(pack({1988, 3, 7})), " 3/7      "},
      {date_format, stored(PackedDate::empty), "          "},
      {date_format, stored(PackedDate::empty), "00/00/00  "},
  };
  for (const auto& c : cases) {
    // The # signs play the neighbouring data, which has to survive. An integer of length 3 cannot
    // be stored, so there the whole buffer stays as it was.
    std::string value(9, '#');
    parse_field_value(value, c.text, c.format);
    EXPECT_EQ(value, c.value + std::string(9 - c.value.size(), '#')) << c.text;
  }
}

}  // namespace
}  // namespace sw::forms
