// Changing a text block: typing with word wrap, and deleting with reflow.
#include <algorithm>
#include <utility>

#include "common/text.h"
#include "forms/text_block.h"

namespace sw::forms {
namespace {

bool is_blank(std::string_view line) { return without_end_blanks(line).empty(); }
bool ends_paragraph(std::string_view line) { return is_one_of(paragraph_mark, line); }

/// Where the word starts that the text ends with; its length when it ends with a blank.
std::size_t last_word_start(std::string_view text) { return text.rfind(' ') + 1; }

/// Puts a line in before line `number`, at the cost of the last, which must be blank.
bool open_line(TextBlock& block, int number, std::string_view text) {
  if (number > block.last_line() || !is_blank(block.lines.back())) return false;
  block.lines.pop_back();
  block.lines.insert(block.lines.begin() + number, padded(text, block.width));
  return true;
}

void close_line(TextBlock& block, int number) {
  block.lines.erase(block.lines.begin() + number);
  block.lines.emplace_back(block.width, ' ');
}

/// Puts the text and a blank at the start of a line. Gives the words that had to leave its end.
std::string prepend(std::string& line, const std::string& text) {
  const std::string_view old = without_end_blanks(line);
  std::size_t split = old.size();
  std::string_view kept = old;
  while (!kept.empty() && text.size() + 1 + kept.size() > line.size()) {
    split = last_word_start(kept);
    kept = without_end_blanks(kept.substr(0, split));
  }
  std::string overflow(old.substr(split));
  line = padded(text + ' ' + std::string(kept), line.size());
  return overflow;
}

/// Finds room, from line `number` on, for the text that left the line above it.
bool push_down(TextBlock& block, int number, std::string text, bool paragraph_ended) {
  for (; !paragraph_ended && number <= block.last_line(); ++number) {
    paragraph_ended = ends_paragraph(block.lines[number]);
    text = prepend(block.lines[number], text);
    if (text.empty()) return true;
  }
  return open_line(block, number, text);
}

/// Where the cursor's line is broken when it has grown by the character just typed.
std::size_t break_position(const TextBlock& block, std::string_view grown) {
  if (grown[block.column] == paragraph_mark) return block.column + 1;
  const std::size_t word = last_word_start(without_end_blanks(grown));
  return word > 0 ? word : block.width;
}

bool wrap(TextBlock& block, std::string_view grown) {
  const int split = static_cast<int>(break_position(block, grown));
  TextBlock wrapped = block;
  wrapped.lines[block.line] = padded(grown.substr(0, split), block.width);
  if (!push_down(wrapped, block.line + 1, std::string(without_end_blanks(grown.substr(split))),
                 ends_paragraph(grown))) {
    return false;
  }
  block = std::move(wrapped);
  const int column = block.column + 1;
  move_cursor(block, column < split ? block.line : block.line + 1, column < split ? column : column - split);
  return true;
}

/// Moves as many words as fit from the start of `next` to the end of `line`. False when none does.
bool pull_up(std::string& line, std::string& next) {
  std::string joined(without_end_blanks(line));
  if (!joined.empty()) joined += ' ';
  if (joined.size() >= line.size()) return false;
  const std::size_t room = line.size() - joined.size();
  const std::string_view words = skip_blanks(without_end_blanks(next));
  const std::size_t length = words.size() <= room ? words.size() : words.rfind(' ', room);
  if (words.empty() || length == words.npos) return false;
  line = padded(joined.append(words.substr(0, length)), line.size());
  next = padded(skip_blanks(words.substr(length)), next.size());
  return true;
}

void reflow(TextBlock& block, int number) {
  for (; number < block.last_line() && !ends_paragraph(block.lines[number]); ++number) {
    if (!pull_up(block.lines[number], block.lines[number + 1])) return;
    if (ends_paragraph(block.lines[number]) && is_blank(block.lines[number + 1])) {
      close_line(block, number + 1);
    }
  }
}

void erase(TextBlock& block, int from, int count) {
  block.lines[block.line].erase(from, count).append(count, ' ');
  reflow(block, block.line);
  move_cursor(block, block.line, from);
}

}  // namespace

bool insert_character(TextBlock& block, char character) {
  std::string grown = block.lines[block.line];
  grown.insert(block.column, 1, character);
  const bool at_line_end = block.column == block.width - 1;
  const bool at_block_end = at_line_end && block.line == block.last_line();
  const bool breaks_line = character == paragraph_mark || (at_line_end && character != ' ');
  if (grown.back() != ' ' || (breaks_line && !at_block_end)) return wrap(block, grown);

  grown.pop_back();
  block.lines[block.line] = grown;
  step_right(block);
  return true;
}

void overstrike_character(TextBlock& block, char character) {
  std::string& line = block.lines[block.line];
  const std::size_t word = last_word_start(line.substr(0, block.column));
  if (character != ' ' && block.column == block.width - 1 && block.line < block.last_line() && word > 0) {
    const std::size_t length = block.column - word;
    block.lines[++block.line].replace(0, length, line, word, length);
    line = padded(line.substr(0, word), block.width);
    block.column = static_cast<int>(length);
  }
  block.lines[block.line][block.column] = character;
  step_right(block);
}

void delete_character(TextBlock& block) { erase(block, block.column, 1); }

bool delete_previous_character(TextBlock& block) {
  if (!step_left(block)) return false;
  delete_character(block);
  return true;
}

void delete_to_line_start(TextBlock& block) {
  while (block.column > 0) delete_previous_character(block);
}

void blank_to_line_end(TextBlock& block) {
  std::string& line = block.lines[block.line];
  std::fill(line.begin() + block.column, line.end(), ' ');
}

bool insert_line(TextBlock& block) {
  if (!open_line(block, block.line, "")) return false;
  block.column = 0;
  return true;
}

void delete_line(TextBlock& block) {
  close_line(block, block.line);
  block.column = 0;
}

}  // namespace sw::forms
