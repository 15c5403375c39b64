/*
 * Decides which placement becomes current after a key has ended an edit. `target_of_key` hands the
 * key to a helper that searches by position, by row or in input order. Inside a scroll region, a
 * move across the edge first tries to scroll, and only then leaves. The result can lie outside the
 * placements, as -1 or `placement_count()`, when no input field is left in that direction, so the
 * caller must test it before use.
 */
#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "forms/form_editing.h"
#include "forms/paint.h"

namespace sw::forms {
namespace {

/// The field on the nearest row above (step -1) or below (1) that suits the remembered column best.
int field_in_next_row(const FormEditing& editing, int step) {
  const Form& form = editing.form;
  int& column = edit_position().remembered_column;
  // The factor `step` makes the count positive in the direction of the move, for up as well as
  // down.
  const auto rows_away = [&](int number) {
    return (form.placements[number].row - editing.placement().row) * step;
  };
  const auto distance = [&](int number) {
    const int to_the_right = form.placements[number].column - column;
    // Nearest row first, then a field that starts at or left of the column, then the closest
    // start. From column 20, a field at 5 gives (1, false, 15) and beats one at 22 with (1, true,
    // 2).
    return std::tuple(rows_away(number), to_the_right > 0, std::abs(to_the_right));
  };
  std::optional<int> best;
  for (int number = editing.current + step; number >= 0 && number < form.placement_count(); number += step) {
    if (!is_editable(form, number) || rows_away(number) <= 0) continue;
    if (!best || distance(number) < distance(*best)) best = number;
  }
  if (!best) return editing.current;
  const int first_column = form.placements[*best].column;
  // Pulls the remembered column into the chosen field, which changes the shared `edit_position`.
  // Column 30 becomes 14 for a field at 5 that is 10 wide.
  column = std::clamp(column, first_column, first_column + field_at_placement(form, *best)->width - 1);
  return *best;
}

int move_vertically(FormEditing& editing, int step) {
  Form& form = editing.form;
  const std::optional<int> region = region_of_placement(form, editing.current);
  if (!region) return field_in_next_row(editing, step);
  const ScrollRegion& area = form.regions[*region];
  if (area.contains(editing.placement().row + step, editing.placement().column)) {
    // Rows of a region hold the same fields, so the one directly above or below is `line_fields`
    // placements away.
    return editing.current + step * area.line_fields;
  }
  // Leaves the region only when it can't scroll further that way. Otherwise the placement stays
  // the same, and the scroll brings another data line under it.
  if (form.region_tops[*region] == (step < 0 ? 0 : area.last_top())) return field_in_next_row(editing, step);
  (step < 0 ? scroll_region_back : scroll_region_forward)(form, *region, as_text(editing.record));
  return editing.current;
}

int move_back(FormEditing& editing) {
  const int target = previous_input(editing.form, editing.current);
  const std::optional<int> region = region_of_placement(editing.form, editing.current);
  // A target of -1 belongs to no region, so it also counts as leaving, and `scroll_region_back`
  // chooses the placement.
  if (!region || region_of_placement(editing.form, target) == region) return target;
  return scroll_region_back(editing.form, *region, as_text(editing.record));
}

int move_on(FormEditing& editing, bool leave_region) {
  Form& form = editing.form;
  const int target = next_input(form, editing.current);
  const std::optional<int> region = region_of_placement(form, editing.current);
  if (!region) return target;
  // Starts the search from the region's last placement, so the remaining fields of the region are
  // skipped.
  if (leave_region) return next_input(form, region_placements(form, *region).end - 1);
  if (region_of_placement(form, target) == region) return target;
  return scroll_region_forward(form, *region, as_text(editing.record));
}

int field_before_region(const FormEditing& editing) {
  const std::optional<int> region = region_of_placement(editing.form, editing.current);
  const int target =
      previous_input(editing.form, region ? region_placements(editing.form, *region).first : editing.current);
  // Unlike `move_back`, this stays on the current field when no input field comes before.
  return target < 0 ? editing.current : target;
}

}  // namespace

// Looks at input fields only, and counts every shown row of a text block as part of it.
std::optional<int> field_at_position(const Form& form, int row, int column) {
  for (int number = next_input(form, -1); number < form.placement_count();
       number = next_input(form, number)) {
    const FormOutputField& field = *field_at_placement(form, number);
    const int line = row - form.placements[number].row;
    const int position = column - form.placements[number].column;
    if (line >= 0 && line < field.shown_lines() && position >= 0 && position < field.width) return number;
  }
  return std::nullopt;
}

int target_of_key(FormEditing& editing, EditKey key) {
  const Form& form = editing.form;
  switch (key.code) {
    case KeyCode::left_button:
      return field_at_position(form, edit_position().entry_row, edit_position().entry_column)
          .value_or(editing.current);
    case KeyCode::shift_tab:
      return move_back(editing);
    case KeyCode::home:
      return key.prefixed ? field_before_region(editing) : editing.current;
    case KeyCode::up:
      return key.prefixed ? next_input(form, -1) : move_vertically(editing, -1);
    case KeyCode::down:
      return key.prefixed ? previous_input(form, form.placement_count()) : move_vertically(editing, 1);
    default:
      // Any other key that ended the edit moves forward; after F1 it also leaves the region.
      return move_on(editing, key.prefixed);
  }
}

}  // namespace sw::forms
