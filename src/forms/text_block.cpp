// Reading a text block, and moving about in it.
#include "forms/text_block.h"

#include <algorithm>

#include "common/text.h"
#include "forms/editing.h"

namespace sw::forms {
namespace {

/// The last column on which the cursor can rest.
int last_column(const TextBlock& block, int line) {
  // On a line without a mark, find gives npos and the minimum falls to the last column: at width
  // 10 a mark in column 4 gives 4, no mark gives 9.
  return static_cast<int>(std::min<std::size_t>(block.lines[line].find(paragraph_mark), block.width - 1));
}

bool word_starts_at(const TextBlock& block, int offset) {
  const std::string& line = block.lines[offset / block.width];
  const int column = offset % block.width;
  return is_word_character(line[column]) && (column == 0 || line[column - 1] == ' ');
}

void move_to_word(TextBlock& block, int direction) {
  const int size = (block.last_line() + 1) * block.width;
  // Starting one place away lets a move to the left from a word's first letter reach the word
  // before. When no word is found the cursor stays.
  for (int offset = block.offset() + direction; offset >= 0 && offset < size; offset += direction) {
    // Offset 0 also counts when it holds a non-blank that isn't a word character.
    if (word_starts_at(block, offset) || (offset == 0 && block.lines[0][0] != ' ')) {
      move_cursor(block, offset / block.width, offset % block.width);
      return;
    }
  }
}

}  // namespace

TextBlock read_text_block(std::string_view bytes, int width) {
  TextBlock block{.width = width};
  const bool never_written = bytes.starts_with('\0');
  // A remainder shorter than the width is dropped. The width must be above zero, or the loop
  // wouldn't end.
  for (; std::ssize(bytes) >= width; bytes.remove_prefix(width)) {
    block.lines.push_back(padded(never_written ? "" : bytes, width));
  }
  return block;
}

std::string text_of(const TextBlock& block) {
  std::string text;
  for (const std::string& line : block.lines) text += line;
  return text;
}

void move_cursor(TextBlock& block, int line, int column) {
  // The line comes first, since the column's limit depends on it.
  block.line = std::clamp(line, 0, block.last_line());
  block.column = std::clamp(column, 0, last_column(block, block.line));
}

bool step_left(TextBlock& block) {
  if (block.offset() == 0) return false;
  const int offset = block.offset() - 1;
  move_cursor(block, offset / block.width, offset % block.width);
  return true;
}

bool step_right(TextBlock& block) {
  if (block.column < last_column(block, block.line)) {
    ++block.column;
    return true;
  }
  if (block.line == block.last_line()) return false;
  move_cursor(block, block.line + 1, 0);
  return true;
}

void move_to_line_end(TextBlock& block) {
  // The size is the column after the last character; on a full line move_cursor brings it back by
  // one.
  move_cursor(block, block.line, static_cast<int>(without_end_blanks(block.lines[block.line]).size()));
}

void move_to_previous_word(TextBlock& block) { move_to_word(block, -1); }
void move_to_next_word(TextBlock& block) { move_to_word(block, 1); }

}  // namespace sw::forms
