/*
 * Drives the text block editor with scripted keys and compares the text and cursor it leaves with
 * small sketches. A case's first sketch becomes padded bytes and a cursor offset, the keys are
 * queued, the editor runs until a key ends it, and the result is drawn as a sketch again. Other
 * tests call the editor directly to watch its window, the key it returns and a block that was
 * never written. The last test leaves the editor out and types at random into a TextBlock, with a
 * plain string as its model.
 */
#include "forms/text_block.h"

#include <random>

#include "forms/text_block_editor.h"
#include "support/machine_test.h"

namespace sw::forms {
namespace {

using enum KeyCode;

constexpr int width = 10;
// The sketches depend on a block of four lines of ten: "///" leads to the last line, and a line of
// ten characters is full.
constexpr int stored_lines = 4;

/// The bytes of a sketch, in which '/' ends a line, '$' is a paragraph mark and '|' is the cursor.
std::string bytes_from(std::string_view sketch, int& cursor) {
  std::string bytes;
  for (std::size_t line = 0; const char c : sketch) {
    if (c == '/') {
      // Fills the line with blanks up to the next multiple of the width: "ab cd/ef" puts e at
      // offset 10. A line longer than the width would be cut here.
      bytes.resize(++line * width, ' ');
    } else if (c == '|') {
      // The bar takes up no byte, so the bytes so far give its offset. Without a bar the caller's
      // cursor stays as it was.
      cursor = static_cast<int>(bytes.size());
    } else {
      bytes += c == '$' ? paragraph_mark : c;
    }
  }
  return padded(bytes, width * stored_lines);
}

std::string sketch_of(std::string bytes, int cursor) {
  std::ranges::replace(bytes, paragraph_mark, '$');
  std::string sketch;
  for (int start = 0; start < std::ssize(bytes); start += width) {
    std::string line = bytes.substr(start, width);
    // The bar goes in before the line is trimmed, so blanks to its left survive, as in "ab
    // |/cd".
    if (cursor / width == start / width) line.insert(cursor % width, "|");
    sketch.append(trimmed(line)).append("/");
  }
  // Drops the empty lines at the end, so expected sketches can stop at the last line with text or
  // the cursor.
  return sketch.substr(0, sketch.find_last_not_of('/') + 1);
}

struct Case {
  std::string_view before;
  std::vector<test::Step> keys;
  std::string_view after;
};

class TextBlockEditor : public test::MachineTest {
 protected:
  KeyCode edit(std::string& bytes, int shown_lines, int start = 0) {
    return edit_text_block(bytes, {.row = 1, .column = 1}, width, shown_lines, first_shown_, start);
  }

  void check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      int cursor = 0;
      std::string bytes = bytes_from(c.before, cursor);
      script(c.keys);
      // Tab ends the edit. The keys are only queued here and are played when edit runs.
      script({tab});
      EXPECT_EQ(edit(bytes, stored_lines, cursor), tab);
      // Rows and columns count from 1 and the block stands at column 1, so row 2, column 3 gives
      // (2 - 1) * 10 + 3 - 1 = 12.
      cursor = (edit_position().text_block_row - 1) * width + edit_position().remembered_column - 1;
      EXPECT_EQ(sketch_of(bytes, cursor), c.after) << c.before;
    }
  }

  // The offset of the first character in the window, not a line number. It carries over from one
  // edit to the next within a test.
  int first_shown_ = 0;
};

// In "a|bc defghi/jk" an x makes the first line eleven characters long, so defghi moves down and
// joins jk. A paragraph mark stops this flow: the text after it keeps its own lines and is only
// pushed down.
TEST_F(TextBlockEditor, InsertingWrapsWordsWithinTheParagraph) {
  check({
      {"a|b cd/ef", {"x"}, "ax|b cd/ef"},
      {"|", {"one two three four"}, "one two/three/four|"},
      {"a|bc defghi/jk", {"x"}, "ax|bc/defghi jk"},
      {"abc de|fghi/jk", {"x"}, "abc/dex|fghi jk"},
      {"|abcd efg h/ij", {"x"}, "x|abcd efg/h ij"},
      {"|ab cdef gh/ijk l m no/p$/q$", {"x"}, "x|ab cdef/gh ijk l m/no p$/q$"},
      {"|ab cdef g$/next$", {"x"}, "x|ab cdef/g$/next$"},
      {"|abcdefghij/k", {"x"}, "x|abcdefghi/j k"},
      {"abcdefghi|", {"jk"}, "abcdefghij/k|"},
      {"ab |cd ef/gh", {enter}, "ab $/|cd ef/gh"},
      {"abc|", {enter, enter, "d"}, "abc$/$/d|"},
      {"///abcdefghi|", {"jk"}, "///abcdefghi|j"},
      {"///abcdefghi|", {enter}, "///abcdefghi|$"},
  });
}

