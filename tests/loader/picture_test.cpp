/*
 * Checks how a picture of 640 by 350 pixels becomes 80 by 25 text cells, each covering 8 by 14
 * pixels. The tests paint rectangles and look at the glyphs and attributes that result.
 */
#include "standins/loader/picture.h"

#include <gtest/gtest.h>

namespace sw::loader {
namespace {

struct Patch {
  int x, y, width, height, colour;
};

// Later patches cover earlier ones and the rest stays colour 0. Nothing is clipped, so a patch
// must lie inside the picture.
platform::Picture picture_with(const std::vector<Patch>& patches) {
  platform::Picture picture{640, 350, std::vector<std::uint8_t>(640 * 350)};
  for (const Patch& patch : patches) {
    for (int y = patch.y; y < patch.y + patch.height; ++y) {
      std::fill_n(picture.colours.begin() + y * picture.width + patch.x, patch.width, patch.colour);
    }
  }
  return picture;
}

TEST(ScaledPicture, ACellTakesTheShapeAndTheColoursOfItsPixels) {
  const struct {
    std::vector<Patch> patches;
    char32_t glyph;
    int attribute;
  } cases[] = {
      {{}, U' ', 0x00},
      {{{0, 0, 8, 14, 9}}, U'█', 0x09},
      {{{0, 0, 8, 14, 1}, {4, 7, 4, 7, 14}}, U'▗', 0x1E},
      {{{0, 13, 8, 1, 7}}, U'⣀', 0x07},
      {{{0, 0, 1, 14, 7}}, U'▌', 0x07},
      {{{0, 0, 1, 14, 7}, {7, 0, 1, 14, 7}}, U'░', 0x07},
  };
  for (const auto& c : cases) {
    // The first cell is the top left one. Its attribute has the background in the high digit: 0x1E
    // is colour 14 on colour 1.
    const PictureCell cell = scale_down(picture_with(c.patches), {}).front();
    EXPECT_EQ(cell.glyph, c.glyph);
    EXPECT_EQ(cell.attribute, c.attribute);
  }
}

TEST(ScaledPicture, TheCaptionIsTextInPlaceOfItsBar) {
  platform::GraphicsState::Caption caption{.top = 330, .height = 10};
  caption.text.assign("Go");
  std::u32string visible;
  const std::vector<PictureCell> cells = scale_down(picture_with({{300, 330, 40, 10, 15}}), caption);
  for (const PictureCell cell : cells) {
    if (cell.glyph != U' ') visible += cell.glyph;
  }
  EXPECT_EQ(visible, U"Go");
  // Pixel row 330 / 14 gives text row 23, and two letters centred in 80 columns start at column
  // 39.
  EXPECT_EQ(cells[23 * 80 + 39].glyph, U'G');
}

}  // namespace
}  // namespace sw::loader
