// The boxes in which the facilities offer their actions.
#pragma once

#include <string>
#include <string_view>

#include "entity/action.h"
#include "forms/menu.h"

namespace sw::entity {

struct ActionItem {
  Action action = Action::none;
  std::string_view text;
  std::string_view text_below;
  char hot_key = '\0';
  int row_offset = 0;
  int column_offset = 0;
  std::string_view help;
};

/// A box of three lines, with the text in the middle one.
inline forms::MenuItem menu_item_of(const ActionItem& item, forms::ItemFlags flags) {
  return {.text_lines = {"", std::string(item.text), std::string(item.text_below)},
          .item_width = 8,
          .line_count = 3,
          .hot_key = item.hot_key,
          .help_text = std::string(item.help),
          .row_offset = item.row_offset,
          .column_offset = item.column_offset,
          .item_flags = flags};
}

}  // namespace sw::entity
