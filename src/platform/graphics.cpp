/*
 * Keeps what is written to the adapter's ports and video memory, and turns it into a picture of
 * colour numbers. The state lives in the machine, so the order of calls matters: a register is
 * selected, then given its value, before the bytes it governs are written. For a picture, the mode
 * picks a layout, the layout gives the address of each group of eight pixels, and the byte there
 * is unpacked.
 */
#include "platform/graphics.h"

namespace sw::platform {
namespace {

constexpr int bank_count = 4;
constexpr int bank_paragraphs = 0x200;
constexpr std::uint8_t lit_colour = 7;

GraphicsState& graphics() { return machine().graphics; }

// The value goes to the register selected last; one meant for a register other than these three is
// dropped.
void write_ega_register(std::uint8_t value) {
  GraphicsState::Controller& controller = graphics().controller;
  if (controller.selected == static_cast<int>(EgaRegister::set_reset)) controller.set_reset = value;
  if (controller.selected == static_cast<int>(EgaRegister::enable_set_reset)) controller.enabled = value;
  if (controller.selected == static_cast<int>(EgaRegister::bit_mask)) controller.bit_mask = value;
}

// With enabled at 0x0F and set_reset at 5, planes 0 and 2 take ones and the others zeros whatever
// the byte is, which draws colour 5. The bit mask then picks the pixels that change: old 0xF0, new
// 0x0C and mask 0x0F leave 0xFC.
void write_planes(std::size_t offset, std::uint8_t byte) {
  const GraphicsState::Controller& controller = graphics().controller;
  int plane_bit = 1;
  for (auto& plane : graphics().planes) {
    const int forced = (controller.set_reset & plane_bit) != 0 ? 0xFF : 0;
    const int bits = (controller.enabled & plane_bit) != 0 ? forced : byte;
    if (offset < plane.size()) {
      plane[offset] = (plane[offset] & ~controller.bit_mask) | (bits & controller.bit_mask);
    }
    plane_bit <<= 1;
  }
}

std::optional<PixelLayout> shown_layout() {
  switch (video_mode()) {
    case video_modes::herc_graphics:
      return pixel_layouts::herc;
    case video_modes::cga_graphics:
      return pixel_layouts::tecm;
    case video_modes::ega_monochrome:
    case video_modes::ega_colour:
      return pixel_layouts::ega;
    case video_modes::tandem_graphics:
      return pixel_layouts::tandem;
    case video_modes::terminal_3270_graphics:
      return pixel_layouts::terminal_3270;
    case video_modes::model_6300_graphics:
      return pixel_layouts::model_6300;
    default:
      return graphics().enabled_by_port ? std::optional(pixel_layouts::in_text_mode) : std::nullopt;
  }
}

/// Adds the pixels of one byte of video memory.
void append_pixels(std::vector<std::uint8_t>& colours, FarAddress address) {
  const bool planar = video_mode() == video_modes::ega_colour;
  const std::uint8_t byte = read_video_byte(address);
  for (int mask = 0x80; mask != 0; mask >>= 1) {
    int colour = !planar && (byte & mask) != 0 ? lit_colour : 0;
    for (std::size_t plane = 0; planar && plane < graphics().planes.size(); ++plane) {
      // Plane 0 gives bit 0 of the colour. The offset is not checked here: the EGA layout takes 80
      // * 350 = 28,000 bytes, within a plane's 32,768.
      if ((graphics().planes[plane][address.offset] & mask) != 0) colour |= 1 << plane;
    }
    colours.push_back(colour);
  }
}

}  // namespace

// On herc, x 17 and y 5 fall in bank 1, row 1: the segment rises by 0x200 paragraphs, and the
// offset is 1 * 90 + 2 = 92.
FarAddress PixelLayout::address_of(int x, int y) const {
  const int bank = banked ? y % bank_count : 0;
  const int row = banked ? y / bank_count : y;
  return {static_cast<std::uint16_t>(segment + bank * bank_paragraphs),
          static_cast<std::uint16_t>(row * bytes_per_row + x / 8)};
}

void write_port(VideoPort port, std::uint8_t value) {
  if (port == VideoPort::graphics_enable) graphics().enabled_by_port = value != 0;
  if (port == VideoPort::ega_select) graphics().controller.selected = value;
  if (port == VideoPort::ega_data) write_ega_register(value);
}

void note_video_mode(int mode) { machine().video.mode = mode; }

void write_video_byte(FarAddress address, std::uint8_t byte) {
  if (video_mode() == video_modes::ega_colour) return write_planes(address.offset, byte);
  // The span holds one byte, or none past the machine's memory, where the write is dropped.
  for (char& target : memory_at(address, 1)) target = byte;
}

std::uint8_t read_video_byte(FarAddress address) {
  const auto& first_plane = graphics().planes.front();
  if (video_mode() == video_modes::ega_colour) return first_plane[address.offset % first_plane.size()];
  const std::span<char> byte = memory_at(address, 1);
  return byte.empty() ? 0 : byte.front();
}

void set_picture_caption(std::string_view text, int top, int height) {
  GraphicsState::Caption& caption = graphics().caption;
  caption.top = top;
  caption.height = height;
  // Cut first, because assign refuses a text that is too long and would keep the old one.
  caption.text.assign(text.substr(0, text_columns));
}

std::optional<Picture> shown_picture() {
  const std::optional<PixelLayout> layout = shown_layout();
  if (!layout) return std::nullopt;
  Picture picture{layout->width(), layout->height};
  picture.colours.reserve(picture.width * picture.height);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; x += 8) append_pixels(picture.colours, layout->address_of(x, y));
  }
  return picture;
}

}  // namespace sw::platform
