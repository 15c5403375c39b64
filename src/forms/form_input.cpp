/*
 * Runs the key loop of a painted form and leads the user along its chain. Each round edits the
 * current field, or passes over it, and acts on the key that results; an empty `Ending` means
 * another round. Moving on to the next form nests a complete new loop inside the present one, and
 * `shift_tab` coming out of it resumes the form before. Forms without editable fields have a loop
 * of their own that only browses. One `ResumePoint`, shared by the whole program, carries the
 * place of an F4 from one input to the next.
 */
#include "forms/form_input.h"

#include <utility>

#include "common/messages.h"
#include "forms/form_editing.h"
#include "forms/paint.h"
#include "platform/program.h"

namespace sw::forms {
namespace {

/// The key with which the input ends; none while it goes on.
using Ending = std::optional<KeyCode>;

bool is_named(const Form& form, std::string_view start) {
  return form.header.form_name.view().starts_with(start);
}

/// The screen designer's own dialogs.
bool is_designer_form(const Form& form) {
  return is_named(form, "FUTIL.EDIT") || is_named(form, "FUTIL.TXTBLK") || is_named(form, "RMF.FLDDEF");
}

bool has_editable_field(const Form& form) {
  for (int number = 0; number < form.placement_count(); ++number) {
    if (is_editable(form, number)) return true;
  }
  return false;
}

// Rewinds to the head first, so forms before this one count as well.
bool chain_has_editable_field(const Form& form) {
  const Form* part = &form;
  while (part->previous_form != nullptr) part = part->previous_form;
  while (part != nullptr && !has_editable_field(*part)) part = part->next_form.get();
  return part != nullptr;
}

Ending confirm_cancel() {
  if (!answers_yes(Message::confirm_discard)) return std::nullopt;
  show_message(Message::changes_discarded);
  return KeyCode::escape;
}

/// None when the user comes back, to this form painted afresh.
Ending visit_next_form(Form& form, std::span<char> record, InputFlags flags) {
  // Callers check that there is a next form, since it is dereferenced below.
  if (has(flags, InputFlags::caller_pages)) return KeyCode::page_down;
  const KeyCode key = enter_next_form(*form.next_form, slice(record, form.record_length), flags);
  // Any other key ends this form too, so an `f3` on the third form unwinds through the second and
  // the first.
  if (key != KeyCode::shift_tab) return key;
  edit_position().text_block_row = 0;
  paint_form(form, record);
  return std::nullopt;
}

Ending page_on(FormEditing& editing) {
  editing.first_shown.clear();
  return visit_next_form(editing.form, editing.record, editing.flags);
}

// Takes a placement, -1 for before the first field, or the placement count for after the last.
// Where no form lies in that direction, the current field stays.
Ending go_to(FormEditing& editing, int target) {
  if (target >= 0 && target < editing.form.placement_count()) {
    editing.current = target;
    return std::nullopt;
  }
  // Turns the direction round at either end. If the last field can't be edited and no form
  // follows, `passing_key` gives `shift_tab` in the next round and walks back to one that can;
  // otherwise the loop would press `enter` there forever.
  editing.going_back = target >= 0;
  if (target < 0) return editing.form.entered_as_next ? Ending(KeyCode::shift_tab) : std::nullopt;
  return editing.form.next_form ? page_on(editing) : std::nullopt;
}

Ending pick(const FormEditing& editing) {
  const Form& form = editing.form;
  const std::string_view name = editing.input().field.field_name.view();
  // The designer's forms leave the resume point untouched.
  if (is_designer_form(form)) return name.starts_with("related_de") ? Ending(KeyCode::f4) : std::nullopt;
  ResumePoint& point = resume_point();
  point.resume_field_name = name;
  point.resume_placement = editing.current;
  if (const std::optional<int> region = region_of_placement(form, editing.current)) {
    point.pick_region_top = form.region_tops[*region];
    point.pick_line_offset = point.pick_region_top * form.regions[*region].line_bytes;
  }
  return KeyCode::f4;
}

Ending turn_page(FormEditing& editing, KeyCode key) {
  if (has(editing.flags, InputFlags::caller_pages)) return key;
  // On a form that wasn't entered from a previous one this does nothing.
  if (key == KeyCode::page_up) return go_to(editing, -1);
  if (!editing.form.next_form) return std::nullopt;
  // The user who comes back from the next form starts at the first input field again.
  editing.current = next_input(editing.form, -1);
  return page_on(editing);
}

bool moves_between_fields(KeyCode key) {
  // The first test takes in a whole range, so it depends on the numeric order of the key codes.
  return key <= KeyCode::rubout || key == KeyCode::shift_tab || key == KeyCode::home || key == KeyCode::up ||
         key == KeyCode::down;
}

Ending act_on_key(FormEditing& editing, EditKey key) {
  // Set before the switch, because `go_to` may reverse it at an end of the form.
  editing.going_back = key.code == KeyCode::shift_tab;
  switch (key.code) {
    case KeyCode::escape:
      return is_designer_form(editing.form) || is_named(editing.form, "FUTIL.SCROLL2") ? key.code
                                                                                       : confirm_cancel();
    case KeyCode::f3:
      return run_check_pass(editing);
    case KeyCode::f4:
      return pick(editing);
    case KeyCode::page_up:
    case KeyCode::page_down:
      return turn_page(editing, key.code);
    case KeyCode::insert:
    case KeyCode::del:
      // Without the prefix these keys change no lines, and they never end the input here.
      if (key.prefixed) (key.code == KeyCode::insert ? insert_region_line : delete_region_line)(editing);
      return std::nullopt;
    default:
      if (has(editing.flags, InputFlags::return_other_keys) && !moves_between_fields(key.code)) {
        return key.code;
      }
      return go_to(editing, target_of_key(editing, key));
  }
}

/// What stands for the key at a field that can't be edited.
EditKey passing_key(const FormEditing& editing) {
  if (has(editing.flags, InputFlags::return_other_keys)) return {input_failed};
  return {editing.going_back ? KeyCode::shift_tab : KeyCode::enter};
}

// Both values are taken out as they are read, so they serve one input only. With `caller_pages`
// the first input placement at or after the stored one is chosen: 7 among inputs 3, 6 and 9 gives
// 9. Otherwise the first field of the stored name is, and without a match the first input.
int take_resume_point(const Form& form, InputFlags flags) {
  const std::optional<std::string> name = std::exchange(resume_point().resume_field_name, std::nullopt);
  const int placement = std::exchange(resume_point().resume_placement, 0);
  const int first = next_input(form, -1);
  for (int number = first; number < form.placement_count(); number = next_input(form, number)) {
    const std::string_view field_name = field_at_placement(form, number)->field_name.trimmed();
    if (has(flags, InputFlags::caller_pages) ? number >= placement : name && trimmed(*name) == field_name) {
      return number;
    }
  }
  return first;
}

/// Waits for one key other than those that scroll, on a form with nothing to edit.
Ending act_without_fields(Form& form, std::span<char> record, int& region) {
  switch (button_as_key(browse_regions(form, as_text(record), region))) {
    case KeyCode::escape:
      // Asks only if some form of the chain could have been typed into.
      return chain_has_editable_field(form) ? confirm_cancel() : KeyCode::escape;

    case KeyCode::f3:
      return KeyCode::f3;
    case KeyCode::page_up:
      return form.entered_as_next ? Ending(KeyCode::shift_tab) : std::nullopt;
    case KeyCode::page_down:
      return form.next_form ? Ending(KeyCode::page_down) : std::nullopt;
    default:
      return std::nullopt;
  }
}

// The outer loop runs again when the user comes back from the next form, which shows the message
// and resets the regions anew.
KeyCode run_without_fields(Form& form, std::span<char> record, InputFlags flags) {
  while (true) {
    show_message("There are no input fields on this screen");
    for (int region = 0; !has(flags, InputFlags::keep_region_tops) && region < std::ssize(form.regions);
         ++region) {
      form.region_tops[region] = 0;
      paint_region(form, region, as_text(record));
    }
    Ending ending;
    // `region` lives across keys, so browsing goes on from the region it last left there.
    for (int region = 0; !ending;) ending = act_without_fields(form, record, region);
    clear_message();
    // A `page_down` gets here only when a next form exists; it comes back as an ending only from
    // `visit_next_form`.
    if (ending == KeyCode::page_down) ending = visit_next_form(form, record, flags);
    if (ending) return *ending;
  }
}

}  // namespace

ResumePoint& resume_point() { return platform::program_state<ResumePoint>(); }

KeyCode run_form_input(Form& form, std::span<char> record, InputFlags flags) {
  edit_position().text_block_row = 0;
  // Must come before the loop, which relies on at least one editable field to stop at.
  if (!has_editable_field(form)) return run_without_fields(form, record, flags);
  FormEditing editing{form, record, flags, take_resume_point(form, flags)};
  EditKey key;
  while (true) {
    // The last key goes into the edit, which takes from it the side on which the cursor enters the
    // field.
    key = is_editable(form, editing.current) ? edit_current_field(editing, key) : passing_key(editing);
    // Done before the key is acted on, so a message that the action shows isn't wiped at once.
    if (!current_message().empty()) clear_message();
    if (const Ending ending = act_on_key(editing, key)) return *ending;
  }
}

KeyCode enter_next_form(Form& form, std::span<char> record, InputFlags flags) {
  clear_message();
  // Without this mark, neither loop would let the user go back to the previous form.
  form.entered_as_next = true;
  // Starting blank and keeping the tops have the same numbers in both sets of flags.
  paint_form(form, record, static_cast<Paint>(flags) | Paint::all);
  return run_form_input(form, record, flags);
}

std::optional<int> region_line_offset(int row, int column, const Form& form) {
  const std::optional<int> region = region_at(row, column, form);
  if (!region) return std::nullopt;
  const ScrollRegion& area = form.regions[*region];
  return area.line_bytes * (row - area.first_row) + resume_point().pick_line_offset;
}

}  // namespace sw::forms
