// The text of a text block, and what the editor's keys do to it. Nothing here touches the screen.
// An operation that gives false has changed nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sw::forms {

/// Ends a paragraph: no word moves past it.
inline constexpr char paragraph_mark = '\x14';

struct TextBlock {
  std::vector<std::string> lines;  ///< At least one, each padded with blanks to the width.
  int width = 0;
  int line = 0;  ///< Of the cursor, as is the column.
  int column = 0;

  [[nodiscard]] int last_line() const { return static_cast<int>(lines.size()) - 1; }
  [[nodiscard]] int offset() const { return line * width + column; }
  bool operator==(const TextBlock&) const = default;
};

/// A NUL ends its line, and at the start of the block all of the text.
TextBlock read_text_block(std::string_view bytes, int width);

std::string text_of(const TextBlock& block);

/// Goes to the nearest place of the block, but on no line beyond its paragraph mark.
void move_cursor(TextBlock& block, int line, int column);

/// These two cross line ends, and give false at the ends of the block.
bool step_left(TextBlock& block);
bool step_right(TextBlock& block);

void move_to_line_end(TextBlock& block);
void move_to_previous_word(TextBlock& block);
void move_to_next_word(TextBlock& block);

/// Pushes the words that no longer fit on to the following lines. False when the block is full.
[[nodiscard]] bool insert_character(TextBlock& block, char character);

/// A word that reaches the end of a line is carried over the start of the next.
void overstrike_character(TextBlock& block, char character);

/// These three pull words up into the room that they make.
void delete_character(TextBlock& block);
bool delete_previous_character(TextBlock& block);
/// As many Backspaces as the cursor's column: words that each one pulls up may be erased by the next.
void delete_to_line_start(TextBlock& block);

void blank_to_line_end(TextBlock& block);

/// False unless the last line is blank.
[[nodiscard]] bool insert_line(TextBlock& block);
void delete_line(TextBlock& block);

}  // namespace sw::forms
