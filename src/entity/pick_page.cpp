/*
 * Draws one page of a pick list and takes keys and clicks until the user chooses. The page markers
 * are lines like the others, so one line index serves for drawing, moving and clicking, and
 * becomes a row or a page turn only at the end. The input handlers give no value while the choice
 * is open, which keeps the loop in `choose_on_page` waiting. The heading is drawn separately,
 * above the area that a page clears.
 */
#include "entity/pick_page.h"

#include <utility>

#include "common/screen.h"
#include "dictionary/display.h"

namespace sw::entity {
namespace {

using Kind = PageChoice::Kind;

constexpr int heading_row = 4;
constexpr int first_row = 6;
constexpr int left_column = 3;
constexpr std::size_t line_width = 76;
constexpr std::size_t detail_position = 38;

constexpr std::string_view next_page_marker = ".............  +  .";
constexpr std::string_view previous_page_marker = ".............  -  .";

/// A page as it stands on the screen, markers included.
struct ShownPage {
  const PickPage& page;
  std::vector<std::string> lines;
  int current = 0;

  [[nodiscard]] int count() const { return static_cast<int>(lines.size()); }
};

/// Dots lead from the name to the second column: a full row of them on every other line.
void add_line(std::vector<std::string>& lines, std::string_view start, std::string_view detail = {}) {
  // A name beside a detail is cut to 38 characters, its leading blank included, so that the
  // details begin in the same column. A line without a detail, such as a marker, is not cut here.
  std::string line(trimmed(blank_controls(detail.empty() ? start : start.substr(0, detail_position))));
  while (line.size() < detail_position) line += line.size() % 2 != 0 || lines.size() % 2 != 0 ? '.' : ' ';
  lines.push_back(padded(line + blank_controls(detail), line_width));
}

std::vector<std::string> lines_of(const PickPage& page) {
  std::vector<std::string> lines;
  if (page.has_previous) add_line(lines, previous_page_marker);
  for (const PickRow& row : page.rows) add_line(lines, ' ' + row.name, row.detail);
  if (page.has_next) add_line(lines, next_page_marker);
  return lines;
}

void draw_line(const ShownPage& shown, int line) {
  put_text(shown.lines[line], first_row + line, left_column,
           line == shown.current ? Style::normal : Style::highlight);
}

void move_to(ShownPage& shown, int line) {
  // Moving wraps around: with 18 lines, -1 becomes 17 and 18 becomes 0. The page must have a line,
  // or this would divide by zero. `current` changes first, so that the line left behind is redrawn
  // as an ordinary one.
  const int left = std::exchange(shown.current, (line + shown.count()) % shown.count());
  draw_line(shown, left);
  draw_line(shown, shown.current);
  set_cursor(first_row + shown.current, left_column - 1);
}

PageChoice choose_current(const ShownPage& shown) {
  const int row = shown.current - (shown.page.has_previous ? 1 : 0);
  if (row < 0) return {Kind::previous_page};
  if (row == std::ssize(shown.page.rows)) return {Kind::next_page};
  return {Kind::row, static_cast<std::size_t>(row)};
}

std::optional<PageChoice> choose_by_click(ShownPage& shown, int screen_row) {
  const int line = screen_row - first_row;
  if (line < 0 || line >= shown.count()) return std::nullopt;
  // The clicked line becomes the current one, and the click then counts as Enter on it.
  move_to(shown, line);
  return choose_current(shown);
}

std::optional<PageChoice> turn_page(const PickPage& page, KeyCode key) {
  if (key == KeyCode::page_down || key == key_of('+')) {
    if (page.has_next) return PageChoice{Kind::next_page};
    show_message(Message::last_page);
  } else if (key == KeyCode::page_up || key == key_of('-')) {
    if (page.has_previous) return PageChoice{Kind::previous_page};
    show_message("You cannot page up from the first page");
  } else {
    show_message(Message::invalid_pick_key);
  }
  // A refused turn or an unknown key leaves only its message, and the page goes on waiting.
  return std::nullopt;
}

std::optional<PageChoice> apply_input(ShownPage& shown, Input input) {
  using enum KeyCode;
  switch (button_as_key(input.key)) {
    case up:
    case left:
    case shift_tab:
      move_to(shown, shown.current - 1);
      return std::nullopt;
    case down:
    case right:
    case tab:
    case space:
      move_to(shown, shown.current + 1);
      return std::nullopt;
    case left_button:
      return choose_by_click(shown, input.row);
    case enter:
    case f3:
      return choose_current(shown);
    case escape:
      return PageChoice{Kind::cancel};
    default:
      // Gets the key as it came in, not as `button_as_key` gave it. Keys not handled above end
      // here in a page turn or a message.
      return turn_page(shown.page, input.key);
  }
}

}  // namespace

void show_pick_heading(const dictionary::EntityTypeDescriptor& type, const dictionary::ListColumn& column) {
  console().screen_intact = false;
  clear_screen();
  dictionary::show_title_line(type.long_name);
  for (const int row : {heading_row, heading_row + 1}) {
    put_text(padded("", line_width), row, left_column, Style::highlight);
  }
  put_text(" Entity name ", heading_row, left_column + 1);
  if (column.width > 0) {
    // The title stands over the details, which `add_line` starts 38 characters into the line.
    put_text(' ' + std::string(trimmed(column.title)) + ' ', heading_row, left_column + detail_position);
  }
}

PageChoice choose_on_page(const PickPage& page) {
  ShownPage shown{page, lines_of(page)};
  clear_to_end_of_screen(first_row, 1);
  for (int line = 0; line < shown.count(); ++line) draw_line(shown, line);
  // Starts on the next-page marker when there is one, so that Enter alone walks through the list.
  // Otherwise it starts on the top line, which is the previous-page marker when the list has
  // earlier pages.
  move_to(shown, page.has_next ? shown.count() - 1 : 0);
  // What the list has said stays while the user moves, until a row, a page or the cancel is chosen.
  std::optional<PageChoice> choice;
  while (!choice) choice = apply_input(shown, wait_input(WaitMode::pointer));
  clear_message();
  return *choice;
}

}  // namespace sw::entity
