// The picture of a graphics mode, scaled down to the cells of the text screen.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics.h"

namespace sw::loader {

struct PictureCell {
  char32_t glyph = U' ';
  std::uint8_t attribute = 0;
};

/// 25 rows of 80 block or braille characters, with the caption as text in place of its pixels.
std::vector<PictureCell> scale_down(platform::Picture picture,
                                    const platform::GraphicsState::Caption& caption);

}  // namespace sw::loader
