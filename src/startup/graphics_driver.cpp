/*
 * Draws lines, boxes and characters by writing bytes into graphics memory. Lines and characters
 * come down to single pixels in set_pixel, while boxes go through visit_box in steps of a whole
 * byte. Both ways split on the state area's monochrome flag: a colour display gets its colour
 * through the EGA's registers, a monochrome one gets plain bits. The driver's layout turns
 * coordinates into addresses, so set_graphics must have filled it before anything is drawn.
 */
#include "startup/graphics_driver.h"

#include <algorithm>
#include <cstdlib>

#include "common/state_area.h"
#include "common/status.h"

namespace sw::startup {
namespace {

using platform::EgaRegister;
using platform::FarAddress;

constexpr int graphics_memory_size = 0x8000;
// Read from the lowest bit up, one bit for each step, so a dashed line opens with a gap of four
// pixels and then shows four.
constexpr std::uint32_t dash_pattern = 0xF0F0F0F0;
constexpr std::uint8_t all_bits = 0xFF;
constexpr std::uint8_t all_planes = 0x0F;

bool draws_in_colour() { return !state_area().is_monochrome(); }

void write_ega(EgaRegister target, std::uint8_t value) {
  platform::write_port(platform::VideoPort::ega_select, number_of(target));
  platform::write_port(platform::VideoPort::ega_data, value);
}

/// Gives the masked pixels of a byte the colour, and leaves the controller as it is after a change of mode.
void write_in_colour(FarAddress address, std::uint8_t mask, int colour) {
  write_ega(EgaRegister::mode, 0);
  write_ega(EgaRegister::function_select, 0);
  write_ega(EgaRegister::set_reset, colour);
  write_ega(EgaRegister::enable_set_reset, all_planes);
  write_ega(EgaRegister::bit_mask, mask);
  // The read fills the EGA's latches, which supply the pixels outside the mask. The value written
  // back doesn't matter, since set/reset supplies all four planes.
  platform::write_video_byte(address, platform::read_video_byte(address));
  write_ega(EgaRegister::bit_mask, all_bits);
  write_ega(EgaRegister::enable_set_reset, 0);
  write_ega(EgaRegister::set_reset, 0);
}

std::uint8_t combine(RasterOperation operation, std::uint8_t byte, std::uint8_t mask) {
  if (operation == RasterOperation::clear) return byte & ~mask;
  return operation == RasterOperation::invert ? byte ^ mask : byte | mask;
}

/// Calls `visit` for the points of a box that lie on the screen, every `x_step` pixels of each row.
template <class Visit>
void visit_box(const platform::PixelLayout& layout, Box box, int x_step, Visit visit) {
  const int right = std::min(box.x + box.width, layout.width());
  const int bottom = std::min(box.y + box.height, layout.height);
  for (int y = std::max(box.y, 0); y < bottom; ++y) {
    for (int x = std::max(box.x, 0); x < right; x += x_step) visit(Point{x, y});
  }
}

/// The two kinds of display round a slanted line differently.
bool takes_minor_step(int& error, int major, int minor) {
  if (draws_in_colour()) {
    const bool step = error >= 0;
    error += 2 * (step ? minor - major : minor);
    return step;
  }
  error += minor;
  if (error <= major) return false;
  error -= major;
  return true;
}

bool runs_backwards(Point from, Point to) {
  if (from.x == to.x) return to.y < from.y;
  // A slanted line is turned round only in colour. On a monochrome display it starts where the
  // caller said, and as the rounding depends on the start, swapping the ends can change its
  // pixels.
  return to.x < from.x && (from.y == to.y || draws_in_colour());
}

}  // namespace

void clear_graphics(const GraphicsDriver& driver, std::uint8_t byte) {
  for (std::uint16_t offset = 0; offset < graphics_memory_size; ++offset) {
    platform::write_video_byte({driver.layout.segment, offset}, byte);
  }
}

void select_own_font(GraphicsDriver& driver) {
  driver.own_font = true;
  driver.horizontal_scale = driver.vertical_scale = 1;
}

void set_pixel(const GraphicsDriver& driver, Point pixel, int colour) {
  if (pixel.x < 0 || pixel.x >= driver.layout.width() || pixel.y < 0 || pixel.y >= driver.layout.height) {
    return;
  }
  const FarAddress address = driver.layout.address_of(pixel.x, pixel.y);
  // The leftmost pixel is the highest bit: x = 10 gives 0x20.
  const std::uint8_t mask = 0x80 >> pixel.x % 8;
  if (draws_in_colour()) return write_in_colour(address, mask, colour);
  const std::uint8_t byte = platform::read_video_byte(address);
  platform::write_video_byte(address, combine(driver.raster_operation, byte, mask));
}

void draw_line(const GraphicsDriver& driver, Point from, Point to, int colour, LineStyle style) {
  if (runs_backwards(from, to)) std::swap(from, to);
  const int across = std::abs(to.x - from.x);
  const int down = std::abs(to.y - from.y);
  // These are references to `across` and `down`, so both must stay named variables; with the abs()
  // calls passed straight in, they would dangle.
  const auto [minor, major] = std::minmax(across, down);
  int error = draws_in_colour() ? 2 * minor - major : major / 2;
  Point pixel = from;
  for (int step = 0; step <= major; ++step) {
    if (style == LineStyle::solid || (dash_pattern >> step % 32 & 1) != 0) set_pixel(driver, pixel, colour);
    const bool diagonal = takes_minor_step(error, major, minor);
    // The longer direction moves at every step, the shorter only on a diagonal one. A vertical
    // line gets no diagonal step, so the -1 chosen for equal x isn't applied.
    if (diagonal || across >= down) pixel.x += to.x > from.x ? 1 : -1;
    if (diagonal || across < down) pixel.y += to.y > from.y ? 1 : -1;
  }
}

void draw_patterned_box(const GraphicsDriver& driver, Box box, Pattern pattern, int colour) {
  // Cuts the left edge and the width down to multiples of 8: x 13 and width 20 become 8 and 16. A
  // box narrower than 8 draws nothing.
  const Box whole_bytes{box.x / 8 * 8, box.y, box.width / 8 * 8, box.height};
  visit_box(driver.layout, whole_bytes, 8, [&](Point point) {
    const std::uint8_t byte = pattern[(driver.layout.banked ? point.y : point.y - box.y) % pattern.size()];
    const FarAddress address = driver.layout.address_of(point.x, point.y);
    // In colour the pattern is a mask, and its 0 bits leave the pixels as they were. A monochrome
    // display gets the whole byte, so 0 bits turn pixels off.
    if (draws_in_colour()) return write_in_colour(address, byte, colour);
    platform::write_video_byte(address, byte);
  });
}

void draw_filled_box(const GraphicsDriver& driver, Box box, std::uint8_t byte, int colour) {
  if (draws_in_colour()) byte = all_bits;
  draw_patterned_box(driver, box, {byte, byte, byte, byte}, colour);
}

void draw_character(const GraphicsDriver& driver, Point corner, char character, int colour) {
  const platform::Glyph glyph =
      driver.own_font ? platform::narrow_glyph(character) : platform::rom_glyph(character);
  Box block{corner.x, corner.y, driver.horizontal_scale, driver.vertical_scale};
  for (const std::uint8_t row : glyph) {
    for (int column = 0; column < character_cell_width; ++column) {
      if ((row & 0x80 >> column) == 0) continue;
      block.x = corner.x + column * block.width;
      visit_box(driver.layout, block, 1, [&](Point pixel) { set_pixel(driver, pixel, colour); });
    }
    block.y += block.height;
  }
}

void draw_text_line(GraphicsDriver driver, int row, int column, std::string_view text, TextLineLook look) {
  const Box bar{(column - 1) * character_cell_width, (row - 1) * text_line_height,
                static_cast<int>(text.size()) * character_cell_width, text_line_height};
  // The driver is a copy, so the caller keeps its own raster operation. The bar is filled with the
  // opposite of what the characters write, or they wouldn't show.
  driver.raster_operation = look.bright_on_dark ? RasterOperation::set : RasterOperation::clear;
  draw_filled_box(driver, bar, look.bright_on_dark ? 0 : all_bits, look.bar_colour);
  Point corner{bar.x, bar.y + 1};
  for (const char character : text) {
    draw_character(driver, corner, character, look.character_colour);
    corner.x += character_cell_width;
  }
  platform::set_picture_caption(text, bar.y, bar.height);
}

}  // namespace sw::startup
