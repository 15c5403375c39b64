/*
 * Runs the edit loop of a text block and paints its window. Each pass brings the window over the
 * cursor, paints from the caller's bytes, places the cursor and reads a key. The key is applied to
 * a copy of the editor's state, which replaces the old one on success. Changed text goes back into
 * the bytes, which is how the next paint comes to show it. The loop stops at a key that the key
 * handlers leave to the caller.
 */
#include "forms/text_block_editor.h"

#include <algorithm>

#include "common/layout.h"
#include "common/messages.h"
#include "forms/errors.h"
#include "forms/text_block.h"

namespace sw::forms {
namespace {

constexpr std::string_view block_full =
    "Cannot insert character; text block is already full. Use overstrike mode ";

// The details of `forms_memory_error`.
constexpr int wrap_memory = 21;
constexpr int reflow_memory = 24;

struct Editor {
  TextBlock block;
  int shown_lines = 0;
  int top = 0;  ///< The first line of the window.
};

void type_character(TextBlock& block, char character) {
  // A paragraph mark is inserted even in overstrike mode, so Enter doesn't replace the character
  // under the cursor.
  if (overstriking() && character != paragraph_mark) {
    overstrike_character(block, character);
  } else if (!insert_character(block, character)) {
    refuse_key(block_full);
  }
}

/// Moves the cursor and the window by one line less than the window holds.
void turn_page(Editor& editor, int direction) {
  // A window of 10 lines moves by 9, so one line stays in view. The new top may lie outside the
  // block until keep_cursor_in_window corrects it.
  const int distance = direction * (editor.shown_lines - 1);
  editor.top += distance;
  move_cursor(editor.block, editor.block.line + distance, editor.block.column);
}

void keep_cursor_in_window(Editor& editor) {
  const TextBlock& block = editor.block;
  editor.top = std::clamp(editor.top, block.line - editor.shown_lines + 1, block.line);
  editor.top = std::clamp(editor.top, 0, block.last_line() - editor.shown_lines + 1);
}

// These three give false for a key that ends the edit.

bool apply_plain_key(TextBlock& block, KeyCode key) {
  // False here rings the bell and the edit goes on; returning false ends the edit.
  bool possible = true;
  switch (key) {
    case KeyCode::backspace:
      possible = delete_previous_character(block);
      break;
    case KeyCode::del:
      delete_character(block);
      break;
    case KeyCode::insert:
      toggle_overstrike();
      break;
    case KeyCode::home:
      block.column = 0;
      break;
    case KeyCode::end:
      move_to_line_end(block);
      break;
    case KeyCode::left:
      possible = step_left(block);
      break;
    case KeyCode::right:
      possible = step_right(block);
      break;
    case KeyCode::up:
      // Up on the first line leaves the block, whereas Left at its start just rings the bell.
      if (block.line == 0) return false;
      move_cursor(block, block.line - 1, block.column);
      break;
    case KeyCode::down:
      if (block.line == block.last_line()) return false;
      move_cursor(block, block.line + 1, block.column);
      break;
    default:
      if (ends_edit(key)) return false;
      possible = false;
  }
  if (!possible) ring_bell();
  return true;
}

bool apply_prefixed_key(Editor& editor, KeyCode key) {
  TextBlock& block = editor.block;
  switch (key) {
    case KeyCode::backspace:
      delete_to_line_start(block);
      break;
    case KeyCode::del:
      delete_line(block);
      break;
    case KeyCode::insert:
      if (!insert_line(block)) refuse_key(block_full);
      break;
    case KeyCode::end:
      blank_to_line_end(block);
      break;
    case KeyCode::left:
      move_to_previous_word(block);
      break;
    case KeyCode::right:
      move_to_next_word(block);
      break;
    case KeyCode::page_up:
      turn_page(editor, -1);
      break;
    case KeyCode::page_down:
      turn_page(editor, 1);
      break;
    default:
      if (ends_edit(key)) return false;
      ring_bell();
  }
  return true;
}

bool apply_key(Editor& editor, EditKey key) {
  // This is tested before the prefix, so a prefixed character or Enter is typed like a plain one.
  if (is_typed(key.code) || key.code == KeyCode::enter) {
    type_character(editor.block, key.code == KeyCode::enter ? paragraph_mark : character_of(key.code));
    return true;
  }
  return key.prefixed ? apply_prefixed_key(editor, key.code) : apply_plain_key(editor.block, key.code);
}

/// The key works on a copy, so that running out of memory refuses it whole. The bytes are written only when
/// it changed the text: passing through a block leaves them as they were.
bool apply_and_store(Editor& editor, EditKey key, std::span<char> bytes) {
  bool goes_on = true;
  const auto apply = [&] {
    Editor changed = editor;
    goes_on = apply_key(changed, key);
    // The new text is built before the bytes are touched, and the move comes last, so a failed
    // allocation up to here leaves both the editor and the bytes as they were.
    if (changed.block.lines != editor.block.lines) std::ranges::copy(text_of(changed.block), bytes.begin());
    editor = std::move(changed);
  };
  const bool deletes = key.code == KeyCode::backspace || key.code == KeyCode::del;
  // A key that failed for lack of memory keeps the edit going, whatever `goes_on` says.
  return alloc_or_report(forms_memory_error, apply, deletes ? reflow_memory : wrap_memory) != Status::ok ||
         goes_on;
}

}  // namespace

KeyCode edit_text_block(std::span<char> block, const EditOptions& options, int width, int shown_lines,
                        int& first_shown, int start) {
  // A block without one full line can't be edited and is passed over as if Tab had been pressed.
  if (width < 1 || std::ssize(block) < width) return KeyCode::tab;
  Editor editor{.block = read_text_block(as_text(block), width), .top = first_shown / width};
  // keep_cursor_in_window relies on this limit to the block's line count.
  editor.shown_lines = std::clamp(shown_lines, 1, editor.block.last_line() + 1);
  move_cursor(editor.block, editor.top + start / width, start % width);

  EditKey key;
  do {
    keep_cursor_in_window(editor);
    first_shown = editor.top * width;
    paint_text_block(as_text(block), options.row, options.column, first_shown, editor.shown_lines, width,
                     options.style);
    set_cursor(options.row + editor.block.line - editor.top, options.column + editor.block.column);
    key = read_edit_key(options.mode);
  } while (apply_and_store(editor, key, block));

  // Both positions are kept in screen coordinates, not in those of the block.
  edit_position().remembered_column = options.column + editor.block.column;
  edit_position().text_block_row = options.row + editor.block.line - editor.top;
  return key.code;
}

int paint_text_block(std::string_view block, int row, int column, int from, int lines, int width,
                     Style style) {
  if (width < 1) return 0;
  const bool never_written = block.starts_with('\0');
  int painted = 0;
  for (; painted < lines && from < std::ssize(block); ++painted) {
    // Only the first row can begin inside a line: at width 10, from 23 gives indent 3 and length
    // 7, and the next row begins at 30.
    const int indent = from % width;
    const int length = width - indent;
    put_text(padded(never_written ? "" : slice(block, from), length), row + painted, column + indent, style);
    from += length;
  }
  return painted;
}

}  // namespace sw::forms
