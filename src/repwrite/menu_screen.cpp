/*
 * Builds the two menus from constant tables, draws them, and turns the index of the chosen item
 * back into an action or a list operation. Because the index is the link, a menu must keep its
 * items in the order of its table, and items that are not offered keep their place. `asking_how`
 * says which menu a redraw shows: `choose_list_operation` sets it, and `tidy_screen` resets it
 * before the next action is chosen.
 */
#include "repwrite/menu_screen.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "entity/action_item.h"
#include "forms/prompts.h"

namespace sw::repwrite {
namespace {

using entity::Action;
using entity::ActionItem;

constexpr int menu_row = 5;
constexpr int actions_column = 49;
constexpr int exit_column = 10;

// Rows count from `menu_row`, while columns are absolute because the origin column of the main
// menu is 0: Execute stands at row 5 + 12 = 17, column 59. Exit and the blank item both carry
// `Action::none`, but the blank one has no hot key and so is disabled.
constexpr std::array<ActionItem, 13> main_items{{
    {Action::modify, " Modify", "", 'M', 0, 49, "Change an existing entry"},
    {Action::add, "  Add", "", 'A', 0, 59, "Create a new entry"},
    {Action::remove, " Delete", "", 'D', 0, 69, "Erase an existing entry"},
    {Action::copy, "  Copy", "", 'C', 4, 49, "Make a copy of an existing entry"},
    {Action::rename, " Rename", "", 'R', 4, 59, "Change the name of an existing entry"},
    {Action::list, "  List", "", 'L', 4, 69, "Display a list of selected entries"},
    {Action::inspect, " Inspect", "", 'I', 8, 49, "Display an entry"},
    {Action::output, " Output", "", 'O', 8, 59, "Print the screen images of entries"},
    {Action::summary, " Summary", "", 'S', 8, 69, "Print a list of selected entries"},
    {Action::execute, " Execute", "   (X)", 'X', 12, 59, "Run a report, using a defined entry"},
    {Action::analysis_prep, "Analysis", "Prep(P)", 'P', 12, 69, "Prepare graphic relationships for analysis"},
    {Action::none, "  Exit", "", 'E', 12, exit_column, ""},
    {Action::none, " ", "", '\0', 12, 49, ""},
}};

struct HowItem {
  char number;  ///< Its place in the menu, and its hot key.
  std::string_view text;
  Action offered_for;
};

constexpr Action both = Action::add | Action::modify;

/// In the order of `ListOperation`.
constexpr std::array<HowItem, 10> how_items{{
    {'1', "Screen Input", both},
    {'2', "Union", both},
    {'3', "Intersection", both},
    {'4', "Difference", both},
    {'5', "Subtraction", both},
    {'6', "SWD Selection", Action::add},
    {'6', "Sort by Name", Action::modify},
    {'7', "SWD Selection from List", both},
    {'8', "SWD Report Execution", Action::add},
    {'8', "SWD Sort", Action::modify},
}};

void clear_menu_box(const forms::Menu& menu, int left) {
  int height = 0;
  // The lowest item decides the height: one at offset 12 with 3 lines would give 15, and a last
  // row of 5 + 15 - 1 = 19.
  for (const forms::MenuItem& item : menu.items) height = std::max(height, item.row_offset + item.line_count);
  clear_area({.top = menu.origin_row, .bottom = menu.origin_row + height - 1, .left = left});
}

/// The prompts for one name and for a destination lie within these fields, and go with them.
void clear_list_name_fields() { clear_area(name_fields_area); }

}  // namespace

forms::Menu make_main_menu() {
  forms::Menu menu{.origin_column = 0, .origin_row = menu_row};
  for (const ActionItem& item : main_items) {
    const auto flags = item.hot_key == '\0' ? forms::ItemFlags::disabled : forms::ItemFlags::selectable;
    menu.items.push_back(menu_item_of(item, flags));
  }
  return menu;
}

forms::Menu make_list_how_menu() {
  forms::Menu menu{.origin_column = actions_column, .origin_row = menu_row};
  for (const HowItem& item : how_items) {
    // Two items that share a number share a row as well, so only one of them may be offered at a
    // time: both with '6' get the offset 2 * 5 = 10.
    menu.items.push_back({.text_lines = {std::string{' ', item.number, ' ', ' '}.append(item.text)},
                          .item_width = 28,
                          .hot_key = item.number,
                          .row_offset = 2 * (item.number - '1')});
  }
  return menu;
}

void rw_draw_screen(const MenuScreen& screen) {
  clear_screen();
  forms::show_title(screen.title);
  draw_menu(screen.asking_how ? screen.list_how_menu : screen.rw_main_menu);
  show_message(current_message());
  console().screen_intact = true;
}

void tidy_screen(MenuScreen& screen) {
  // The flag must be down before the redraw, or `rw_draw_screen` would put the list menu back.
  const bool asked_how = std::exchange(screen.asking_how, false);
  if (asked_how || !console().screen_intact) return rw_draw_screen(screen);
  clear_list_name_fields();
}

std::optional<Action> choose_action(MenuScreen& screen) {
  run_menu(screen.rw_main_menu);
  const Action action = main_items[screen.rw_main_menu.current_item].action;
  return action == Action::none ? std::nullopt : std::optional(action);
}

std::optional<reportdef::ListOperation> choose_list_operation(MenuScreen& screen, Action action) {
  forms::Menu& menu = screen.list_how_menu;
  for (std::size_t item = 0; item < how_items.size(); ++item) {
    const bool offered = has(how_items[item].offered_for, action);
    menu.items[item].item_flags = offered ? forms::ItemFlags::selectable : forms::ItemFlags::absent;
  }
  clear_menu_box(screen.rw_main_menu, exit_column);
  show_message(action == Action::add ? "Add how?" : "Modify how?");
  // Set before the menu runs, so that a full redraw while the names are asked for keeps this menu.
  // It stays set after a cancel too.
  screen.asking_how = true;
  draw_menu(menu);
  if (run_menu(menu, forms::cancellable_menu) != Status::ok) return std::nullopt;
  return static_cast<reportdef::ListOperation>(menu.current_item);
}

}  // namespace sw::repwrite
