/*
 * Checks the graphics driver and the startup logo by what ends up in video memory and in the
 * picture the machine shows. The driver takes its layout from the display code in the state area,
 * so the code is set before graphics are switched on. The logo tests look at the picture from
 * within the script, because draw_logo is back in text mode when it returns.
 */
#include "common/screen.h"
#include "common/state_area.h"
#include "startup/graphics_driver.h"
#include "startup/logo.h"
#include "support/machine_test.h"

namespace sw::startup {
namespace {

using Pixels = std::vector<std::pair<int, int>>;

/// Row by row, above the notice line of the logo.
Pixels pixels_of_colour(int colour) {
  const platform::Picture picture = platform::shown_picture().value();
  Pixels pixels;
  for (int y = 0; y < 270; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (picture.at(x, y) == colour) pixels.emplace_back(x, y);
    }
  }
  return pixels;
}

// Colour 7 is what the line tests draw with.
Pixels lit_pixels() { return pixels_of_colour(7); }

class Graphics : public test::MachineTest {
 protected:
  void switch_on(DisplayCode display) {
    // A fresh driver drops the raster operation and layout of the case before, and clearing
    // removes its pixels.
    driver_ = {};
    state_area().display_code = display;
    state_area().monochrome = display == DisplayCode::egac ? 0 : 1;
    set_graphics(driver_, true);
    clear_graphics(driver_, 0);
  }

  void show_logo(DisplayCode display, const std::vector<std::string_view>& lines,
                 std::function<void()> look) {
    state_area().display_code = display;
    // The look runs while the logo is up, and the blank is the key that ends it.
    script({std::move(look), " "});
    draw_logo(std::vector<session::LogoRecord>(lines.begin(), lines.end()));
  }

