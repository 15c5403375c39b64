/*
 * Runs the edit of the current field, either on one line or as a text block. `edit_current_field`
 * derives the cursor's start from the key that ended the previous edit, then has a copy of the
 * value edited and written back to the record. Both editors loop over keys that are answered
 * inside the field, so the caller sees only a key that leaves it. `edit_position` carries the
 * cursor between fields, which is why `aim_entry` must run before the start offset is taken.
 */
#include <algorithm>

#include "common/messages.h"
#include "forms/field_value.h"
#include "forms/form_editing.h"
#include "forms/line_editor.h"
#include "forms/text_block_editor.h"

namespace sw::forms {
namespace {

/// Sets the screen position at which the edit starts. A click has set it already.
void aim_entry(const FormEditing& editing, EditKey previous) {
  if (previous.code == KeyCode::left_button) return;
  EditPosition& position = edit_position();
  // Plain up and down keep the column from field to field. After F1 with either, or after another
  // key, the edit starts at the field's first position.
  const bool vertical =
      !previous.prefixed && (previous.code == KeyCode::up || previous.code == KeyCode::down);
  position.entry_column = vertical ? position.remembered_column : editing.placement().column;
  position.entry_row =
      vertical && editing.input().field.is_text_block() ? position.text_block_row : editing.placement().row;
}

/// The offset of a screen position within what the field shows; 0 for one that lies elsewhere.
int offset_in_field(const FormEditing& editing, int row, int column) {
  const FormOutputField& field = editing.input().field;
  const int line = row - editing.placement().row;
  const int position = column - editing.placement().column;
  if (line < 0 || line > field.shown_lines() || position < 0) return 0;
  return std::min(line, field.shown_lines() - 1) * field.width + std::min(position, field.width - 1);
}

EditOptions options_of(const FormEditing& editing) {
  const FormOutputField& field = editing.input().field;
  return {editing.placement().row, editing.placement().column, static_cast<Style>(field.attribute),
          field.is(FieldFlag::auto_skip), WaitMode::blink_cell};
}

/// Answers F2 and a click beside the fields, after which the edit goes on. False for any other key.
bool answered_in_field(const FormEditing& editing, KeyCode key) {
  if (key == KeyCode::f2) {
    const std::string_view help = pool_text(editing.form.help_pool, editing.input().help);
    show_message(help.empty() ? "No help is currently available" : help);
    return true;
  }
  const EditPosition& click = edit_position();
  // A click on an input field, even on this one, is not answered here: it ends the edit, and
  // `target_of_key` finds the field again from the same position.
  if (key != KeyCode::left_button || field_at_position(editing.form, click.entry_row, click.entry_column)) {
    return false;
  }
  ring_bell();
  return true;
}

EditKey edit_until_valid(const FormEditing& editing, std::span<char> text, int start) {
  const EditOptions options = options_of(editing);
  while (true) {
    const EditKey key{edit_line(text, options, start), console().help_requested};
    // These two keys leave without validation, but `edit_line_field` still stores the text if it
    // has changed.
    if (key.code == KeyCode::escape || key.code == KeyCode::f4) return key;
    if (answered_in_field(editing, key.code)) {
      // After a stray click the cursor goes back to where it was, not to the click.
      if (key.code == KeyCode::left_button) start = edit_position().remembered_column - options.column;
    } else if (validate_field_entry(editing.form, editing.input(), as_text(text), Report::on_status_line)) {
      return key;
    }
  }
}

EditKey edit_line_field(const FormEditing& editing, std::span<char> value, int start) {
  const FieldFormat format = format_of(editing.input().field);
  const EditOptions options = options_of(editing);
  const bool start_blank = has(editing.flags, InputFlags::start_blank);
  const std::string stored_text = format_field_value(as_text(value), format);
  std::string text = start_blank ? padded("", format.width) : stored_text;
  put_text(text, options.row, options.column, options.style);
  const EditKey key = edit_until_valid(editing, text, start);
  // The text may show only part of the value, so one that is unchanged is not stored.
  if (start_blank || text != stored_text) {
    parse_field_value(value, plain_entry(editing.input(), text), format);
  }
  // The date is read back from the record, so the screen shows what was stored rather than what
  // was typed.
  if (format.type == FieldType::date) {
    put_text(format_field_value(as_text(value), format), options.row, options.column, options.style);
  }
  return key;
}

EditKey edit_text_block_field(FormEditing& editing, std::span<char> value, int start) {
  const FormOutputField& field = editing.input().field;
  const EditOptions options = options_of(editing);
  // Kept per placement, so a block that is entered again can open where it was scrolled to, until
  // `go_to_failure` clears it.
  int& first_shown = editing.first_shown[editing.current];
  std::string block = whole_value(field, as_text(value));
  while (true) {
    const EditKey key{edit_text_block(block, options, field.width, field.shown_lines(), first_shown, start),
                      console().help_requested};
    // Stores the block in every round, before help or a stray click is answered. The copy stops at
    // the end of `value`, which may be shorter than the block if the record ends early.
    block.copy(value.data(), value.size());
    if (!answered_in_field(editing, key.code)) return key;
    start = offset_in_field(editing, edit_position().text_block_row, edit_position().remembered_column);
  }
}

}  // namespace

bool is_editable(const Form& form, int placement) {
  const FormInputField* input = input_field_at_placement(form, placement);
  return input != nullptr && input->field.is(FieldFlag::editable);
}

EditKey edit_current_field(FormEditing& editing, EditKey previous) {
  aim_entry(editing, previous);
  const FormOutputField& field = editing.input().field;
  const int start = offset_in_field(editing, edit_position().entry_row, edit_position().entry_column);
  const std::span<char> value =
      slice(editing.record, shown_value_offset(editing.form, editing.current), field.value_size());
  return field.is_text_block() ? edit_text_block_field(editing, value, start)
                               : edit_line_field(editing, value, start);
}

}  // namespace sw::forms
