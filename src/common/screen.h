// The text screen: 25 rows of 80 columns, both counted from 1. Nothing here draws outside it.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/flags.h"
#include "common/status.h"
#include "platform/code_page.h"
#include "platform/video.h"

namespace sw::inline common {

using platform::Cell;

inline constexpr int screen_rows = platform::text_rows;
inline constexpr int screen_columns = platform::text_columns;
inline constexpr Cell blank_cell{' ', platform::plain_attribute};

enum class Style : std::uint16_t { normal = 0, bright = 1, highlight = 2, blink = 4, underline = 8 };
constexpr bool is_flag_set(Style) { return true; }

struct Area {
  int top = 1;
  int bottom = screen_rows;
  int left = 1;
  int right = screen_columns;
};

/// True for an area that is not empty and lies wholly on the screen.
constexpr bool on_screen(Area area) {
  return 1 <= area.top && area.top <= area.bottom && area.bottom <= screen_rows && 1 <= area.left &&
         area.left <= area.right && area.right <= screen_columns;
}

struct ConsoleState {
  int cursor_row = 1;
  int cursor_col = 1;
  std::uint8_t text_attribute = platform::plain_attribute;  ///< Of `put_char` and `put_chars`.
  Area window{.bottom = screen_rows - 1};  ///< What `line_feed` and `reverse_line_feed` scroll.
  Cell clear_fill_cell{platform::light_shade,
                       platform::plain_attribute};  ///< What every clear and scroll fills with.
  bool help_requested = false;                      ///< The key just read followed F1.
  bool screen_intact = false;                       ///< Nothing has drawn over the caller's menu screen.
};

ConsoleState& console();

/// The shaded background in the session's colours: `clear_fill_cell` of every interactive program.
Cell background_fill_cell();

/// Clears with another cell for as long as it exists.
class ScopedFill {
 public:
  explicit ScopedFill(Cell cell = blank_cell);
  ScopedFill(const ScopedFill&) = delete;
  ScopedFill& operator=(const ScopedFill&) = delete;
  ~ScopedFill();

 private:
  Cell saved_;
};

/// The text page of the session's display type.
platform::TextPage screen_page();

/// A position outside the screen gives the nearest cell.
Cell& cell_at(int row, int column);

/// Writes a text, up to its first NUL, cut at the edges of the screen.
void put_text(std::string_view text, int row, int column, Style style = Style::normal);
void put_text_in_colours(std::string_view text, int row, int column, int background, int foreground,
                         Style style = Style::normal);

void clear_to_end_of_screen(int row, int column);
inline void clear_screen() { clear_to_end_of_screen(1, 1); }

/// These two draw nothing, and give false, unless all of the area is on the screen.
bool clear_to_eol(int row, int column);
bool clear_area(Area area);

/// False for a window of less than two rows or columns, which is stored all the same.
bool set_scroll_window(Area window);

/// The window scrolls as soon as the cursor reaches its last row, or its first.
void line_feed();
void reverse_line_feed();

void set_cursor(int row, int column);

/// False at the edge of the screen.
bool cursor_left();
bool cursor_right();
bool cursor_up();
bool cursor_down();

void set_text_attribute(Style style);
void put_char(char character);

/// Writes at most 80 characters from the cursor, running on into the next row.
void put_chars(std::string_view text);

void place_hardware_cursor(int row, int column);
void ring_bell();

enum class VideoClass { unknown = -1, text = 0, graphics = 1 };
VideoClass classify_video_mode();

/// Reads two characters and saves the screen under them as a .SCN file. It reports by beeps alone.
Status screen_snapshot();

}  // namespace sw::inline common