  GraphicsDriver driver_;
};

TEST_F(Graphics, EachAdapterHasItsOwnLayoutAndShowsWhatIsDrawn) {
  // Pixel (9, 5) is bit 1 of byte 1 in its row, hence 0x40 and the + 1. Where rows are spread over
  // four banks of 0x2000 bytes, row 5 is the second row of bank 1: 0xB8000 + 0x2000 + 90. Where
  // rows follow each other it is five row lengths, such as 5 * 90 = 450.
  const struct {
    DisplayCode display;
    int graphics_mode, text_mode;
    std::size_t address;  // Of the pixel (9, 5).
  } cases[] = {
      {DisplayCode::herc, 5, 7, 0xBA000 + 90 + 1},
      {DisplayCode::terminal_3270, 0x30, 3, 0xB8000 + 450 + 1},
      {DisplayCode::tecm, 6, 7, 0xA2000 + 90 + 1},
      {DisplayCode::model_6300, 0x40, 2, 0xBA000 + 80 + 1},
      {DisplayCode::egam, 0x0F, 7, 0xA0000 + 400 + 1},
      {DisplayCode::wang, 7, 7, 0xBA000 + 90 + 1},
      {DisplayCode::tandem, 0x26, 7, 0xB8000 + 500 + 1},
      {DisplayCode::ti, 7, 7, 0xBA000 + 90 + 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(number_of(c.display));
    switch_on(c.display);
    set_pixel(driver_, {9, 5});
    EXPECT_EQ(platform::video_mode(), c.graphics_mode);
    EXPECT_EQ(platform::machine().memory[c.address], 0x40);
    EXPECT_EQ(lit_pixels(), (Pixels{{9, 5}}));
    set_graphics(driver_, false);
    EXPECT_EQ(platform::video_mode(), c.text_mode);
    EXPECT_FALSE(platform::shown_picture());
  }
}

TEST_F(Graphics, LinesTakeTheirPixels) {
  // Expected pixels are listed row by row, not in drawing order, so the line from (4, 2) to (0, 0)
  // still starts with (0, 0). Both ends belong to a solid line, and what lies past an edge is
  // dropped: of 719 to 900 just 719 remains.
  const struct {
    DisplayCode display;
    Point from, to;
    LineStyle style;
    Pixels expected;
  } cases[] = {
      {DisplayCode::herc, {0, 0}, {4, 2}, LineStyle::solid, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
      {DisplayCode::egac, {4, 2}, {0, 0}, LineStyle::solid, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {DisplayCode::herc, {1, 3}, {0, 0}, LineStyle::solid, {{0, 0}, {1, 1}, {1, 2}, {1, 3}}},
      {DisplayCode::herc, {10, 3}, {2, 3}, LineStyle::dashed, {{6, 3}, {7, 3}, {8, 3}, {9, 3}}},
      {DisplayCode::egac, {2, 1}, {2, -9}, LineStyle::solid, {{2, 0}, {2, 1}}},
      {DisplayCode::herc, {719, 0}, {900, 0}, LineStyle::solid, {{719, 0}}},
  };
  for (const auto& c : cases) {
    switch_on(c.display);
    draw_line(driver_, c.from, c.to, 7, c.style);
    EXPECT_EQ(lit_pixels(), c.expected);
  }
}

// The box from 11 to 15 widens to whole bytes, 8 to 15. On herc the pattern row is picked by the
// screen row, so row 1 uses 0x40 and lights pixel 9. On egac it counts from the box's top, so row
// 1 uses 0x80 and lights pixel 8.
TEST_F(Graphics, APatternFollowsTheBanksOrTheBox) {
  switch_on(DisplayCode::herc);
  draw_patterned_box(driver_, {11, 1, 15, 2}, {0x80, 0x40, 0x20, 0x10}, 0);
  EXPECT_EQ(lit_pixels(), (Pixels{{9, 1}, {10, 2}}));
  driver_.raster_operation = RasterOperation::invert;
  // Inverting turns the lit pixel 9 off and the dark pixel 10 on.
  draw_line(driver_, {9, 1}, {10, 1});
  EXPECT_EQ(lit_pixels(), (Pixels{{10, 1}, {10, 2}}));

  switch_on(DisplayCode::egac);
  draw_filled_box(driver_, {8, 1, 8, 2}, 0, 5);
  draw_patterned_box(driver_, {11, 1, 15, 2}, {0x80, 0x40, 0x20, 0x10}, 10);
  EXPECT_EQ(pixels_of_colour(10), (Pixels{{8, 1}, {9, 2}}));
  // The filled box covers 8 by 2 pixels. The pattern recolours two and leaves the other 14 as they
  // were.
  EXPECT_EQ(pixels_of_colour(5).size(), 14);
}

TEST_F(Graphics, TheLogoDrawsItsRecordsUpToAnEmptyOne) {
  // The unknown X record is skipped, and the empty record stops the drawing, or the last line
  // would add to colour 9. In the P record, c0 has its two top bits set, so pixels 0 and 1 light
  // up.
  std::vector<session::LogoRecord> records{
      {"X 1 2 3"}, {"P 0 0 8 1 c0 0 0 0 2"}, {"L 3 3 4 3 9"}, {"T 100 50 3 2 .. 4"}, {}, {"L 9 9 9 9 9"}};
  script({[] {
            EXPECT_EQ(pixels_of_colour(2), (Pixels{{0, 0}, {1, 0}}));
            EXPECT_EQ(pixels_of_colour(9), (Pixels{{3, 3}, {4, 3}}));
            const Pixels dots = pixels_of_colour(4);
            // The text's 3 stretches downwards and its 2 across, which makes each dot 6 by 6
            // pixels. The second dot lies 8 * 2 = 16 pixels to the right of the first.
            ASSERT_EQ(dots.size(), 2 * (3 * 2) * (2 * 3));
            EXPECT_EQ(dots.front(), std::pair(104, 65));
            EXPECT_EQ(dots.back(), std::pair(109 + 16, 70));
            EXPECT_EQ(platform::shown_picture()->at(320 - 120, 330), 15) << "the notice's bar";
          },
          " "});
  draw_logo(records);
  EXPECT_EQ(classify_video_mode(), VideoClass::text);
  EXPECT_FALSE(state_area().is_monochrome());
  EXPECT_FALSE(platform::machine().video.blink_enabled);
}

TEST_F(Graphics, AMonochromeLogoIsCutOutOfItsBoxes) {
  // f0 lights pixels 0 to 3 although its colour is 0, and the line in colour 15 then blackens 1
  // and 2. The display code egax has become egac afterwards, with the monochrome flag kept.
  show_logo(DisplayCode::egax, {"P 0 0 8 1 f0 0 0 0 0", "L 1 0 2 0 15"}, [] {
    EXPECT_EQ(pixels_of_colour(15), (Pixels{{0, 0}, {3, 0}}));
  });
  EXPECT_EQ(state_area().display_code, DisplayCode::egac);
  EXPECT_TRUE(state_area().is_monochrome());
}

TEST_F(Graphics, WildRecordsStayInsideVideoMemory) {
  const std::string endless = "T 0 0 999 999 " + std::string(80, 'W');
  for (const DisplayCode display : {DisplayCode::herc, DisplayCode::wang, DisplayCode::egac}) {
    show_logo(display,
              {"P -32768 -9 32767 32767 ff ff ff ff 1", "P 600 290 99999 900 ff ff ff ff 1", endless,
               "L -32768 32767 32767 -32768 3", "T", "L one two"},
              [] {});
    const std::string_view memory = as_text(platform::machine().memory);
    // The text page is 80 by 25 cells of two bytes, so 0xB8000 + 3999 is its last byte. A non-zero
    // byte below 0xB0000 or past that end would be a stray write.
    EXPECT_EQ(memory.find_first_not_of('\0'), 0xB0000);
    EXPECT_EQ(memory.find_last_not_of('\0'), 0xB8000 + 3999);
  }
}

}  // namespace
}  // namespace sw::startup
