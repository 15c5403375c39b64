#include "forms/line_editor.h"

#include <algorithm>
#include <optional>

#include "common/layout.h"

namespace sw::forms {
namespace {

constexpr std::string_view field_full =
    "Cannot insert character; field is already full. Use overstrike mode ";

struct Line {
  std::span<char> text;
  int cursor = 0;

  [[nodiscard]] int last() const { return static_cast<int>(text.size()) - 1; }
  [[nodiscard]] int used() const { return static_cast<int>(trimmed_length(as_text(text))); }
  [[nodiscard]] bool word_starts_at(int i) const { return is_word_character(text[i]) && text[i - 1] == ' '; }
};

/// Closes the gap, and puts the cursor in its place.
void erase(Line& line, int from, int to) {
  const auto rest = line.text.subspan(from);
  std::fill(std::shift_left(rest.begin(), rest.end(), to - from), rest.end(), ' ');
  line.cursor = from;
}

/// False when there is no room to insert.
bool put_character(Line& line, char character, bool overstrike) {
  if (!overstrike && line.used() > line.last()) return false;
  std::ranges::replace(line.text, '\0', ' ');
  if (!overstrike) std::shift_right(line.text.begin() + line.cursor, line.text.end(), 1);
  line.text[line.cursor] = character;
  return true;
}

int previous_word(const Line& line) {
  int position = std::max(line.cursor - 1, 0);
  while (position > 0 && !line.word_starts_at(position)) --position;
  return position;
}

int next_word(const Line& line) {
  int position = std::min(line.cursor + 1, line.last());
  while (position < line.last() && !line.word_starts_at(position)) ++position;
  return position;
}

bool step(Line& line, int distance) {
  const int target = line.cursor + distance;
  const bool inside = target >= 0 && target <= line.last();
  if (inside) line.cursor = target;
  return inside;
}

// What follows makes keys of these operations. Each function gives the key that ends the edit, if any.

std::optional<KeyCode> type_character(Line& line, char character, bool auto_skip) {
  if (!put_character(line, character, overstriking())) {
    refuse_key(field_full);
  } else if (!step(line, 1) && auto_skip) {
    return KeyCode::tab;
  }
  return std::nullopt;
}

std::optional<KeyCode> apply_plain_key(Line& line, KeyCode key) {
  bool possible = true;
  switch (key) {
    case KeyCode::backspace:
      possible = step(line, -1);
      if (possible) erase(line, line.cursor, line.cursor + 1);
      break;
    case KeyCode::del:
      erase(line, line.cursor, line.cursor + 1);
      break;
    case KeyCode::home:
      line.cursor = 0;
      break;
    case KeyCode::end:
      line.cursor = std::clamp(line.used(), line.cursor, line.last());
      break;
    case KeyCode::left:
      possible = step(line, -1);
      break;
    case KeyCode::right:
      possible = step(line, 1);
      break;
    case KeyCode::insert:
      toggle_overstrike();
      break;
    default:
      if (ends_edit(key)) return key;
      possible = false;
  }
  if (!possible) ring_bell();
  return std::nullopt;
}

std::optional<KeyCode> apply_prefixed_key(Line& line, KeyCode key) {
  switch (key) {
    case KeyCode::backspace:
      erase(line, 0, line.cursor);
      break;
    case KeyCode::end:
      erase(line, line.cursor, line.last() + 1);
      break;
    case KeyCode::left:
      line.cursor = previous_word(line);
      break;
    case KeyCode::right:
      line.cursor = next_word(line);
      break;
    default:
      if (ends_edit(key)) return key;
      ring_bell();
  }
  return std::nullopt;
}

std::optional<KeyCode> apply_key(Line& line, EditKey key, bool auto_skip) {
  if (is_typed(key.code)) return type_character(line, character_of(key.code), auto_skip);
  return key.prefixed ? apply_prefixed_key(line, key.code) : apply_plain_key(line, key.code);
}

void paint(const Line& line, const EditOptions& options) {
  set_cursor(options.row, options.column);
  set_text_attribute(options.style);
  put_chars(as_text(line.text));
  set_text_attribute(Style::normal);
}

}  // namespace

KeyCode edit_line(std::span<char> text, const EditOptions& options, int start) {
  if (text.empty()) return KeyCode::tab;
  Line line{text};
  line.cursor = std::clamp(start, 0, line.last());

  std::optional<KeyCode> ending;
  set_cursor(options.row, options.column + line.cursor);
  while (!ending) {
    const std::string before(as_text(text));
    ending = apply_key(line, read_edit_key(options.mode), options.auto_skip);
    if (as_text(text) != before) paint(line, options);
    set_cursor(options.row, options.column + line.cursor);
  }
  edit_position().remembered_column = options.column + line.cursor;
  return *ending;
}

}  // namespace sw::forms
