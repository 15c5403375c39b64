/*
 * Draws text straight into the display's text page, as cells of a character and an attribute, and
 * keeps the cursor, scroll window and fill cell that the drawing functions share through
 * console(). A Style becomes an attribute by way of the session's colours or, in monochrome, fixed
 * attributes. Positions counted from 1 become cells in cells_from, which clamps them, so a
 * function that must draw nothing off the screen tests its position first.
 */
#include "common/screen.h"

#include <algorithm>

#include "common/state_area.h"
#include "platform/code_page.h"
#include "platform/console.h"
#include "platform/graphics.h"

namespace sw::inline common {
namespace {

using platform::colour_attribute;
using platform::underline_attribute;

std::uint8_t base_attribute(Style style) {
  const StateArea& state = state_area();
  // Highlight is tested before underline, so a style with both comes out highlighted here.
  // put_text tests underline itself first and gives the opposite result.
  if (has(style, Style::highlight)) {
    return state.is_monochrome() ? platform::reverse_attribute
                                 : colour_attribute(state.highlight_background, state.text_foreground);
  }
  if (has(style, Style::underline)) return underline_attribute;
  return state.is_monochrome() ? platform::plain_attribute
                               : colour_attribute(state.text_background, state.text_foreground);
}

std::uint8_t with_effects(std::uint8_t attribute, Style style) {
  return attribute | (has(style, Style::bright) ? platform::bright_bit : 0) |
         (has(style, Style::blink) ? platform::blink_bit : 0);
}

/// The cells from a position to the end of the screen.
std::span<Cell> cells_from(int row, int column) {
  // Row 2, column 5 gives 1 * 80 + 5 - 1 = 84. Clamping keeps the index within 0 to 1999, so the
  // span has at least one cell and cell_at can take its front.
  const int index =
      (std::clamp(row, 1, screen_rows) - 1) * screen_columns + std::clamp(column, 1, screen_columns) - 1;
  return screen_page().subspan(index);
}

void write_cells(std::span<Cell> cells, std::string_view text, std::uint8_t attribute) {
  std::ranges::transform(text.substr(0, cells.size()), cells.begin(), [=](char c) {
    return Cell{c, attribute};
  });
}

void put_clipped(std::string_view text, int row, int column, std::uint8_t attribute) {
  // Without this test cells_from would move the text to the nearest row or column instead of
  // dropping it.
  if (row < 1 || row > screen_rows || column > screen_columns) return;
  // At column -2 the first three characters are dropped and the rest starts at column 1. At column
  // 78 only three cells are left, and longer text is cut there.
  text = slice(until_nul(text), std::max(1 - column, 0));
  column = std::max(column, 1);
  write_cells(cells_from(row, column).first(screen_columns + 1 - column), text, attribute);
}

// Bottom and right are only capped from above, so an area wholly above or left of the screen comes
// out empty and on_screen rejects it.
Area clamped(Area area) {
  return {std::clamp(area.top, 1, screen_rows), std::min(area.bottom, screen_rows),
          std::clamp(area.left, 1, screen_columns), std::min(area.right, screen_columns)};
}

/// Each row of the window takes the cells of the row `step` below it, and the one left over is cleared.
void scroll_window(int step) {
  const Area window = clamped(console().window);
  if (!on_screen(window)) return;
  console().cursor_col = std::clamp(console().cursor_col, window.left, window.right);
  const int last = step > 0 ? window.bottom : window.top;
  // The copy starts at the end whose row is discarded, so each row is read before it is
  // overwritten. With step 1 in rows 1 to 24, rows 1 to 23 take rows 2 to 24, and row 24 is
  // cleared.
  for (int row = step > 0 ? window.top : window.bottom; row != last; row += step) {
    std::copy_n(&cell_at(row + step, window.left), window.right - window.left + 1,
                &cell_at(row, window.left));
  }
  clear_area({last, last, window.left, window.right});
}

bool step_cursor(int rows, int columns) {
  const int row = console().cursor_row + rows;
  const int column = console().cursor_col + columns;
  // Tested before set_cursor, which would clamp the position and hide that the edge was reached.
  if (!on_screen({row, row, column, column})) return false;
  set_cursor(row, column);
  return true;
}

}  // namespace

ConsoleState& console() { return platform::program_state<ConsoleState>(); }

Cell background_fill_cell() {
  const StateArea& state = state_area();
  return state.is_monochrome() ? Cell{platform::medium_shade, platform::plain_attribute}
                               : Cell{platform::light_shade, colour_attribute(state.fill_colour, 0)};
}

// The old cell is saved before the body replaces it, so nested fills restore one another in
// reverse order.
ScopedFill::ScopedFill(Cell cell) : saved_(console().clear_fill_cell) { console().clear_fill_cell = cell; }

ScopedFill::~ScopedFill() { console().clear_fill_cell = saved_; }

platform::TextPage screen_page() {
  // The display code alone picks the segment; `is_monochrome` affects only the attributes.
  const DisplayCode display = state_area().display_code;
  const bool colour = display == DisplayCode::egac || display == DisplayCode::model_6300;
  return platform::text_page(colour ? platform::colour_segment : platform::monochrome_segment);
}

Cell& cell_at(int row, int column) { return cells_from(row, column).front(); }

void put_text(std::string_view text, int row, int column, Style style) {
  const std::uint8_t base = has(style, Style::underline) ? underline_attribute : base_attribute(style);
  put_clipped(text, row, column, with_effects(base, style));
}

void put_text_in_colours(std::string_view text, int row, int column, int background, int foreground,
                         Style style) {
  const std::uint8_t attribute = colour_attribute(background, foreground);
  // A background of the upper half blinks already, and takes no further effect.
  put_clipped(text, row, column,
              (attribute & platform::blink_bit) != 0 ? attribute : with_effects(attribute, style));
}

void clear_to_end_of_screen(int row, int column) {
  // Row 26 or beyond clears nothing, where clamping would have cleared part of row 25. From row
  // 24, column 71, it clears 10 + 80 = 90 cells.
  if (row <= screen_rows) std::ranges::fill(cells_from(row, column), console().clear_fill_cell);
}

bool clear_to_eol(int row, int column) { return clear_area({row, row, column, screen_columns}); }

bool clear_area(Area area) {
  // The whole area is tested before the first cell is written, so a refused area is never partly
  // cleared.
  if (!on_screen(area)) return false;
  for (int row = area.top; row <= area.bottom; ++row) {
    std::fill_n(&cell_at(row, area.left), area.right - area.left + 1, console().clear_fill_cell);
  }
  return true;
}

bool set_scroll_window(Area window) {
  const bool usable = window.top < window.bottom && window.left < window.right;
  console().window = usable ? clamped(window) : window;
  return usable;
}

void line_feed() {
  const Area window = console().window;
  int& row = console().cursor_row;
  // In a window of rows 1 to 24, row 22 moves to 23 without scrolling; row 23 moves to 24 and
  // scrolls at once, as does a cursor already on 24. A cursor above the window stays put, and one
  // below it moves down as far as row 25.
  if (row > window.bottom || (window.top <= row && row < window.bottom)) ++row;
  if (row == window.bottom) scroll_window(1);
  row = std::min(row, screen_rows);
}

void reverse_line_feed() {
  const Area window = console().window;
  int& row = console().cursor_row;
  // The mirror of line_feed: row 2 of a window that starts at row 1 moves to 1 and scrolls down at
  // once. A cursor below the window stays put.
  if (row > 1 && (row < window.top || (window.top < row && row <= window.bottom))) --row;
  if (row == window.top) scroll_window(-1);
}

void set_cursor(int row, int column) {
  console().cursor_row = std::clamp(row, 1, screen_rows);
  console().cursor_col = std::clamp(column, 1, screen_columns);
  place_hardware_cursor(row, column);
}

bool cursor_left() { return step_cursor(0, -1); }
bool cursor_right() { return step_cursor(0, 1); }
bool cursor_up() { return step_cursor(-1, 0); }
bool cursor_down() { return step_cursor(1, 0); }

void set_text_attribute(Style style) {
  // The colours are resolved now, so a later change of the session's colours shows only after
  // another call.
  console().text_attribute = with_effects(base_attribute(style), style);
}

void put_char(char character) {
  cell_at(console().cursor_row, console().cursor_col) = {character, console().text_attribute};
  // At column 80 the cursor cannot advance, so the next character replaces this one.
  cursor_right();
}

void put_chars(std::string_view text) {
  const ConsoleState& state = console();
  text = text.substr(0, screen_columns);
  write_cells(cells_from(state.cursor_row, state.cursor_col), text, state.text_attribute);
  // The stored cursor keeps its row even when the text ran on into the next: five characters from
  // column 78 ask for column 83, which is stored as 80.
  set_cursor(state.cursor_row, state.cursor_col + static_cast<int>(text.size()));
}

void place_hardware_cursor(int row, int column) {
  const DisplayCode display = state_area().display_code;
  const bool block = display == DisplayCode::terminal_3270 || display == DisplayCode::model_6300 ||
                     display == DisplayCode::egac;
  // The platform call counts from 0, the callers from 1.
  platform::set_hardware_cursor(row - 1, column - 1, block);
}

void ring_bell() { platform::sound_speaker(); }

VideoClass classify_video_mode() {
  using namespace platform::video_modes;
  const auto among = [](std::initializer_list<int> modes) {
    return std::ranges::count(modes, platform::video_mode()) > 0;
  };
  // A mode in neither list is reported as unknown, not taken for graphics.
  if (among({grey_text, colour_text, monochrome_text})) return VideoClass::text;
  const bool graphics = among(
      {herc_graphics, cga_graphics, ega_monochrome, ega_colour, terminal_3270_graphics, model_6300_graphics});
  return graphics ? VideoClass::graphics : VideoClass::unknown;
}

}  // namespace sw::inline common
