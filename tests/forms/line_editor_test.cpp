/*
 * Feeds scripted keys and clicks to edit_line and compares what comes back: the text, the ending
 * key, the screen row, the cursor, the status line and the bell count. The script is queued before
 * the call, because edit_line works through it until some key or click ends the edit. Text is
 * edited in place, and its length is the width of the field. Overstrike mode lives in state_area,
 * so it carries over from one edit to the next within a test.
 */
#include "forms/line_editor.h"

#include "common/state_area.h"
#include "support/machine_test.h"

namespace sw::forms {
namespace {

using test::says;
using enum KeyCode;
using test::Click;
using LineEditor = test::MachineTest;

constexpr EditOptions place{.row = 5, .column = 1};

// Cases that press insert press it twice, so that the next case starts in insert mode again. In
// the second case XYZ overwrites BC and goes on to give AXYZ; after the second insert and left,
// "-" is inserted before Z.
TEST_F(LineEditor, KeysChangeTheTextTheScreenAndTheCursor) {
  // '|' is the cursor, in a field of ten.
  const struct {
    std::string before;
    std::vector<test::Step> keys;
    std::string after;
  } cases[] = {
      {"A|BC", {"X"}, "AX|BC"},
      {"A|BC", {insert, "XYZ", insert, left, "-"}, "AXY-|Z"},
      {"ABCDEFGHI|", {"J", "K"}, "ABCDEFGHI|J"},
      {"ABCDEFGHI|J", {insert, " ", insert, home, "0"}, "0|ABCDEFGHI"},
      {"AB|C", {backspace, backspace, backspace}, "|C"},
      {"ABC|DEF", {f1, backspace}, "|DEF"},
      {"A|BC", {del, del, del}, "A|"},
      {"AB|C DE", {f1, end}, "AB|"},
      {"|AB C", {end}, "AB C|"},
      {"AB   |", {end}, "AB   |"},
      {"|ABCDEFGHIJ", {end, right}, "ABCDEFGHI|J"},
      {"|AB  CD E", {left, f1, right}, "AB  |CD E"},
      {"AB  C|D", {f1, right}, "AB  CD   |"},
      {"AB  CD |E", {f1, left}, "AB  |CD E"},
      {" |AB", {f1, left, rubout, key_of('\x05')}, "| AB"},
  };
  for (const auto& c : cases) {
    std::string text = c.before;
    // The bar's index is the starting offset: "A|BC" gives 1, and the text becomes ABC padded to
    // ten.
    const int start = static_cast<int>(text.find('|'));
    text = padded(text.erase(start, 1), 10);
    put_text(text, 5, 1);
    script(c.keys);
    script({enter});
    EXPECT_EQ(edit_line(text, place, start), enter);
    EXPECT_EQ(test::screen_row(5), trimmed(text));
    EXPECT_EQ(edit_position().remembered_column, console().cursor_col);
    // The field begins at column 1, so column minus one is the offset in the text. A cursor in
    // column 3 puts the bar at index 2, as in "AX|BC".
    EXPECT_EQ(trimmed(text.insert(console().cursor_col - 1, "|")), c.after);
  }
}

TEST_F(LineEditor, AFullFieldRefusesUntilOverstrikeIsOnForTheSession) {
  // Makes a script step that checks the status line between two keys. The inner lambda holds its
  // own copy of the text because it runs after this call has returned.
  const auto says = [](std::string text) { return [text] { EXPECT_EQ(test::status_line(), text); }; };
  std::string text = "ABC";
  // The field is three wide and full, so "x" is refused. Then right moves to B, and y and z
  // overwrite B and C. Filling the last column with auto_skip on ends the edit as tab, so no
  // ending key is queued.
  script({"x", says("Cannot insert character; field is already full. Use overstrike mode"), right, says(""),
          insert, says("Now in OVERSTRIKE mode"), "yz"});
  EXPECT_EQ(edit_line(text, {.auto_skip = true}), tab);
  EXPECT_EQ(text, "Ayz");
  EXPECT_NE(state_area().overstrike_mode, 0);
}

TEST_F(LineEditor, TheEdgesAndControlCharactersRingTheBell) {
  std::string text = "AB";
  // Four keys ring: left and backspace at the first column, the second right at the last column,
  // and the control character. The first right just moves to B.
  script({left, backspace, right, right, key_of('\x05'), enter});
  EXPECT_EQ(edit_line(text, place), enter);
  EXPECT_EQ(platform::machine().video.bells, 4);
}

TEST_F(LineEditor, EndingKeys) {
  const struct {
    std::vector<test::Step> keys;
    KeyCode ending;
  } cases[] = {
      {{tab}, tab},
      {{line_feed}, line_feed},
      {{escape}, escape},
      {{shift_tab}, shift_tab},
      {{f4}, f4},
      {{page_down}, page_down},
      {{f1, home}, home},
      {{f1, insert}, insert},
      {{f1, del}, del},
      {{Click{9, 9}, Click{9, 9, right_button}}, escape},
      {{Click{9, 9, both_buttons}}, f3},
  };
  std::string text = "AB ";
  for (const auto& c : cases) {
    script(c.keys);
    // The start of 99 lies far beyond the three characters and must be tolerated. A left click off
    // the field does not end this edit, so its case needs the right click after it.
    EXPECT_EQ(edit_line(text, place, 99), c.ending);
  }
  EXPECT_EQ(text, "AB ");

  // In blink_cell mode a left click does end the edit, and edit_position then holds the cell that
  // was clicked.
  script({Click{9, 30}});
  EXPECT_EQ(edit_line(text, {.mode = WaitMode::blink_cell}), left_button);
  EXPECT_EQ(std::pair(edit_position().entry_row, edit_position().entry_column), std::pair(9, 30));
}

}  // namespace
}  // namespace sw::forms
