/*
 * Draws the machine's screen into the curses window. paint_screen chooses between a message about
 * the size, a graphics picture and the text page, and then refreshes. For text, the program's
 * Painted state remembers each cell and the view it was drawn under, so only differing cells are
 * drawn again. A picture or forget_painted_screen empties that state, which makes the next text
 * page paint in full. Curses must be running first, as LINES, COLS and COLORS come from it.
 */
#include "standins/loader/painter.h"

#include <curses.h>

#include <array>
#include <climits>
#include <cwchar>
#include <optional>

#include "common/text.h"
#include "platform/code_page.h"
#include "platform/machine.h"
#include "platform/program.h"
#include "platform/video.h"
#include "standins/loader/picture.h"

namespace sw::loader {
namespace {

using platform::Cell;
using platform::text_columns;
using platform::text_rows;

// One row less than the text page, so a window of 24 rows is accepted and one row stays out of
// sight.
constexpr int least_rows = text_rows - 1;

/// What decides how a cell looks, beside the cell itself.
struct View {
  int hidden_top_rows = 0;
  bool blink_enabled = true;
  bool monochrome = false;

  bool operator==(const View&) const = default;
};

// An empty cell has not been painted under this view. It equals no real cell, so the next pass
// paints it.
struct Painted {
  View view;
  std::array<std::optional<Cell>, text_rows * text_columns> cells;
};

struct Look {
  attr_t attributes = A_NORMAL;
  short pair = 0;
};

bool is_shade(char character) {
  return character >= platform::light_shade && character <= platform::dark_shade;
}

/// The PC counts blue as 1 and red as 4; terminals do it the other way round.
int terminal_colour(int colour) { return (colour & 0b1010) | (colour & 1) << 2 | (colour >> 2 & 1); }

// alloc_pair returns -1 when it fails; pair 0, the terminal's default colours, is used then.
short colour_pair(int foreground, int background) {
  return static_cast<short>(
      std::max(alloc_pair(terminal_colour(foreground), terminal_colour(background)), 0));
}

Look look_of(Cell cell, const View& view) {
  constexpr int bright = 8;
  const int foreground = platform::foreground_of(cell.attribute);
  // With blinking on, the top bit of the attribute asks for blinking and not for a bright
  // background, so 12 becomes 4.
  const int background = platform::background_of(cell.attribute) % (view.blink_enabled ? bright : 16);
  const attr_t blink = view.blink_enabled && (cell.attribute & platform::blink_bit) != 0 ? A_BLINK : A_NORMAL;
  const attr_t bold = foreground >= bright ? A_BOLD : A_NORMAL;
  if (view.monochrome || COLORS < 8) {
    const attr_t underline =
        cell.attribute % bright == platform::underline_attribute && background == 0 ? A_UNDERLINE : A_NORMAL;
    // A shade is not reversed, as that would swap its dots and gaps.
    return {blink | bold | underline | (background != 0 && !is_shade(cell.character) ? A_REVERSE : A_NORMAL)};
  }
  // The pair itself carries brightness here, so bold is left out.
  if (COLORS >= 16) return {blink, colour_pair(foreground, background)};
  // Dark grey is no background here, and a black shade on it would vanish: bold black draws it instead.
  if (background == bright && is_shade(cell.character)) return {A_BOLD, colour_pair(foreground % bright, 0)};
  // With 8 colours, bold stands in for a bright foreground: 14 becomes bold 6. A bright background
  // loses its brightness.
  return {blink | bold, colour_pair(foreground % bright, background % bright)};
}

void paint_cell(int row, int column, char32_t glyph, Look look) {
  const std::array<wchar_t, 2> text{static_cast<wchar_t>(glyph)};
  cchar_t painted{};
  setcchar(&painted, text.data(), look.attributes, look.pair, nullptr);
  mvadd_wchnstr(row, column, &painted, 1);
}

void paint_text_page() {
  const platform::VideoState& video = platform::machine().video;
  // The first row gives way only while the cursor is on the last one, which a window of 24 rows
  // would otherwise cut off.
  const View view{LINES < text_rows && video.cursor_row == least_rows ? 1 : 0, video.blink_enabled,
                  video.text_segment == platform::monochrome_segment};
  Painted& painted = platform::program_state<Painted>();
  // A new view can move or recolour every cell, so all that was remembered is dropped.
  if (painted.view != view) painted = {view};
  const platform::TextPage page = platform::shown_text_page();
  for (int i = view.hidden_top_rows * text_columns; i < std::ssize(page); ++i) {
    const Cell cell = page[i];
    if (painted.cells[i] == cell) continue;
    painted.cells[i] = cell;
    paint_cell(i / text_columns - view.hidden_top_rows, i % text_columns, platform::glyph_of(cell.character),
               look_of(cell, view));
  }
  // Comes last because paint_cell moves the curses cursor too.
  move(video.cursor_row - view.hidden_top_rows, video.cursor_column);
}

void paint_picture(platform::Picture picture) {
  // The picture overwrites the text, so the remembered cells no longer hold.
  platform::program_state<Painted>() = {};
  const std::vector<PictureCell> cells = scale_down(std::move(picture), platform::machine().graphics.caption);
  for (int i = 0; i < std::ssize(cells); ++i) {
    const Look look = look_of({.attribute = cells[i].attribute}, {.blink_enabled = false});
    paint_cell(i / text_columns, i % text_columns, cells[i].glyph, look);
  }
  // Parks the cursor in a corner that even the smallest accepted window has.
  move(least_rows - 1, text_columns - 1);
}

void append_utf8(std::string& text, char character) {
  std::array<char, MB_LEN_MAX> bytes{};
  std::mbstate_t state{};
  // On failure wcrtomb returns the largest size_t, which the test below turns into leaving the
  // character out.
  const std::size_t length =
      std::wcrtomb(bytes.data(), static_cast<wchar_t>(platform::glyph_of(character)), &state);
  if (length <= bytes.size()) text.append(bytes.data(), length);
}

}  // namespace

bool window_too_small() { return LINES < least_rows || COLS < text_columns; }

void paint_screen() {
  if (window_too_small()) {
    mvprintw(0, 0, "Skeinwright needs a window of %d columns and %d rows.", text_columns, least_rows);
  } else if (auto picture = platform::shown_picture()) {
    paint_picture(std::move(*picture));
  } else {
    paint_text_page();
  }
  refresh();
}

void forget_painted_screen() {
  platform::program_state<Painted>() = {};
  // Emptying the state has the cells drawn again; clear also makes curses send the whole window at
  // the next refresh.
  clear();
}

int hidden_top_rows() { return platform::program_state<Painted>().view.hidden_top_rows; }

std::string text_left_on_screen() {
  std::string text;
  for (int row = 0; row < text_rows; ++row) {
    std::string line;
    for (const Cell cell : platform::shown_text_page().subspan(row * text_columns, text_columns)) {
      // Shades become blanks, so a row of nothing else is trimmed to nothing and left out.
      append_utf8(line, is_shade(cell.character) ? ' ' : cell.character);
    }
    line.resize(without_end_blanks(line).size());
    if (!line.empty()) text += line + "\n";
  }
  return text;
}

}  // namespace sw::loader
