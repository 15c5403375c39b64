// The display adapter: text pages, video mode and hardware cursor.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace sw::platform {

inline constexpr int text_rows = 25;
inline constexpr int text_columns = 80;
inline constexpr std::uint16_t colour_segment = 0xB800;
inline constexpr std::uint16_t monochrome_segment = 0xB000;

/// An attribute is two of the sixteen colours. The upper half of the foregrounds is bright, and that of the
/// backgrounds blinks unless `enable_blink` has turned that off.
constexpr std::uint8_t colour_attribute(int background, int foreground) {
  return static_cast<std::uint8_t>(background * 16 + foreground);
}
constexpr int background_of(std::uint8_t attribute) { return attribute / 16; }
constexpr int foreground_of(std::uint8_t attribute) { return attribute % 16; }

inline constexpr std::uint8_t plain_attribute = 0x07;
inline constexpr std::uint8_t reverse_attribute = 0x70;
inline constexpr std::uint8_t underline_attribute = 0x01;  ///< On a monochrome display.
inline constexpr std::uint8_t bright_bit = 0x08;
inline constexpr std::uint8_t blink_bit = 0x80;

struct Cell {
  char character = ' ';
  std::uint8_t attribute = plain_attribute;

  bool operator==(const Cell&) const = default;
};
static_assert(sizeof(Cell) == 2);

using TextPage = std::span<Cell, text_rows * text_columns>;

/// The text page at one of the two video segments, which becomes the page on show.
TextPage text_page(std::uint16_t segment);

TextPage shown_text_page();

/// The BIOS video mode.
int video_mode();

/// As the BIOS does it: the screen is cleared, the cursor goes home and attribute bit 7 blinks again.
void set_video_mode(int mode);

/// Row and column count from 0.
void set_hardware_cursor(int row, int column, bool block_shape);

void enable_blink(bool enabled);

/// Writes at the hardware cursor, wrapping after the last column and scrolling after the last row.
void teletype(std::string_view text);

}  // namespace sw::platform
