/*
 * Supplies the shared pieces of the report screens: the grid of fields with marks beside them, the
 * loop that takes picks from it, and two ways to edit a text. A screen builds a field menu, draws
 * it, and then runs the loop, which hands each pick to the screen's own action. The loop counts on
 * "Complete" being the last item of the menu.
 */
#include "reportdef/screen_parts.h"

#include <algorithm>
#include <string>

#include "dictionary/errors.h"
#include "forms/form_input.h"
#include "forms/line_editor.h"
#include "forms/paint.h"

namespace sw::reportdef {
namespace {

constexpr int field_width = forms::field_name_size;

// Fields run down a column before starting the next. Field 14 lies at row 11 + 1 = 12 and column
// 24 + 19 = 43.
int row_of(int field) { return first_field_row + field % fields_per_column; }
int column_of(int field) { return first_field_column + field / fields_per_column * field_column_distance; }

// Menu items are placed relative to the menu's origin, so the origin is taken off the screen
// position again.
forms::MenuItem field_item(std::string_view name, int position) {
  return {.text_lines = {std::string(name)},
          .item_width = field_width,
          .help_text = "Pick a field from this list",
          .row_offset = row_of(position) - work_row,
          .column_offset = column_of(position) - work_column};
}

}  // namespace

void clear_work_rows() { clear_area({.top = work_row, .bottom = status_row - 1, .left = work_column}); }

void draw_in_work_rows(const forms::Menu& menu) {
  clear_work_rows();
  draw_menu(menu);
}

forms::Menu field_menu(const ReportWorkArea& area, std::span<const forms::MenuItem> leading_items) {
  forms::Menu menu{.items = {leading_items.begin(), leading_items.end()},
                   .current_item = static_cast<int>(leading_items.size()),
                   .origin_column = work_column,
                   .origin_row = work_row};
  int position = 0;
  for (const auto& field : area.catalogue) menu.items.push_back(field_item(field.name.view(), position++));
  menu.items.push_back(field_item("....Complete....", position));
  return menu;
}

void put_field_mark(int field, std::string_view mark) {
  put_text(mark, row_of(field), column_of(field) + field_width);
  set_cursor(row_of(field), column_of(field) + field_width + 1);
}

Status run_screen_menu(ReportScreens& screens, forms::Menu& menu) {
  if (screens.outer_menu == nullptr) return run_menu(menu, forms::cancellable_menu);
  const forms::MenuChoice choice =
      run_menu_list(std::array{screens.outer_menu, &menu}, forms::cancellable_menu);
  // The outer menu stands first in the list, so an active index of 0 means that the choice was
  // made there.
  screens.outer_menu_chosen = choice.status == Status::ok && choice.active == 0;
  return choice.status;
}

Status pick_until_complete(ReportScreens& screens, forms::Menu& menu, std::string_view prompt,
                           const std::function<Status(int item)>& act) {
  while (true) {
    if (current_message().empty()) show_message(prompt);
    Status status = run_screen_menu(screens, menu);
    // After a choice in the outer menu `current_item` says nothing about this one, so the flag is
    // tested as well.
    const bool complete = screens.outer_menu_chosen || menu.current_item == std::ssize(menu.items) - 1;
    if (status != Status::ok || complete) return status;
    status = act(menu.current_item);
    // Esc inside `act` gives up that one item only, and the loop goes on.
    if (status != Status::ok && status != Status::cancelled) return status;
  }
}

Status edit_in_form(std::string_view form_name, std::string_view prompt, std::span<char> text) {
  forms::FormHandle form;
  if (const Status status = open_form(form_name, form, forms::FormFile::system); status != Status::ok) {
    report_system_error(dictionary::type_form_error, status);
    return status;
  }
  // Editing works on a copy, so that Esc can return before anything reaches the caller's text.
  std::string edited = std::string(as_text(text));
  paint_form(*form, edited);
  show_message(prompt);
  const KeyCode key = run_form_input(*form, edited);
  // F4 leads nowhere from here, and the next form must not start where it was pressed.
  forms::resume_point() = {};
  clear_area(form->header.area());
  if (key == KeyCode::escape) return Status::cancelled;
  std::ranges::copy(edited, text.begin());
  return Status::ok;
}

// Unlike `edit_in_form`, this edits the caller's characters directly, so they may already have
// changed when Esc is pressed.
bool edit_in_line(std::span<char> text, std::string_view prompt, int row, int column) {
  show_message(prompt);
  put_text(as_text(text), row, column, Style::highlight);
  const KeyCode key = forms::edit_line(text, {.row = row, .column = column});
  clear_message();
  return key != KeyCode::escape;
}

}  // namespace sw::reportdef
