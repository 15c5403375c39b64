// Menus: items at fixed places on the screen, chosen with the keys or the mouse.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/flags.h"
#include "common/screen.h"
#include "common/status.h"

namespace sw::forms {

/// The arrow keys reach only items that are `selectable`.
enum class ItemFlags : std::uint16_t {
  selectable = 0,
  disabled = 1,   ///< Drawn, but can't be chosen.
  not_drawn = 2,  ///< Its hot key and a click on its place still choose it.
  absent = 3,     ///< Both of these.
  blanked = 4,    ///< Drawn as blanks, and can't be chosen.
};
constexpr bool is_flag_set(ItemFlags) { return true; }

inline constexpr int max_item_lines = 3;

struct MenuItem {
  std::array<std::string, max_item_lines> text_lines;
  int item_width = 0;
  int line_count = 1;
  char hot_key = '\0';
  std::string help_text;
  int row_offset = 0;  ///< From the menu's origin, as is the column.
  int column_offset = 0;
  ItemFlags item_flags = ItemFlags::selectable;
};

struct Menu {
  std::vector<MenuItem> items;  ///< An item without text ends the menu early.
  int current_item = 0;         ///< Changes only when a choice is made.
  int origin_column = 1;
  int origin_row = 1;
};

struct MenuOptions {
  bool cancellable = false;
  bool swapped_styles = false;  ///< The current item is highlighted and the others are not.
};

inline constexpr MenuOptions cancellable_menu{.cancellable = true};

void draw_menu(const Menu& menu, MenuOptions options = {});

/// Leaves the cursor just left of the item.
void draw_menu_item(const MenuItem& item, const Menu& menu, Style style);

/// Moves the mark of the current item on the screen.
void redraw_menu_choice(const Menu& menu, int old_item, int new_item, MenuOptions options = {});

/// The item that a click at the position would choose.
std::optional<int> hit_test_menu(const Menu& menu, int row, int column);

struct MenuChoice {
  Status status = Status::ok;  ///< Or `cancelled`.
  int active = 0;              ///< The menu of the list whose `current_item` is the choice.
};

/// Runs menus that have been drawn. The keys work in the last one, the mouse in all.
[[nodiscard]] MenuChoice run_menu_list(std::span<Menu* const> menus, MenuOptions options = {});

/// `ok`, with the choice in `current_item`, or `cancelled`.
Status run_menu(Menu& menu, MenuOptions options = {});

/// The hot key of the current item.
char current_hot_key(const Menu& menu);

}  // namespace sw::forms