TEST_F(TextBlockEditor, AFullBlockRefuses) {
  // A step that is played like a key, so it sees the message straight after the refused one.
  const test::Step refused = [] {
    EXPECT_EQ(test::status_line(),
              "Cannot insert character; text block is already full. Use overstrike mode");
  };
  // A refusal must leave text and cursor alone, so each sketch after equals the one before.
  check({
      {"///a|b", {enter, refused}, "///a|b"},
      {"a|b///c", {enter, refused, f1, insert, refused}, "a|b///c"},
      {"|ab cdef g$///h", {"x", refused}, "|ab cdef g$///h"},
      {"|aaaa bbbbb/cccc ddddd/eeee fffff/gggg hhhhh",
       {"x", refused},
       "|aaaa bbbbb/cccc ddddd/eeee fffff/gggg hhhhh"},
  });
  EXPECT_EQ(test::status_line(), "");
}

TEST_F(TextBlockEditor, OverstrikeCarriesAWordOverTheNextLine) {
  // This flips a mode, so the test counts on starting in insert mode.
  toggle_overstrike();
  // In the first case wxyz reaches the edge and moves down whole, covering 1234. In the second the
  // word already starts its line and cannot move, so it is split and z replaces the 1.
  check({
      {"abcde |/123456", {"wxyz"}, "abcde/wxyz|56"},
      {"abcdefgh|/123", {"xyz"}, "abcdefghxy/z|23"},
      {"///abcde fg|", {"xyz"}, "///abcde fgx|z"},
      {"a|bc", {enter}, "a$/|bc"},
  });
}

TEST_F(TextBlockEditor, DeletingPullsWordsUp) {
  // Without the x, "ab cdef gh" fits in ten exactly and gh moves up. Then "ijklm no" takes eight,
  // and p$ would make eleven, so it stays below.
  check({
      {"ab |xcdef/gh ijklm/no p$/q$", {del}, "ab |cdef gh/ijklm no/p$/q$"},
      {"abc$/|de fgh ij$/k$", {backspace}, "abc| de fgh/ij$/k$"},
      {"abc|$/de$/k$", {del}, "abc| de$/k$"},
      {"a|bc$/de", {del}, "a|c$/de"},
      {"a|bc//de", {del}, "a|c//de"},
      {"|ab", {backspace}, "|ab"},
      {"abc de|f/gh ijklmno", {f1, backspace}, "|f gh/ijklmno"},
      {"ab      |/cd ef", {f1, backspace}, "|f"},
      {"   |/hello", {f1, backspace}, "|llo"},
      {"|ab/cd", {f1, backspace}, "|ab/cd"},
      {"ab|cd$/ef", {f1, end}, "ab|/ef"},
      {"a/b|b/c/d", {f1, del}, "a/|c/d"},
      {"a/b|b/c", {f1, insert}, "a/|/bb/c"},
  });
}

TEST_F(TextBlockEditor, TheCursorNeverRestsBeyondAParagraphMark) {
  check({
      {"ab$/cdefg|h", {up}, "ab|$/cdefgh"},
      {"|ab$/cd", {end, right}, "ab$/|cd"},
      {"ab$/|cd", {left}, "ab|$/cd"},
      {"a|b/cd", {down, end}, "ab/cd|"},
      {"ab/c|d", {home, left}, "ab       |/cd"},
      {"|ab cd$/ef", {f1, right, f1, right, f1, right}, "ab cd$/|ef"},
      {" ab cd/e|f", {f1, left, f1, left, f1, left, f1, left}, " |ab cd/ef"},
  });
}

