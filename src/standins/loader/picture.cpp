#include "standins/loader/picture.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "platform/code_page.h"

namespace sw::loader {
namespace {

using platform::Picture;
using platform::text_columns;
using platform::text_rows;

/// A cell has two dots across and four down, numbered row by row.
constexpr int dots_across = 2;
constexpr int dots_down = 4;
constexpr unsigned all_dots = 0xFF;

/// How many pixels have each colour.
using Tally = std::array<int, 16>;
using DotTallies = std::array<Tally, dots_across * dots_down>;

Tally tally_dot(const Picture& picture, int across, int down) {
  const auto x_of = [&](int dot) { return dot * picture.width / (text_columns * dots_across); };
  const auto y_of = [&](int dot) { return dot * picture.height / (text_rows * dots_down); };
  Tally tally{};
  for (int y = y_of(down); y < y_of(down + 1); ++y) {
    for (int x = x_of(across); x < x_of(across + 1); ++x) ++tally[picture.at(x, y)];
  }
  return tally;
}

/// The two commonest colours, the higher one in front; black behind a cell of one colour.
std::uint8_t attribute_of(const DotTallies& dots) {
  Tally all{};
  for (const Tally& dot : dots) std::ranges::transform(all, dot, all.begin(), std::plus());
  const int first = std::ranges::max_element(all) - all.begin();
  all[first] = 0;
  const int second = std::ranges::max_element(all) - all.begin();
  return platform::colour_attribute(std::min(first, second), std::max(first, second));
}

/// A bit for each dot of which the colour covers at least one part in `share`.
unsigned dots_covered(const DotTallies& dots, int colour, int share) {
  unsigned bits = 0;
  for (std::size_t dot = 0; dot < dots.size(); ++dot) {
    if (dots[dot][colour] * share >= std::reduce(dots[dot].begin(), dots[dot].end())) bits |= 1U << dot;
  }
  return bits;
}

/// Quarter blocks where they can show the dots, as they leave no gaps; braille otherwise.
char32_t glyph_of_dots(unsigned bits) {
  constexpr std::u32string_view quarters = U" ▘▝▀▖▌▞▛▗▚▐▜▄▙▟█";
  constexpr std::array braille_bits{0x01, 0x08, 0x02, 0x10, 0x04, 0x20, 0x40, 0x80};
  constexpr unsigned first_and_third_rows = 0b00110011;
  if (((bits ^ bits >> dots_across) & first_and_third_rows) == 0) {
    return quarters[(bits & 3) | (bits >> 2 & 12)];
  }
  char32_t glyph = U'\u2800';
  for (std::size_t dot = 0; dot < braille_bits.size(); ++dot) {
    if ((bits >> dot & 1) != 0) glyph |= braille_bits[dot];
  }
  return glyph;
}

PictureCell scale_cell(const Picture& picture, int row, int column) {
  DotTallies dots;
  for (int dot = 0; dot < std::ssize(dots); ++dot) {
    dots[dot] =
        tally_dot(picture, column * dots_across + dot % dots_across, row * dots_down + dot / dots_across);
  }
  const std::uint8_t attribute = attribute_of(dots);
  if (attribute == 0) return {};
  const unsigned solid = dots_covered(dots, platform::foreground_of(attribute), 2);
  if (solid != 0) return {glyph_of_dots(solid), attribute};
  // A line of one pixel covers half of no dot, and is still worth showing. But a little in every dot is a
  // pattern, or the edges of a dark stroke, and mustn't fill the cell.
  const unsigned touched = dots_covered(dots, platform::foreground_of(attribute), 5);
  return {touched == all_dots ? U'░' : glyph_of_dots(touched), attribute};
}

/// Repeats the row of pixels above the caption's bar over it.
void paint_out(Picture& picture, const platform::GraphicsState::Caption& caption) {
  for (int y = std::max(caption.top, 1); y < std::min(caption.top + caption.height, picture.height); ++y) {
    const auto row = picture.colours.begin() + y * picture.width;
    std::copy(row - picture.width, row, row);
  }
}

}  // namespace

std::vector<PictureCell> scale_down(Picture picture, const platform::GraphicsState::Caption& caption) {
  paint_out(picture, caption);
  std::vector<PictureCell> cells;
  for (int row = 0; row < text_rows; ++row) {
    for (int column = 0; column < text_columns; ++column) cells.push_back(scale_cell(picture, row, column));
  }
  const std::string_view text = caption.text.view();
  const int row = std::clamp(caption.top * text_rows / picture.height, 0, text_rows - 2);
  std::ranges::transform(text, cells.begin() + row * text_columns + (text_columns - text.size()) / 2,
                         [](char character) {
                           return PictureCell{platform::glyph_of(character), platform::reverse_attribute};
                         });
  return cells;
}

}  // namespace sw::loader
