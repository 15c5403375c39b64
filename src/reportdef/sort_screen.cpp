/*
 * Lets the user number the fields that a report is sorted on. The number is not stored: it is the
 * field's place in `sort_fields` plus one, so slot 0 shows as 1. Picking a field asks for a key
 * until the answer is accepted, and gaps in the numbering are closed when the screen ends.
 */
#include <algorithm>
#include <optional>
#include <string>

#include "common/messages.h"
#include "reportdef/screen_parts.h"

namespace sw::reportdef {
namespace {

/// The slot that holds a field, or the first free one for `no_field`.
std::optional<int> slot_of(const ReportWorkArea& area, int field) {
  const auto slot = std::ranges::find(area.sort_fields, field);
  if (slot == area.sort_fields.end()) return std::nullopt;
  return static_cast<int>(slot - area.sort_fields.begin());
}

void mark_field(const ReportWorkArea& area, int field) {
  const std::optional<int> slot = slot_of(area, field);
  put_field_mark(field, slot ? ' ' + std::to_string(*slot + 1) : "  ");
}

void draw_marks(const ReportWorkArea& area) {
  for (int field = 0; field < std::ssize(area.catalogue); ++field) {
    // Each column of 13 fields gets its own heading, at fields 0, 13, 26 and so on.
    if (field % fields_per_column == 0) {
      put_text("Field         Sort", first_field_row - 1,
               first_field_column + field / fields_per_column * field_column_distance);
    }
    mark_field(area, field);
  }
}

void remove_field(ReportWorkArea& area, int field) {
  std::ranges::replace(area.sort_fields, field, no_field);
}

/// Gives what is wrong with the answer; nothing when it has been taken.
std::string_view take_sort_number(ReportWorkArea& area, int field, KeyCode key) {
  if (key == KeyCode::space) remove_field(area, field);
  if (key == KeyCode::space || key == KeyCode::escape) return {};
  const char digit = character_of(key);
  if (digit < '1' || digit > '9') return "Enter a number from 1 to maximum, or [SPACE] to delete";
  int& slot = area.sort_fields[digit - '1'];
  // Tested before the field gives up its old slot, so that a refused number changes nothing.
  // Typing the field's present number is accepted.
  if (slot != no_field && slot != field) return "A sort field already exists with this number";
  remove_field(area, field);
  slot = field;
  return {};
}

Status ask_sort_number(ReportWorkArea& area, int field) {
  // A field that already has a number is let through even when the table is full, so that it can
  // still be deleted.
  if (!slot_of(area, field) && !slot_of(area, no_field)) {
    show_message("You can't sort on any more fields");
    return Status::ok;
  }
  for (std::string_view prompt = "What sort number?"; !prompt.empty();) {
    show_message(prompt);
    // Redrawing the mark also puts the cursor back beside the field, where the answer is expected.
    mark_field(area, field);
    prompt = take_sort_number(area, field, wait_key());
  }
  clear_message();
  mark_field(area, field);
  return Status::ok;
}

}  // namespace

Status pick_sort_fields(ReportScreens& screens) {
  ReportWorkArea& area = screens.area;
  forms::Menu menu = field_menu(area);
  draw_in_work_rows(menu);
  draw_marks(area);
  const Status status = pick_until_complete(screens, menu, "Which sort field?",
                                            [&](int field) { return ask_sort_number(area, field); });
  // Fields numbered 1 and 4 become 1 and 2, in the same order.
  close_gaps(area.sort_fields, [](int field) { return field != no_field; });
  return status;
}

}  // namespace sw::reportdef
