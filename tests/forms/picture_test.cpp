/*
 * Checks format pictures from both sides: how compile_format expands one and finds its fraction,
 * and which entries check_entry then accepts. Faulty formats and date pictures are refused with a
 * message on the status line, so those tables pair a picture with its exact text. The type letter
 * passed to the checks matters: C applies the picture to the entry, while D takes date pictures,
 * which have rules of their own.
 */
#include "forms/picture.h"

#include "support/machine_test.h"

namespace sw::forms {
namespace {

using Picture = test::MachineTest;

// The fraction position is a zero-based index into the expansion: in 99999.99 the point is at 5
// and the fraction starts at 6. V leaves no character behind, so S99999 has its fraction at 4,
// right after S and three digits. Blanks are dropped and small letters raised.
TEST_F(Picture, CompilingWritesRepetitionsOutAndFindsTheFraction) {
  const struct {
    std::string_view source, expansion;
    int fraction_position, fraction_digits;
    bool is_signed;
  } cases[] = {
      {"9(5).99", "99999.99", 6, 2, false},
      {"s 999v99   ", "S99999", 4, 2, true},
      {"$(3),z(2)9", "$$$,ZZ9", no_fraction, 0, false},
  };
  for (const auto& c : cases) {
    const CompiledFormat format = compile_format(c.source).value();
    EXPECT_EQ(
        std::tie(format.expansion, format.first_fraction_position, format.fraction_digits, format.is_signed),
        std::tie(c.expansion, c.fraction_position, c.fraction_digits, c.is_signed));
  }
  // One X and 79 repeated ones make 80, the longest length allowed.
  const CompiledFormat text = compile_format("XX(79)").value();
  EXPECT_TRUE(text.text_format);
  EXPECT_EQ(text.text_length, 80);
}

// Counts are checked before the total length: 9(133) is refused for its number, while 9(81) passes
// that check and fails because it expands to 81 characters. In 9(80)99 the repetition alone would
// fit, but the total is 82.
TEST_F(Picture, AFaultyFormatNamesItsFaultAndAdmitsNothing) {
  const struct {
    std::string_view source;
    std::string fault;
  } cases[] = {
      {"9P", "A character in format is invalid"},
      {"12", "FORMAT too short"},
      {"+", "FORMAT too short"},
      {"+99-", "Mutually exclusive characters found"},
      {"99.9V9", "Mutually exclusive characters found"},
      {"9S", "S must be first character"},
      {"(3)9", "() entered with no char to be repeated"},
      {"9.(2)", "Cannot repeat S,.,V,+,-,B"},
      {"9(0)", "Cannot repeat character based on number in ()"},
      {"9(133)", "Cannot repeat character based on number in ()"},
      {"9(", "Cannot repeat character based on number in ()"},
      {"9(81)", "Expanded format is more than 80 characters - not allowed"},
      {"9(80)99", "Expanded format is more than 80 characters - not allowed"},
      {"9(3", "Need closing ) on format repetition"},
      {"9.9.9", "Cannot enter S,V,+,- or . multiple times"},
      {"19", "Mix of alpha and numeric characters without use of ()"},
      {"S+99", "Can only use one of these:  S,+,-"},
  };
  for (const auto& c : cases) {
    // An empty entry fits a sound numeric format, so a refusal here comes from the format itself.
    EXPECT_FALSE(check_entry("", c.source, 'C')) << c.source;
    EXPECT_EQ(test::status_line(), "FORMAT error: " + c.fault) << c.source;
  }
}

// Matching from the right lets short entries leave out leading positions: "4" fits 9,999. Commas,
// dashes and B blanks may be missing, but not misplaced: 5551234 fits 999-9999 and 55-51234 does
// not. V stands for a point that is not typed, so S999V99 takes 12345 and refuses 1.5. In +++9 one
// plus is kept for the sign, which leaves three digits, whereas $$,$$9 admits five.
TEST_F(Picture, EntriesAreMatchedFromTheRight) {
  const struct {
    std::string_view picture;
    std::vector<std::string_view> fitting, refused;
  } cases[] = {
      {"9(5).99", {"123.45", "12345", "1", ".5", ""}, {"1.234", "123456", "1.x", "-1"}},
      {"S999V99", {"-12345", "+1", "12345"}, {"123456", "1.5", "1-"}},
      {"XXXX", {"ABCD", "a 1"}, {"ABCDE"}},
      {"A(20)", {"John Smith"}, {"R2D2"}},
      {"9,999", {"1,234", "1234", "4"}, {"12345", "1.234"}},
      {"AAB99X", {"ab 12?", "ab12?"}, {"b12?", "a112?"}},
      {"ZZ9.99", {"123.45", "5"}, {"1234", "a"}},
      {"$$,$$9", {"12,345"}, {"123456"}},
      {"+++9", {"-123", "1"}, {"1234", "--1"}},
      {"99.9-", {"1.5-", "12"}, {"-1"}},
      {"999-9999", {"555-1234", "5551234"}, {"55-51234"}},
      {"   ", {"anything at all"}, {}},
  };
  for (const auto& c : cases) {
    for (const auto value : c.fitting) {
      EXPECT_TRUE(check_entry(value, c.picture, 'C')) << c.picture << ' ' << value;
    }
    for (const auto value : c.refused) {
      EXPECT_FALSE(check_entry(value, c.picture, 'C')) << c.picture << ' ' << value;
    }
  }
  // For type D the entry is not compared with the picture, so even text that is no date passes.
  EXPECT_TRUE(check_entry("no date", "MM/DD/YY", 'D'));
  EXPECT_EQ(test::status_line(), "");
}

// A picture may start with the month or the day, leave out separators, or have no day at all.
TEST_F(Picture, DatePictures) {
  for (const auto* sound : {"MM/DD/YY", "dd.mm.yyyy  ", "MMDDYY", "MM YY", ""}) {
    EXPECT_TRUE(check_picture(sound, 'D')) << sound;
  }
  // An empty picture passes above, but one made of blanks is a fault. The others break one rule
  // apiece: MM/YYY has three Ys where two or four are needed, and MM/DD/ ends in a separator with
  // nothing after it.
  const struct {
    std::string_view picture, fault;
  } cases[] = {
      {"  ", "Blank picture string is not valid"},
      {"YY/MM/DD", R"(First character in picture specification must be "M" or "D")"},
      {"M/D/YY", R"(Month must be specified by "MM", not "M")"},
      {"MM/D", R"(Day must be specified by "DD", not "D")"},
      {"MM/YYY", R"(Year must be specified by "YY" or "YYYY")"},
      {"DD/MM/DD", "Day cannot appear more than once in a picture specification"},
      {"MM/DD/", R"("/", ".", "-", or " " characters must be followed by "M", "D", or "Y")"},
      {"MM:DD", "Invalid date picture character"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(check_date_picture(c.picture)) << c.picture;
    EXPECT_EQ(test::status_line(), c.fault);
  }
}

}  // namespace
}  // namespace sw::forms
