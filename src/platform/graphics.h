// The display adapters in their graphics modes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/machine.h"
#include "platform/video.h"

namespace sw::platform {

enum class VideoPort : std::uint16_t {
  crtc_select = 0x3B4,
  crtc_data = 0x3B5,
  mode_control = 0x3B8,
  graphics_enable = 0x3B9,
  extra_control = 0x3BA,
  configuration = 0x3BF,
  ega_select = 0x3CE,
  ega_data = 0x3CF,
  colour_select = 0x3D9,
};

/// The registers of the EGA's graphics controller.
enum class EgaRegister : std::uint8_t {
  set_reset = 0,
  enable_set_reset = 1,
  function_select = 3,
  mode = 5,
  bit_mask = 8,
};

/// The BIOS video modes.
namespace video_modes {
inline constexpr int grey_text = 0x02;
inline constexpr int colour_text = 0x03;
inline constexpr int herc_graphics = 0x05;  ///< Only ever noted with `note_video_mode`.
inline constexpr int cga_graphics = 0x06;
inline constexpr int monochrome_text = 0x07;
inline constexpr int ega_monochrome = 0x0F;
inline constexpr int ega_colour = 0x10;
inline constexpr int tandem_graphics = 0x26;
inline constexpr int terminal_3270_graphics = 0x30;
inline constexpr int model_6300_graphics = 0x40;
}  // namespace video_modes

inline constexpr std::uint16_t ega_segment = 0xA000;

/// Where an adapter keeps its pixels, eight to a byte with the leftmost in the highest bit.
struct PixelLayout {
  std::uint16_t segment = colour_segment;
  int bytes_per_row = 90;
  int height = 350;
  bool banked = true;  ///< Rows go in turn to four banks of 8 KB.

  [[nodiscard]] int width() const { return bytes_per_row * 8; }
  [[nodiscard]] FarAddress address_of(int x, int y) const;
};

namespace pixel_layouts {
inline constexpr PixelLayout herc{};
inline constexpr PixelLayout tecm{.segment = ega_segment};
inline constexpr PixelLayout ega{.segment = ega_segment, .bytes_per_row = 80, .banked = false};
inline constexpr PixelLayout tandem{.bytes_per_row = 100, .height = 300, .banked = false};
inline constexpr PixelLayout terminal_3270{.banked = false};
inline constexpr PixelLayout model_6300{.bytes_per_row = 80, .height = 400};
inline constexpr PixelLayout in_text_mode{.height =
                                              300};  ///< Of the adapters that `graphics_enable` switches.
}  // namespace pixel_layouts

/// Of all ports, those are kept that decide the picture.
void write_port(VideoPort port, std::uint8_t value);

/// Changes the mode that the BIOS reports and nothing else, as a program does that sets the adapter up
/// itself.
void note_video_mode(int mode);

/// In the EGA's colour mode a byte goes through the graphics controller into the four planes, and is read
/// from the first.
void write_video_byte(FarAddress address, std::uint8_t byte);
std::uint8_t read_video_byte(FarAddress address);

/// Says what a bar of small print in the picture reads, as no terminal can resolve its pixels.
/// It holds until the next change of mode.
void set_picture_caption(std::string_view text, int top, int height);

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> colours;  ///< The PC's colour numbers, row by row.

  [[nodiscard]] std::uint8_t at(int x, int y) const { return colours[y * width + x]; }
};

/// What the adapter shows; none in a text mode.
std::optional<Picture> shown_picture();

/// Eight rows of pixels.
using Glyph = std::array<std::uint8_t, 8>;

/// A shape five pixels wide. Characters outside printable ASCII are blank.
Glyph narrow_glyph(char character);

/// The BIOS's font, for cells of eight by eight pixels.
Glyph rom_glyph(char character);

}  // namespace sw::platform
