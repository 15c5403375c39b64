#include "forms/menu.h"

#include <algorithm>
#include <functional>

#include "common/keys.h"
#include "common/messages.h"

namespace sw::forms {
namespace {

bool can_be_chosen(const MenuItem& item) {
  return !has(item.item_flags, ItemFlags::disabled | ItemFlags::blanked);
}

Style item_style(MenuOptions options) { return options.swapped_styles ? Style::normal : Style::highlight; }
Style current_style(MenuOptions options) { return options.swapped_styles ? Style::highlight : Style::normal; }

/// The number of items before the first whose first `lines` lines are empty.
int item_count(const Menu& menu, int lines = 2) {
  const auto has_no_text = [lines](const MenuItem& item) {
    return std::all_of(item.text_lines.begin(), item.text_lines.begin() + lines,
                       std::mem_fn(&std::string::empty));
  };
  return static_cast<int>(std::ranges::find_if(menu.items, has_no_text) - menu.items.begin());
}

bool has_item(const Menu& menu, int item) { return item >= 0 && item < std::ssize(menu.items); }

void draw_item(const Menu& menu, int item, Style style) {
  if (has_item(menu, item)) draw_menu_item(menu.items[item], menu, style);
}

template <class Test>
std::optional<int> find_choice(const Menu& menu, Test test) {
  for (int item = 0, count = item_count(menu); item < count; ++item) {
    if (can_be_chosen(menu.items[item]) && test(menu.items[item])) return item;
  }
  return std::nullopt;
}

/// The nearest selectable item in a direction, going round the ends.
std::optional<int> next_selectable(const Menu& menu, int from, int direction) {
  const int count = item_count(menu);
  for (int distance = 1; distance <= count; ++distance) {
    const int item = (from + direction * distance + count) % count;
    if (menu.items[item].item_flags == ItemFlags::selectable) return item;
  }
  return std::nullopt;
}

int start_position(const Menu& menu) {
  const int item = menu.current_item;
  if (has_item(menu, item) && !has(menu.items[item].item_flags, ItemFlags::not_drawn)) return item;
  return next_selectable(menu, -1, 1).value_or(0);
}

struct MenuRun {
  std::span<Menu* const> menus;
  MenuOptions options;
  int position = 0;  ///< The marked item of the last menu.

  [[nodiscard]] Menu& menu() const { return *menus.back(); }
  [[nodiscard]] MenuChoice ending(Status status) const {
    return {status, static_cast<int>(menus.size()) - 1};
  }
};

void move_mark(MenuRun& run, int direction) {
  draw_item(run.menu(), run.position, item_style(run.options));
  run.position = next_selectable(run.menu(), run.position, direction).value_or(run.position);
}

void show_help(const MenuItem& item) {
  show_message(item.help_text.empty() ? "Please see your Reference Guide for help" : item.help_text);
}

MenuChoice choose(MenuRun& run, int item) {
  clear_message();
  run.menu().current_item = item;
  return run.ending(Status::ok);
}

std::optional<MenuChoice> choose_by_click(MenuRun& run, Input click) {
  for (int number = 0; number < std::ssize(run.menus); ++number) {
    Menu& menu = *run.menus[number];
    const std::optional<int> item = hit_test_menu(menu, click.row, click.column);
    if (!item) continue;
    const bool is_last = &menu == &run.menu();
    if (!is_last) redraw_menu_choice(run.menu(), run.position, run.menu().current_item, run.options);
    redraw_menu_choice(menu, is_last ? run.position : menu.current_item, *item, run.options);
    menu.current_item = *item;
    return MenuChoice{Status::ok, number};
  }
  return std::nullopt;
}

std::optional<MenuChoice> choose_by_hot_key(MenuRun& run, KeyCode key) {
  const std::optional<int> item = find_choice(run.menu(), [key](const MenuItem& candidate) {
    return candidate.hot_key != '\0' && is_key(key, to_upper(candidate.hot_key));
  });
  if (!item) {
    show_message("This is not a known command");
    return std::nullopt;
  }
  if (has(run.menu().items[*item].item_flags, ItemFlags::not_drawn)) {
    draw_item(run.menu(), *item, item_style(run.options));
  } else {
    redraw_menu_choice(run.menu(), run.position, *item, run.options);
  }
  return choose(run, *item);
}

std::optional<MenuChoice> cancel(const MenuRun& run) {
  clear_message();
  if (!run.options.cancellable) return std::nullopt;
  redraw_menu_choice(run.menu(), run.position, run.menu().current_item, run.options);
  return run.ending(Status::cancelled);
}

std::optional<MenuChoice> apply_input(MenuRun& run, Input input) {
  using enum KeyCode;
  switch (input.key) {
    case left_button:
      return choose_by_click(run, input);
    case up:
    case left:
    case shift_tab:
      move_mark(run, -1);
      break;
    case down:
    case right:
    case tab:
    case space:
      move_mark(run, 1);
      break;
    case enter:
    case f3:
      return choose(run, run.position);
    case f2:
      show_help(run.menu().items[run.position]);
      break;
    case escape:
    case right_button:
    case both_buttons:
      return cancel(run);
    default:
      return choose_by_hot_key(run, input.key);
  }
  return std::nullopt;
}

}  // namespace

void draw_menu(const Menu& menu, MenuOptions options) {
  for (int item = 0, count = item_count(menu, max_item_lines); item < count; ++item) {
    if (has(menu.items[item].item_flags, ItemFlags::not_drawn)) continue;
    draw_item(menu, item, item == menu.current_item ? current_style(options) : item_style(options));
  }
}

void draw_menu_item(const MenuItem& item, const Menu& menu, Style style) {
  const int row = menu.origin_row + item.row_offset;
  const int column = menu.origin_column + item.column_offset;
  const int width = std::clamp(item.item_width, 0, screen_columns);
  for (int line = 0; line < std::clamp<int>(item.line_count, 1, item.text_lines.size()); ++line) {
    put_text(padded(has(item.item_flags, ItemFlags::blanked) ? "" : item.text_lines[line], width), row + line,
             column, style);
  }
  set_cursor(row, column - 1);
}

void redraw_menu_choice(const Menu& menu, int old_item, int new_item, MenuOptions options) {
  if (old_item == new_item) return;
  draw_item(menu, old_item, item_style(options));
  draw_item(menu, new_item, current_style(options));
}

std::optional<int> hit_test_menu(const Menu& menu, int row, int column) {
  return find_choice(menu, [&](const MenuItem& item) {
    const int down = row - menu.origin_row - item.row_offset;
    const int across = column - menu.origin_column - item.column_offset;
    return down >= 0 && down < item.line_count && across >= 0 && across <= item.item_width;
  });
}

MenuChoice run_menu_list(std::span<Menu* const> menus, MenuOptions options) {
  MenuRun run{menus, options, start_position(*menus.back())};
  if (run.menu().items.empty()) return run.ending(Status::cancelled);
  while (true) {
    draw_item(run.menu(), run.position, current_style(options));
    const Input input = wait_input(WaitMode::pointer);
    if (!current_message().empty()) clear_message();
    if (const auto choice = apply_input(run, input)) return *choice;
  }
}

Status run_menu(Menu& menu, MenuOptions options) { return run_menu_list(std::array{&menu}, options).status; }

char current_hot_key(const Menu& menu) {
  return has_item(menu, menu.current_item) ? menu.items[menu.current_item].hot_key : '\0';
}

}  // namespace sw::forms
