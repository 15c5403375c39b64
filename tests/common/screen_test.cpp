/*
 * Draws on the text screen and compares the cells in display memory, then feeds scripted keys and
 * mouse clicks to the functions that read them. Rows and columns count from 1 on a screen of 25 by
 * 80, with two bytes to a cell: the character and its attribute.
 */
#include "common/screen.h"

#include "common/state_area.h"
#include "support/machine_test.h"

namespace sw {
namespace {

using Screen = test::MachineTest;
using test::screen_row;

TEST_F(Screen, TextIsCutAtTheEdges) {
  // Columns -2, -1 and 0 swallow ABC, so D lands in column 1. From column 78 only 012 fits.
  put_text("ABCDE", 1, -2);
  put_text("0123456789", 2, 78);
  for (const auto& [row, column] : {std::pair{3, 81}, {0, 1}, {26, 1}, {3, -9}}) {
    put_text("lost", row, column);
  }
  EXPECT_EQ(test::screen_text(), "DE\n" + std::string(77, ' ') + "012" + std::string(24, '\n'));
}

TEST_F(Screen, AttributesAndSegmentFollowTheDisplay) {
  const struct {
    bool monochrome;
    Style style;
    char text, chars;
  } cases[] = {
      {false, Style::normal, 0x0F, 0x0F},
      {false, Style::highlight | Style::blink, 0xCF, 0xCF},
      {true, Style::bright, 0x0F, 0x0F},
      {true, Style::highlight | Style::underline, 0x01, 0x70},
  };
  for (const auto& c : cases) {
    state_area().monochrome = c.monochrome;
    state_area().display_code = c.monochrome ? DisplayCode::herc : DisplayCode::egac;
    put_text("a", 2, 3, c.style);
    set_cursor(2, 4);
    set_text_attribute(c.style);
    put_char('b');
    const std::uint16_t segment = c.monochrome ? 0xB000 : 0xB800;
    // Row 2, column 3 lies at (80 + 2) * 2 = 164. put_text and put_char can differ: on a
    // monochrome display, highlight with underline gives 0x01 for one and 0x70 for the other.
    EXPECT_EQ(as_text(platform::memory_at({segment, 164}, 4)), (std::string{'a', c.text, 'b', c.chars}));
  }
}

TEST_F(Screen, TheWindowScrollsOnReachingItsLastOrFirstRow) {
  for (int row = 1; row <= 5; ++row) put_text(std::string(4, static_cast<char>('0' + row)), row, 1);
  ASSERT_TRUE(set_scroll_window({2, 4, 2, 3}));
  // Column 9 is outside the window and is pulled back to 3. The line feed reaches row 4, the last,
  // and scrolls; of the two reverse feeds only the one that reaches row 2 does.
  set_cursor(3, 9);
  line_feed();
  EXPECT_THAT(test::screen_text(), ::testing::StartsWith("1111\n2332\n3443\n4  4\n5555\n"));
  EXPECT_EQ(std::pair(console().cursor_row, console().cursor_col), std::pair(4, 3));
  reverse_line_feed();
  reverse_line_feed();
  EXPECT_THAT(test::screen_text(), ::testing::StartsWith("1111\n2  2\n3333\n4444\n5555\n"));
}

TEST_F(Screen, NothingWritesOutsideTheScreen) {
  EXPECT_FALSE(clear_area({5, 4, 1, 80}));
  EXPECT_FALSE(clear_to_eol(26, 1));
  EXPECT_FALSE(set_scroll_window({-90, 25, 200, 100}));
  set_cursor(99, 99);
  line_feed();
  put_chars("runs off the end");
  EXPECT_EQ(screen_row(25), std::string(79, ' ') + "r");
  // The screen ends at 25 * 80 * 2 = 4000, and the bytes behind it must stay untouched.
  EXPECT_EQ(as_text(platform::memory_at({0xB800, 4000}, 400)), std::string(400, '\0'));
}

using Keys = test::MachineTest;

TEST_F(Keys, F1MarksTheNextKey) {
  // F1 is swallowed and marks the key after it, even another F1. read_key passes over the click.
  script({"\x1b\x7f", KeyCode::f1, KeyCode::f2, test::Click{}, "a", KeyCode::f1, KeyCode::f1, KeyCode::f1,
          KeyCode::up});
  const std::pair<KeyCode, bool> expected[] = {{KeyCode::escape, false},
                                               {KeyCode::rubout, false},
                                               {KeyCode::f2, true},
                                               {key_of('a'), false},
                                               {KeyCode::f1, true}};
  for (const auto& [key, help] : expected) {
    EXPECT_EQ(read_key(), key);
    EXPECT_EQ(console().help_requested, help);
  }
  EXPECT_EQ(wait_input(WaitMode::blink_cell).key, KeyCode::up);
  EXPECT_TRUE(console().help_requested);
}

TEST_F(Keys, ButtonsAcknowledge) {
  const test::Click right{1, 1, KeyCode::right_button};
  script({right, test::Click{}});
  EXPECT_EQ(wait_key(), KeyCode::escape);
  EXPECT_EQ(wait_key(), KeyCode::left_button);
  // Clicks of both buttons that wait together count as F3; above, one after the other, they gave
  // Esc and the left button.
  type_ahead({test::Click{}, right});
  EXPECT_EQ(wait_key(), KeyCode::f3);
}

TEST_F(Keys, ASnapshotIsNamedByTwoKeysThatCannotMakeAPath) {
  put_text("Hi", 1, 1);
  // The slash, the carriage return and the dot each become A, and x becomes X. Only k, after both
  // snapshots, is returned by read_key.
  script({KeyCode::alt_f1, "/x", KeyCode::alt_f1, "\r.", "k"});
  EXPECT_EQ(read_key(), key_of('k'));
  EXPECT_EQ(drive_.read("PROJECT/AX.SCN").substr(0, 4), "H\x0Fi\x0F");
  EXPECT_EQ(drive_.read("PROJECT/AA.SCN").size(), 4000);
}

}  // namespace
}  // namespace sw
