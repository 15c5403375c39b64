// Draws straight into the graphics memory of the session's display. Whatever lies off the screen is clipped.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/graphics.h"

namespace sw::startup {

/// How a pixel is drawn on a monochrome display. A colour display takes the colour instead.
enum class RasterOperation : std::uint8_t { clear = 0, invert = 6, set = 15 };

enum class LineStyle { dashed = 0, solid = 1 };

struct GraphicsDriver {
  std::optional<bool> graphics_on;  ///< Unknown until the first switch.
  platform::PixelLayout layout;
  RasterOperation raster_operation = RasterOperation::set;
  int horizontal_scale = 1;  ///< Of characters, 1 to 255, as is the next.
  int vertical_scale = 1;
  bool own_font = false;  ///< Six pixels wide, in place of the ROM's eight.
};

struct Point {
  int x = 0;
  int y = 0;
};

struct Box {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

using Pattern = std::array<std::uint8_t, 4>;

/// Switches between graphics and text mode. A call with the current state does nothing.
void set_graphics(GraphicsDriver& driver, bool on);

void clear_graphics(const GraphicsDriver& driver, std::uint8_t byte);
void select_own_font(GraphicsDriver& driver);

void set_pixel(const GraphicsDriver& driver, Point pixel, int colour = 0);

/// Both ends are drawn. A horizontal or vertical line is a span from its smaller end.
void draw_line(const GraphicsDriver& driver, Point from, Point to, int colour = 0,
               LineStyle style = LineStyle::solid);

/// These two write whole bytes, whatever the raster operation.
void draw_patterned_box(const GraphicsDriver& driver, Box box, Pattern pattern, int colour);
void draw_filled_box(const GraphicsDriver& driver, Box box, std::uint8_t byte, int colour);

void draw_character(const GraphicsDriver& driver, Point corner, char character, int colour);

struct TextLineLook {
  bool bright_on_dark = false;  ///< For a monochrome display; the colours are for the other kind.
  int character_colour = 0;
  int bar_colour = 15;
};

inline constexpr int text_line_height = 10;
inline constexpr int character_cell_width = 8;

/// A text on a bar. Rows and columns count from 1.
void draw_text_line(GraphicsDriver driver, int row, int column, std::string_view text,
                    TextLineLook look = {});

}  // namespace sw::startup
