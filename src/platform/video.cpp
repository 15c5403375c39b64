#include "platform/video.h"

#include <algorithm>

#include "platform/graphics.h"
#include "platform/machine.h"

namespace sw::platform {
namespace {

constexpr int tab_width = 8;

void start_new_line(VideoState& video) {
  video.cursor_column = 0;
  if (video.cursor_row < text_rows - 1) {
    ++video.cursor_row;
    return;
  }
  const TextPage page = shown_text_page();
  std::fill(std::shift_left(page.begin(), page.end(), text_columns), page.end(), Cell{});
}

void type_glyph(VideoState& video, char glyph) {
  shown_text_page()[video.cursor_row * text_columns + video.cursor_column].character = glyph;
  if (++video.cursor_column == text_columns) start_new_line(video);
}

void type_character(VideoState& video, char character) {
  switch (character) {
    case '\a':
      return sound_speaker();
    case '\b':
      video.cursor_column = std::max(video.cursor_column - 1, 0);
      return;
    case '\t':
      do {
        type_glyph(video, ' ');
      } while (video.cursor_column % tab_width != 0);
      return;
    case '\n':
      return start_new_line(video);
    case '\r':
      video.cursor_column = 0;
      return;
    default:
      return type_glyph(video, character);
  }
}

}  // namespace

TextPage text_page(std::uint16_t segment) {
  machine().video.text_segment = segment == monochrome_segment ? monochrome_segment : colour_segment;
  return shown_text_page();
}

TextPage shown_text_page() {
  const std::span<char> memory =
      memory_at({machine().video.text_segment, 0}, TextPage::extent * sizeof(Cell));
  return TextPage(reinterpret_cast<Cell*>(memory.data()), TextPage::extent);
}

int video_mode() { return machine().video.mode; }

void set_video_mode(int mode) {
  VideoState& video = machine().video;
  video.mode = static_cast<std::uint8_t>(mode);
  video.blink_enabled = true;
  machine().graphics = {};
  set_hardware_cursor(0, 0, false);
  std::ranges::fill(text_page(mode == video_modes::monochrome_text ? monochrome_segment : colour_segment),
                    Cell{});
}

void set_hardware_cursor(int row, int column, bool block_shape) {
  VideoState& video = machine().video;
  video.cursor_row = std::clamp(row, 0, text_rows - 1);
  video.cursor_column = std::clamp(column, 0, text_columns - 1);
  video.block_cursor = block_shape;
}

void enable_blink(bool enabled) { machine().video.blink_enabled = enabled; }

void teletype(std::string_view text) {
  for (const char character : text) type_character(machine().video, character);
}

}  // namespace sw::platform