TEST_F(TextBlockEditor, TheWindowFollowsTheCursorAndTheEdgesEndTheEdit) {
  const auto window_is = [](std::string rows) {
    // The rows are captured by copy, because the step is played after window_is has returned. The
    // third screen row lies below a window of two lines, so it has to be blank.
    return [rows] { EXPECT_EQ(test::screen_row(1) + test::screen_row(2) + test::screen_row(3), rows); };
  };
  int cursor = 0;
  std::string bytes = bytes_from("a/b/c/d", cursor);
  script({down, window_is("ab"), down, window_is("bc"), f1, page_down, window_is("cd"), f1, page_down, down});
  EXPECT_EQ(edit(bytes, 2), down);
  // The window starts at the third line, offset 20, and the cursor's row is counted within the
  // window.
  EXPECT_EQ(std::pair(first_shown_, edit_position().text_block_row), std::pair(20, 2));

  // This edit starts from the window left at offset 20, and its start offset of 0 means the top of
  // that window: the x lands before the c, not before the a.
  script({"x", window_is("xc dd"), f1, page_up, window_is("bxc d"), up, window_is("ab"), up});
  bytes = bytes_from("a/b/c d/d", cursor);
  EXPECT_EQ(edit(bytes, 2), up);
  EXPECT_EQ(first_shown_, 0);

  for (const KeyCode key : {home, up, down}) {
    script({f1, key});
    // The edit starts on the second line, where a plain up would just move the cursor. After f1
    // the key ends the edit.
    EXPECT_EQ(edit(bytes, 2, width), key);
  }
}

TEST_F(TextBlockEditor, ABlockNeverWrittenStaysSoUntilTypedInto) {
  // A zero in the first byte marks the block as never written. The question marks behind it must
  // be neither shown nor changed by moving about.
  const std::string fresh = '\0' + std::string(width * stored_lines - 1, '?');
  std::string bytes = fresh;
  script({down, right, page_down});
  EXPECT_EQ(edit(bytes, 2), page_down);
  EXPECT_EQ(bytes, fresh);
  EXPECT_EQ(test::screen_row(2), "");

  script({down, "a", f3});
  EXPECT_EQ(edit(bytes, 2), f3);
  // The first letter typed turns the rest of the block into blanks, so no question mark is left.
  EXPECT_EQ(sketch_of(bytes, 0), "|/a");
}

/// The characters of a text without its blanks.
std::string ink(std::string text) {
  std::erase(text, ' ');
  return text;
}

TEST(TextBlockText, RandomTypingAndDeletingLosesAndReordersNothing) {
  for (unsigned seed = 0; seed < 40; ++seed) {
    // The seed fixes the whole run, so the seed and round in a failure message are enough to
    // repeat it.
    std::mt19937 random(seed);
    const int columns = 1 + static_cast<int>(seed % 13);
    TextBlock block = read_text_block(std::string(columns * (1 + seed % 7), ' '), columns);
    for (int round = 0; round < 500; ++round) {
      if (random() % 4 == 0) move_cursor(block, random() % 7, random() % columns);
      const TextBlock before = block;
      std::string expected = text_of(block);
      // Five of the 22 characters are blanks, so words end often enough to be wrapped.
      const char typed = "abcdefghijklmnop     \x14"[random() % 22];
      if (random() % 3 == 0) {
        // The model is changed first, while the block still has the offset at which the deletion
        // happens.
        expected.erase(block.offset(), 1);
        delete_character(block);
      } else if (insert_character(block, typed)) {
        // A successful insertion has moved the cursor, so the offset comes from the copy made
        // before it.
        expected.insert(before.offset(), 1, typed);
      } else {
        ASSERT_EQ(block, before);
      }
      // Wrapping adds and removes blanks, so only the other characters and their order are
      // compared.
      ASSERT_EQ(ink(text_of(block)), ink(expected)) << "seed " << seed << ", round " << round;
      ASSERT_EQ(text_of(block).size(), text_of(before).size());
    }
  }
}

}  // namespace
}  // namespace sw::forms
