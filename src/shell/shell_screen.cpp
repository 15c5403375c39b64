/*
 * Paints the shell's screen in layers: background, shadow, box, then text, so each layer must be
 * drawn before the one that lies on it. Colours come from the state area, with separate cells for
 * monochrome screens, and the texts come from the menu image and the state area. The fixed areas
 * keep the submenu clear of the top menu and the status panel, so a submenu can be wiped without
 * drawing the rest again.
 */
#include "shell/shell_screen.h"

#include <algorithm>
#include <string>

#include "common/date.h"
#include "common/screen.h"
#include "common/state_area.h"
#include "forms/prompts.h"
#include "platform/code_page.h"
#include "session/environment.h"

namespace sw::shell {
namespace {

constexpr Area top_menu_box{.top = 5, .bottom = 20, .left = 9, .right = 28};
// Ends at row 17, just above the panel. It starts two columns left of column 33, so the shadow of
// a box from there on is cleared too.
constexpr Area submenu_space{.top = 5, .bottom = 17, .left = 31};
constexpr Area panel{.top = 18, .bottom = 21, .left = 35, .right = 73};
constexpr std::size_t label_position = 30;

Cell shadow_cell() {
  const StateArea& state = state_area();
  if (state.is_monochrome()) return {platform::light_shade, platform::plain_attribute};
  // A fill colour can set the blink bit, which would make the shadow blink or turn bright.
  return {platform::dark_shade,
          static_cast<std::uint8_t>(platform::colour_attribute(state.fill_colour, 0) & ~platform::blink_bit)};
}

Cell box_cell() {
  const StateArea& state = state_area();
  return {' ', state.is_monochrome() ? platform::reverse_attribute
                                     : platform::colour_attribute(state.highlight_background, 0)};
}

void fill_area(Area area, Cell cell) {
  const ScopedFill fill(cell);
  clear_area(area);
}

/// A box casts its shadow one row down and to the left.
void draw_box(Area box) {
  // The two areas overlap, so the shadow goes first. For the panel it fills rows 19 to 22 and
  // columns 33 to 72, of which the box leaves two columns on the left and one row below.
  fill_area({box.top + 1, box.bottom + 1, box.left - 2, box.right - 1}, shadow_cell());
  fill_area(box, box_cell());
}

void show_shell_title(const session::MenuImage& image) { forms::show_title(image.menu_title.view()); }

void draw_status_panel(const session::MenuImage& image) {
  const StateArea& state = state_area();
  // One line for each of the panel's four rows, 18 to 21; a further line needs a taller panel.
  const std::string lines[] = {
      " Project:" + std::string(state.project_name.trimmed()),
      padded(" User:" + std::string(state.user_name.trimmed()), label_position)
          .append(image.system_label.view()),
      " Date:" + date_time_stamp().date,
      " Free Disk Space: " + std::to_string(session::free_disk_space()),
  };
  draw_box(panel);
  int row = panel.top;
  for (const std::string& line : lines) {
    // Padding to the full 39 columns gives the whole row the highlight style, not just the text.
    put_text(padded(line, panel.right - panel.left + 1), row++, panel.left, Style::highlight);
  }
}

}  // namespace

void draw_shell_screen(const session::MenuImage& image) {
  console().clear_fill_cell = background_fill_cell();
  clear_screen();
  draw_box(top_menu_box);
  forms::draw_menu(image.top_menu);
  show_shell_title(image);
  draw_status_panel(image);
}

void draw_submenu(const forms::Menu& submenu) {
  const auto has_text = [](const forms::MenuItem& item) { return !item.text_lines[0].empty(); };
  // Counts up to the first item without text, so an item after a gap gets no room in the box.
  // Bounds are inclusive: four items from row 6 on take rows 6 to 9.
  const int rows = std::ranges::find_if_not(submenu.items, has_text) - submenu.items.begin();
  draw_box({.top = submenu.origin_row,
            .bottom = submenu.origin_row + rows - 1,
            .left = submenu.origin_column,
            .right = submenu.origin_column + session::submenu_width - 1});
  forms::draw_menu(submenu);
}

void clear_submenu() { clear_area(submenu_space); }

void clear_below_title() { clear_to_end_of_screen(top_menu_box.top, top_menu_box.left); }

}  // namespace sw::shell
