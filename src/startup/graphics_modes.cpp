// How each adapter is switched into its graphics mode and back.
#include <algorithm>

#include "common/screen.h"
#include "common/state_area.h"
#include "startup/graphics_driver.h"

namespace sw::startup {
namespace {

using platform::PixelLayout;
using platform::set_video_mode;
using platform::VideoPort;
using platform::write_port;
namespace modes = platform::video_modes;
namespace layouts = platform::pixel_layouts;

using CrtcTable = std::array<std::uint8_t, 13>;
// The index of an entry is the number of the register it goes to. Entry 10 here is 0x20, the same
// as cursor_off.
constexpr CrtcTable graphics_table{0x36, 0x2D, 0x2D, 0x08, 0x5B, 0x01, 0x58, 0x58, 0x02, 0x03, 0x20, 0, 0};
constexpr CrtcTable text_table{0x61, 0x50, 0x52, 0x0F, 0x19, 0x06, 0x19, 0x19, 0x02, 0x0D, 0x0B, 0x0C, 0};

constexpr std::uint8_t video_enable_bit = 0x08;
constexpr std::uint8_t herc_mode_control = 0x8A;
constexpr std::uint8_t herc_both_pages = 3;
constexpr std::uint8_t tecm_mode_control = 0x1E;
constexpr std::uint8_t tecm_extra_control = 0x36;
constexpr std::uint8_t text_mode_control = 0x29;
constexpr std::uint8_t white_foreground = 7;
constexpr std::uint8_t monochrome_graphics = 4;
constexpr int cursor_start_register = 10;
constexpr std::uint8_t cursor_off = 0x20;
constexpr std::uint8_t cursor_on = 9;

void write_crtc(int number, std::uint8_t value) {
  write_port(VideoPort::crtc_select, number);
  write_port(VideoPort::crtc_data, value);
}

void load_crtc(const CrtcTable& table, std::uint8_t mode_control, std::optional<std::uint8_t> extra = {}) {
  // The picture is off while the registers change, and the last write turns it on again. For
  // herc_mode_control, 0x8A, this first write is 0x82.
  write_port(VideoPort::mode_control, mode_control & ~video_enable_bit);
  for (int number = table.size() - 1; number >= 0; --number) write_crtc(number, table[number]);
  if (extra) write_port(VideoPort::extra_control, *extra);
  write_port(VideoPort::mode_control, mode_control);
}

PixelLayout enter_graphics_mode(DisplayCode display) {
  switch (display) {
    case DisplayCode::herc:
      set_video_mode(modes::cga_graphics);
      platform::note_video_mode(modes::herc_graphics);
      // This has to follow set_video_mode, which programs the same registers for a CGA mode.
      load_crtc(graphics_table, herc_mode_control);
      write_port(VideoPort::configuration, herc_both_pages);
      return layouts::herc;
    case DisplayCode::terminal_3270:
      set_video_mode(modes::terminal_3270_graphics);
      write_port(VideoPort::colour_select, white_foreground);
      return layouts::terminal_3270;
    case DisplayCode::tecm:
      set_video_mode(modes::cga_graphics);
      load_crtc(graphics_table, tecm_mode_control, tecm_extra_control);
      return layouts::tecm;
    case DisplayCode::model_6300:
      set_video_mode(modes::model_6300_graphics);
      return layouts::model_6300;
    case DisplayCode::egam:
    case DisplayCode::egac:
      set_video_mode(display == DisplayCode::egam ? modes::ega_monochrome : modes::ega_colour);
      return layouts::ega;
    case DisplayCode::tandem:
      clear_screen();
      set_video_mode(modes::monochrome_text);
      set_video_mode(modes::tandem_graphics);
      // enter_text_mode turns the cursor on again through the same register.
      write_crtc(cursor_start_register, cursor_off);
      return layouts::tandem;
    // The wang and ti displays come here. No mode is set for them, and when they count as
    // monochrome the port write at the end of set_graphics is all that switches them.
    default:
      return layouts::in_text_mode;
  }
}

void enter_text_mode(DisplayCode display) {
  switch (display) {
    case DisplayCode::terminal_3270:
      return set_video_mode(modes::colour_text);
    case DisplayCode::model_6300:
    case DisplayCode::egac:
      set_video_mode(modes::grey_text);
      // Setting a mode brings blinking back, so this call has to come second.
      if (!state_area().is_monochrome()) platform::enable_blink(false);
      return;
    case DisplayCode::egam:
      return set_video_mode(modes::monochrome_text);
    case DisplayCode::tandem:
      set_video_mode(modes::monochrome_text);
      return write_crtc(cursor_start_register, cursor_on);
    default:
      set_video_mode(modes::monochrome_text);
      // Puts text_table over the graphics_table that herc and tecm were given. The write after it
      // takes back the monochrome_graphics of set_graphics.
      load_crtc(text_table, text_mode_control);
      return write_port(VideoPort::graphics_enable, 0);
  }
}

/// Most adapters' graphics memory lies over this page.
void blank_colour_text_page() {
  // Bytes left from a drawing would show as characters on a text page.
  std::ranges::fill(platform::text_page(platform::colour_segment), blank_cell);
  screen_page();  // The display's own page goes back on show.
}

}  // namespace

void set_graphics(GraphicsDriver& driver, bool on) {
  // An unset `graphics_on` equals neither value, so the first call switches even when it asks for
  // text mode.
  if (driver.graphics_on == on) return;
  driver.graphics_on = on;
  const DisplayCode display = state_area().display_code;
  if (!on) {
    enter_text_mode(display);
    return blank_colour_text_page();
  }
  // The drawing functions take their addresses from this layout. It isn't reset on the way back to
  // text mode, so `graphics_on`, not the layout, tells which mode the display is in.
  driver.layout = enter_graphics_mode(display);
  if (state_area().is_monochrome() && display != DisplayCode::tandem) {
    write_port(VideoPort::graphics_enable, monochrome_graphics);
  }
}

}  // namespace sw::startup
