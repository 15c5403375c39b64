/*
 * Lets the user lay out the print columns of a report from one menu that holds actions first and
 * the catalogue's fields after them. Picking a field adds a column; the other actions set the
 * title, change or delete a column, or scroll the preview. Changes go straight into the work area,
 * and the preview is redrawn after them. The used columns must stay together at the front of the
 * table, because their count serves as the position of the first empty one.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/messages.h"
#include "common/printing/printer_setup.h"
#include "reportdef/screen_parts.h"

namespace sw::reportdef {
namespace {

constexpr int widest_column = 80;
constexpr int scroll_step = 30;
constexpr int entry_row = work_row + 1;
constexpr std::string_view too_wide_text = "Columns are too wide in total";

/// The items of the menu, which the fields follow.
enum class Action { title, header, width, remove, left, right, count, total, no_summary, first_field };

// The order must be that of `Action`, since `act` casts the number of the picked item to it. A new
// item needs its enumerator in the same place, before `first_field`.
std::vector<forms::MenuItem> action_items() {
  const struct {
    const char* text;
    char hot_key;
    const char* help = "";
  } actions[] = {
      {" Title", 'T', "Enter the title that will print on each page"},
      {" Header", 'H'},
      {" Width", 'W'},
      {" Delete", 'D'},
      {" <--", '<', "Scroll leftward on the header"},
      {"--> ", '>', "Scroll rightward on the header"},
      {" Count", 'C', "Count the non-blank entries in a field"},
      {" Total", 'O', "Sum a field"},
      {"No Cnt/Tot", 'N', "Delete Count or Total"},
  };
  std::vector<forms::MenuItem> items;
  // The actions begin on the row where the fields begin, one to a row.
  for (int row = first_field_row - work_row; const auto& action : actions) {
    items.push_back({.text_lines = {action.text},
                     .item_width = 10,
                     .hot_key = action.hot_key,
                     .help_text = action.help,
                     .row_offset = row++});
  }
  return items;
}

// Wide enough for both the name and the value, up to the limit. A name of 12 characters over a
// value of 6 gives 12, and a value of 200 gives 80.
int natural_width(const forms::FieldDescriptor& field) {
  return std::min(std::max(static_cast<int>(field.name.trimmed().size()), field.display_width),
                  widest_column);
}

int used_columns(const ColumnTable& columns) {
  return static_cast<int>(std::ranges::count_if(columns, &PrintColumn::used));
}

enum class Place { column, column_or_end };

/// The end of the line counts as the first empty column.
std::optional<int> pick_place(const ReportScreens& screens, Place offered) {
  forms::Menu menu = column_header_menu(screens);
  if (offered == Place::column_or_end) {
    // The last item of the header menu stands for the end of the line and becomes selectable just
    // for adding, with the cursor starting there.
    menu.items.back().item_flags = forms::ItemFlags::selectable;
    menu.current_item = max_print_columns;
  }
  draw_menu(menu);
  show_message("Where among column headers?");
  if (run_menu(menu, forms::cancellable_menu) != Status::ok) return std::nullopt;
  // With three columns in use, picking the end gives 3, the first empty slot, so that no gap
  // arises.
  return std::min(menu.current_item, used_columns(screens.area.columns));
}

void add_column(ReportScreens& screens, int field) {
  ColumnTable& columns = screens.area.columns;
  const forms::FieldDescriptor& descriptor = screens.area.catalogue[field];
  const int width = natural_width(descriptor);
  // The last slot must be empty, as the shift below pushes its content out of the table.
  if (columns.back().used()) return show_message("Can't add any more columns");
  // The extra 1 is the space that a further column takes besides its own width.
  if (column_line_width(columns) + width + 1 > printing::wide_width) return show_message(too_wide_text);
  // The first column goes to 0 without a question, as there are no headers to choose among.
  const std::optional<int> place = columns.front().used() ? pick_place(screens, Place::column_or_end) : 0;
  if (!place) return;
  // With three columns and place 1, columns 1 and 2 move to 2 and 3, and slot 1 is then
  // overwritten.
  std::shift_right(columns.begin() + *place, columns.end(), 1);
  columns[*place] = {.field = field, .header = descriptor.name, .width = width};
}

/// The label stands at the left of the work rows, and the text after it.
bool edit_labelled(std::string_view label, std::span<char> text, std::string_view prompt) {
  put_text(label, entry_row, work_column);
  const bool taken = edit_in_line(text, prompt, entry_row, work_column + static_cast<int>(label.size()));
  // The row is cleared whether the text was taken or cancelled.
  clear_to_eol(entry_row, work_column);
  return taken;
}

void edit_header(PrintColumn& column) {
  // The edit works on a copy, so a cancelled one leaves the header as it was.
  auto header = column.header;
  if (edit_labelled("Header: ", header.chars, "Enter header")) column.header = header;
}

void edit_width(const ReportWorkArea& area, PrintColumn& column) {
  FixedText<2> digits("");
  const std::string label = format_text("Width (now %2d): ", std::min(column.width, widest_column));
  if (!edit_labelled(label, digits.chars, "Enter width in characters")) return;
  // Blank or unreadable input becomes 0, which the range check refuses. Two digits allow up to 99,
  // so that check is also needed for 81 and above.
  const auto width = static_cast<int>(parse_unsigned(skip_blanks(digits.trimmed())).value_or(0));
  if (width < 1 || width > widest_column) return show_message("Column is too wide or narrow");
  // The old width is taken out before the new one is added: a line of 120 whose column goes from
  // 10 to 25 is measured as 135.
  if (column_line_width(area.columns) - column.width + width > printing::wide_width) {
    return show_message(too_wide_text);
  }
  column.width = width;
  // This is just a warning, and the narrower width stays in force.
  if (width < area.catalogue[column.field].display_width) show_message("Column truncated");
}

void edit_column(ReportScreens& screens, Action action) {
  ColumnTable& columns = screens.area.columns;
  if (!columns.front().used()) return show_message("No columns are currently defined");
  const std::optional<int> place = pick_place(screens, Place::column);
  if (!place) return;
  PrintColumn& column = columns[*place];
  switch (action) {
    case Action::header:
      edit_header(column);
      break;
    case Action::width:
      edit_width(screens.area, column);
      break;
    case Action::remove:
      // Leaves an empty slot in the middle, which `close_gaps` removes below.
      column = {};
      break;
    case Action::count:
      column.summary = Summary::count;
      break;
    case Action::total:
      column.summary = Summary::total;
      break;
    default:
      column.summary = Summary::none;
  }
  // Columns may move here, so `column` must not be used after this call.
  close_gaps(columns, &PrintColumn::used);
}

Status act(ReportScreens& screens, int item) {
  const auto action = static_cast<Action>(item);
  // The title has its own screen and status, so it returns without drawing the preview here.
  if (action == Action::title) return edit_report_title(screens);
  if (action >= Action::first_field) {
    // The nine actions take items 0 to 8, so item 11 is field 2 of the catalogue.
    add_column(screens, item - number_of(Action::first_field));
  } else if (action == Action::left || action == Action::right) {
    // The scroll is 0 or negative. Going right from 0 gives -30 if the limit allows it, and going
    // left from -20 gives 10, which is clamped to 0.
    const int scroll = screens.preview_scroll + (action == Action::left ? scroll_step : -scroll_step);
    screens.preview_scroll = std::clamp(scroll, leftmost_preview_scroll, 0);
  } else {
    edit_column(screens, action);
  }
  show_report_preview(screens);
  return Status::ok;
}

}  // namespace

Status edit_print_columns(ReportScreens& screens) {
  ReportWorkArea& area = screens.area;
  // A column whose field the domain has lost can't be picked, and in first place it would stop every run.
  close_gaps(area.columns, &PrintColumn::used);
  forms::Menu menu = field_menu(area, action_items());
  draw_in_work_rows(menu);
  for (int field = 0; field < std::ssize(area.catalogue); ++field) {
    // Shows beside each field the width that a new column for it would get.
    put_field_mark(field, format_text("%2d", natural_width(area.catalogue[field])));
  }
  return pick_until_complete(screens, menu, "Pick action or print field and pick 'Complete' when finished",
                             [&](int item) { return act(screens, item); });
}

}  // namespace sw::reportdef
