/*
 * Turns a character into eight bytes of pixels, one for each row, with the leftmost pixel in the
 * highest bit. The shapes are drawn as text in a constant table; one function cuts a character's
 * piece out of it and packs each place that isn't blank into a bit. The other starts from that
 * result and reworks it into a bolder shape, set in from the left edge. Neither keeps state, so
 * calls may come in any order.
 */
#include "platform/graphics.h"

namespace sw::platform {
namespace {

// The blank is code 0x20, so a strip holds the sixteen codes that share a high hex digit: 0x20 to
// 0x2F in the first, 0x70 to 0x7F in the sixth.
constexpr int glyphs_per_strip = 16;
// Five columns of shape and a blank one that parts it from its neighbour, so a row of a strip
// needs 16 * 6 = 96 characters.
constexpr int drawn_width = 6;

/// The characters from the blank on, sixteen to a strip of eight rows.
constexpr std::string_view strips[][8] = {
    {"        #    # #   # #    #   ##     ##     #      #   #                                        ",
     "        #    # #   # #   #### ##  # #  #    #     #     #     #     #                         # ",
     "        #    # #  ##### # #      #  # #    #     #       #  # # #   #                        #  ",
     "        #          # #   ###    #    #           #       #   ###  #####       #####         #   ",
     "        #         #####   # #  #    # # #        #       #  # # #   #                      #    ",
     "                   # #  ####  #  ## #  #          #     #     #     #    ##          ##   #     ",
     "        #          # #    #      ##  ## #          #   #                  #          ##         ",
     "                                                                         #                      "},
    {" ###    #    ###  #####    #  #####   ##  #####  ###   ###                 #         #     ###  ",
     "#   #  ##   #   #    #    ##  #      #        # #   # #   #  ##    ##     #           #   #   # ",
     "#  ##   #       #   #    # #  ####  #        #  #   # #   #  ##    ##    #    #####    #      # ",
     "# # #   #      #     #  #  #      # ####    #    ###   ####             #               #    #  ",
     "##  #   #     #       # #####     # #   #  #    #   #     #  ##    ##    #    #####    #    #   ",
     "#   #   #    #    #   #    #  #   # #   #  #    #   #    #   ##     #     #           #         ",
     " ###   ###  #####  ###     #   ###   ###   #     ###   ##          #       #         #      #   ",
     "                                                                                                "},
    {" ###   ###  ####   ###  ####  ##### #####  ###  #   #  ###    ### #   # #     #   # #   #  ###  ",
     "#   # #   # #   # #   # #   # #     #     #   # #   #   #      #  #  #  #     ## ## #   # #   # ",
     "# ### #   # #   # #     #   # #     #     #     #   #   #      #  # #   #     # # # ##  # #   # ",
     "# # # ##### ####  #     #   # ####  ####  # ### #####   #      #  ##    #     # # # # # # #   # ",
     "# ### #   # #   # #     #   # #     #     #   # #   #   #      #  # #   #     #   # #  ## #   # ",
     "#     #   # #   # #   # #   # #     #     #   # #   #   #   #  #  #  #  #     #   # #   # #   # ",
     " #### #   # ####   ###  ####  ##### #      ###  #   #  ###   ##   #   # ##### #   # #   #  ###  ",
     "                                                                                                "},
    {"####   ###  ####   #### ##### #   # #   # #   # #   # #   # #####  ###         ###    #         ",
     "#   # #   # #   # #       #   #   # #   # #   # #   # #   #     #  #    #        #   # #        ",
     "#   # #   # #   # #       #   #   # #   # #   #  # #   # #     #   #     #       #  #   #       ",
     "####  #   # ####   ###    #   #   # #   # # # #   #     #     #    #      #      #              ",
     "#     # # # # #       #   #   #   # #   # # # #  # #    #    #     #       #     #              ",
     "#     #  #  #  #      #   #   #   #  # #  ##### #   #   #   #      #        #    #              ",
     "#      ## # #   # ####    #    ###    #    # #  #   #   #   #####  ###         ###              ",
     "                                                                                          ##### "},
    {" #          #               #         ##        #       #      #  #      ##                     ",
     "  #         #               #        #  #       #                 #       #                     ",
     "   #   ###  ####   ###   ####  ###   #     #### ####   ##     ##  #  #    #   ## #  ####   ###  ",
     "          # #   # #     #   # #   # ###   #   # #   #   #      #  # #     #   # # # #   # #   # ",
     "       #### #   # #     #   # #####  #    #   # #   #   #      #  ##      #   # # # #   # #   # ",
     "      #   # #   # #   # #   # #      #     #### #   #   #      #  # #     #   # # # #   # #   # ",
     "       #### ####   ###   ####  ###   #        # #   #  ###  #  #  #  #   ###  #   # #   #  ###  ",
     "                                           ###               ##                                 "},
    {"                         #                                           ##   #   ##                ",
     "                         #                                          #     #     #               ",
     "####   #### # ##   #### ###   #   # #   # #   # #   # #   # #####   #     #     #    #          ",
     "#   # #   # ##  # #      #    #   # #   # #   #  # #  #   #    #   #      #      #  # # #       ",
     "#   # #   # #      ###   #    #   # #   # # # #   #   #   #   #     #     #     #      #        ",
     "####   #### #         #  #  # #  ##  # #  # # #  # #   ####  #      #     #     #               ",
     "#         # #     ####    ##   ## #   #    # #  #   #     # #####    ##   #   ##                ",
     "#         #                                            ###                                      "},
};

}  // namespace

// The glyph starts as zeros and bits are only added. The two lowest bits of a row stay clear, as a
// piece has six columns.
Glyph narrow_glyph(char character) {
  Glyph glyph{};
  // Has to come before the table is indexed. Where char is signed, codes from 0x80 up are negative
  // and the first test catches them; where it is unsigned, the second does.
  if (character < ' ' || character > '~') return glyph;
  const int number = character - ' ';
  for (std::size_t row = 0; row < glyph.size(); ++row) {
    // For 'A', code 65, the number is 33: strip 33 / 16 = 2 and place 33 % 16 = 1, so the piece is
    // the six characters from position 6. The last place, 15, starts at 90. The view points into
    // the table, so nothing is copied.
    const std::string_view pixels =
        strips[number / glyphs_per_strip][row].substr(number % glyphs_per_strip * drawn_width, drawn_width);
    for (int column = 0; column < drawn_width; ++column) {
      // Column 0 sets 0x80 and column 4 sets 0x08. The top row of 'A' has columns 1 to 3 lit,
      // which gives 0x40 + 0x20 + 0x10 = 0x70.
      if (pixels[column] != ' ') glyph[row] |= 0x80 >> column;
    }
  }
  return glyph;
}

// The right shift offers each lit pixel's right neighbour, and the left shift masks out a
// neighbour that has a lit pixel just beyond it. The top of 'A', 0x70, grows to 0x78 and ends as
// 0x3C. A row of 0xA8, with gaps one pixel wide, grows only at its right end, to 0xAC, and ends as
// 0x56.
Glyph rom_glyph(char character) {
  // A shape in columns 0 to 4 reaches column 5 by growing, and the last shift moves it to columns
  // 1 to 6. That leaves a blank column on either side of the cell.
  Glyph glyph = narrow_glyph(character);
  // Each stroke grows a pixel to the right, unless that would close a gap.
  for (std::uint8_t& row : glyph) row = (row | ((row >> 1) & ~(row << 1))) >> 1;
  return glyph;
}

}  // namespace sw::platform
