#include "shell/shell_screen.h"

#include <algorithm>
#include <string>

#include "common/date.h"
#include "common/screen.h"
#include "common/state_area.h"
#include "forms/prompts.h"
#include "session/environment.h"

namespace sw::shell {
namespace {

constexpr Area top_menu_box{.top = 5, .bottom = 20, .left = 9, .right = 28};
constexpr Area top_menu_shadow{.top = 6, .bottom = 21, .left = 7, .right = 27};
constexpr Area submenu_space{.top = 5, .bottom = 17, .left = 31};
constexpr Area panel{.top = 18, .bottom = 21, .left = 35, .right = 73};
constexpr Area panel_shadow{.top = 19, .bottom = 22, .left = 33, .right = 72};
constexpr std::size_t label_position = 30;

Cell shadow_cell() {
  const StateArea& state = state_area();
  if (state.is_monochrome()) return {'\xB0', 0x07};
  return {'\xB2', static_cast<std::uint8_t>(state.fill_colour * 16 & 0x7F)};
}

Cell box_cell() {
  const StateArea& state = state_area();
  return {' ', static_cast<std::uint8_t>(state.is_monochrome() ? 0x70 : state.highlight_background * 16)};
}

void fill_area(Area area, Cell cell) {
  const ScopedFill fill(cell);
  clear_area(area);
}

void show_shell_title(const session::MenuImage& image) { forms::show_title(image.menu_title.view()); }

void draw_status_panel(const session::MenuImage& image) {
  const StateArea& state = state_area();
  const std::string lines[] = {
      " Project:" + std::string(state.project_name.trimmed()),
      padded(" User:" + std::string(state.user_name.trimmed()), label_position)
          .append(image.system_label.view()),
      " Date:" + date_time_stamp().date,
      " Free Disk Space: " + std::to_string(session::free_disk_space()),
  };
  fill_area(panel_shadow, shadow_cell());
  int row = panel.top;
  for (const std::string& line : lines) {
    put_text(padded(line, panel.right - panel.left + 1), row++, panel.left, Style::highlight);
  }
}

}  // namespace

void draw_shell_screen(const session::MenuImage& image) {
  console().clear_fill_cell = background_fill_cell();
  clear_screen();
  fill_area(top_menu_shadow, shadow_cell());
  fill_area(top_menu_box, box_cell());
  forms::draw_menu(image.top_menu);
  show_shell_title(image);
  draw_status_panel(image);
}

void draw_submenu(const forms::Menu& submenu) {
  const auto has_text = [](const forms::MenuItem& item) { return !item.text_lines[0].empty(); };
  const int rows = std::ranges::find_if_not(submenu.items, has_text) - submenu.items.begin();
  fill_area({.top = 6, .bottom = 5 + rows, .left = 32, .right = 59}, shadow_cell());
  fill_area({.top = 5, .bottom = 4 + rows, .left = 34, .right = 60}, box_cell());
  forms::draw_menu(submenu);
}

void clear_submenu() { clear_area(submenu_space); }

void clear_below_title() { clear_to_end_of_screen(top_menu_box.top, top_menu_box.left); }

}  // namespace sw::shell
