/*
 * Draws the logo from text records, one shape to a record, and waits for a key. draw_logo first
 * settles the display's state, on which the screen size and the drawing calls depend, then holds a
 * GraphicsScreen whose lifetime is the time spent in graphics mode. A record is a letter followed
 * by fields with blanks between them, and the letter picks the function that reads and draws it.
 */
#include "startup/logo.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "common/keys.h"
#include "common/state_area.h"
#include "session/environment.h"
#include "startup/graphics_driver.h"

namespace sw::startup {
namespace {

constexpr std::string_view notice = "  Press any key to continue  ";
constexpr int largest_scale = 255;

struct ScreenSize {
  int width = 720;
  int height = 350;
};

ScreenSize screen_size(DisplayCode display) {
  switch (display) {
    case DisplayCode::model_6300:
      return {640, 400};
    case DisplayCode::egam:
    case DisplayCode::egac:
      return {640, 350};
    case DisplayCode::wang:
    case DisplayCode::tandem:
      return {800, 300};
    case DisplayCode::ti:
      return {720, 300};
    default:
      return {};
  }
}

/// Keeps the display in its graphics mode for as long as it exists.
class GraphicsScreen {
 public:
  explicit GraphicsScreen(DisplayCode display) {
    if (display == DisplayCode::wang || display == DisplayCode::ti) select_own_font(driver);
    set_graphics(driver, true);
    if (display == DisplayCode::herc) {
      // set_graphics ignores a request for the state it is in, so entering the mode a second time
      // takes a switch to text in between.
      set_graphics(driver, false);
      set_graphics(driver, true);
    }
    clear_graphics(driver, 0);
    // Lines and characters now turn pixels off on a monochrome display. On the cleared screen they
    // show only where a box has turned pixels on.
    driver.raster_operation = RasterOperation::clear;
  }
  // A copy's destructor would put the display back into text mode while the original was still
  // drawing.
  GraphicsScreen(const GraphicsScreen&) = delete;
  GraphicsScreen& operator=(const GraphicsScreen&) = delete;
  ~GraphicsScreen() {
    clear_graphics(driver, 0);
    set_graphics(driver, false);
    if (!state_area().is_monochrome()) session::disable_blink();
  }

  GraphicsDriver driver;
};

/// A field that is missing or no number reads as 0, and so do all after it.
int read_number(std::istream& fields) {
  // A number beyond 16 bits also fails the stream: 40000 reads as 32767, and the fields after it
  // as 0.
  std::int16_t number = 0;
  fields >> number;
  return number;
}

// Braces make the calls run from left to right, so x is read before y.
Point read_point(std::istream& fields) { return {read_number(fields), read_number(fields)}; }

void draw_line_record(const GraphicsDriver& driver, std::istream& fields) {
  const Point from = read_point(fields);
  const Point to = read_point(fields);
  draw_line(driver, from, to, read_number(fields));
}

void draw_box_record(const GraphicsDriver& driver, std::istream& fields, ScreenSize screen) {
  const Point corner = read_point(fields);
  const int width = std::min(read_number(fields), screen.width);
  const int height = std::min(read_number(fields), screen.height);
  Pattern pattern{};
  for (std::uint8_t& byte : pattern) byte = read_number(fields >> std::hex);
  // `std::hex` stays in force until it is taken back; otherwise a colour written as 10 would read
  // as 16.
  const int colour = read_number(fields >> std::dec);
  // On a colour display a black box is solid, whatever its pattern.
  if (colour == 0 && !state_area().is_monochrome()) pattern.fill(UINT8_MAX);
  draw_patterned_box(driver, {corner.x, corner.y, width, height}, pattern, colour);
}

void draw_text_record(GraphicsDriver driver, std::istream& fields) {
  Point corner = read_point(fields);
  // A missing scale reads as 0 and is raised to 1. The driver is a copy, so the scales don't carry
  // over to the next record.
  driver.vertical_scale = std::clamp(read_number(fields), 1, largest_scale);
  driver.horizontal_scale = std::clamp(read_number(fields), 1, largest_scale);
  std::string word;
  fields >> word;
  const int colour = read_number(fields);
  for (const char character : word) {
    draw_character(driver, corner, character, colour);
    corner.x += driver.horizontal_scale * character_cell_width;
  }
}

void draw_record(const GraphicsDriver& driver, std::string_view record, ScreenSize screen) {
  // Needs a record of at least one character, which draw_logo ensures by stopping at the first
  // empty one. Letters other than these three draw nothing.
  std::istringstream fields{std::string(record.substr(1))};
  if (record.front() == 'L') draw_line_record(driver, fields);
  if (record.front() == 'P') draw_box_record(driver, fields, screen);
  if (record.front() == 'T') draw_text_record(driver, fields);
}

}  // namespace

void draw_logo(std::span<const session::LogoRecord> records) {
  StateArea& state = state_area();
  state.monochrome = state.display_code == DisplayCode::egac ? 0 : 1;
  // The monochrome flag is set while the code is still `egax`, so such a display counts as
  // monochrome although it shares the mode and size of `egac` from here on.
  if (state.display_code == DisplayCode::egax) state.display_code = DisplayCode::egac;

  const ScreenSize size = screen_size(state.display_code);
  const GraphicsScreen screen(state.display_code);
  for (const session::LogoRecord& record : records) {
    const std::string_view text = until_nul(record.view());
    if (text.empty()) break;
    draw_record(screen.driver, text, size);
  }
  // On a screen of 720 by 350 the 29 characters start at column 30 of 90, in row 34 of 35.
  const int column = (size.width / character_cell_width - static_cast<int>(notice.size())) / 2;
  draw_text_line(screen.driver, size.height / text_line_height - 1, column, notice);
  wait_key();
}

}  // namespace sw::startup
