/*
 * Rebuilds a menu image from its stored bytes. After a check of the size, the bytes are loaded
 * whole into a `Decoder`, and menus, items, texts and entries are followed from there by address.
 * A helper that meets a bad address or number sets `damaged` and goes on with an empty or zero
 * value, so its callers need no error path. `decode_menu_image` looks at the flag once, after the
 * walk, and then gives up the whole image.
 */
#include <algorithm>

#include "session/stored_menu_image.h"

namespace sw::session {
namespace {

struct Decoder {
  StoredMenuImage stored;
  bool damaged = false;
};

/// From an address to the end of the arena, which must be at least `size` bytes.
std::string_view arena_from(Decoder& decoder, NearAddress address, std::size_t size) {
  // In 16 bits an address below the base wraps to a large offset and fails the next test. With
  // base 0x0400, address 0x0535 gives 0x0135, the arena's start, but 0x0300 gives 0xFF00.
  const std::size_t offset = static_cast<std::uint16_t>(address - decoder.stored.image_base);
  // The shared empty string lies just before the arena and may be pointed at too.
  if (offset >= empty_string_offset && offset + size <= arena_end_offset) {
    return view_of(decoder.stored).substr(offset, arena_end_offset - offset);
  }
  decoder.damaged = true;
  return {};
}

std::string read_text(Decoder& decoder, NearAddress address) {
  // Address 0 is an absent text and not damage.
  return address == 0 ? std::string() : std::string(until_nul(arena_from(decoder, address, 1)));
}

int checked_below(Decoder& decoder, int number, int limit) {
  if (number >= 0 && number < limit) return number;
  decoder.damaged = true;
  return 0;
}

StoredMenuItem item_at(Decoder& decoder, const StoredMenu& menu, int number) {
  // The item must fit whole: number 2 starts at byte 36 and needs 54 bytes from the menu's first
  // item on.
  const std::size_t offset = number * sizeof(StoredMenuItem);
  return load<StoredMenuItem>(arena_from(decoder, menu.items, offset + sizeof(StoredMenuItem)), offset);
}

forms::MenuItem read_item(Decoder& decoder, const StoredMenuItem& stored) {
  return {.text_lines = {read_text(decoder, stored.text_line1), read_text(decoder, stored.text_line2),
                         read_text(decoder, stored.text_line3)},
          .item_width = checked_below(decoder, stored.item_width, screen_columns + 1),
          .line_count = checked_below(decoder, stored.line_count, forms::max_item_lines + 1),
          .hot_key = read_text(decoder, stored.hot_key)[0],
          .help_text = read_text(decoder, stored.help_text),
          .row_offset = stored.row_offset,
          .column_offset = stored.column_offset,
          .item_flags = stored.item_flags};
}

forms::Menu read_menu(Decoder& decoder, const StoredMenu& stored, int count) {
  forms::Menu menu{.origin_column = stored.origin_column, .origin_row = stored.origin_row};
  for (int number = 0; number < count; ++number) {
    menu.items.push_back(read_item(decoder, item_at(decoder, stored, number)));
  }
  return menu;
}

Branch read_branch(Decoder& decoder, std::size_t row) {
  const StoredMenu& menu = decoder.stored.submenus[row];
  // An item whose first text address is 0 ends the menu. An empty first line doesn't, as it has
  // the address of the shared empty string. A menu of eight items stops at the limit.
  int count = 0;
  while (menu.items != 0 && count < max_menu_items && item_at(decoder, menu, count).text_line1 != 0) ++count;
  Branch branch{read_menu(decoder, menu, count)};
  for (std::size_t column = 0; column < branch.facilities.size(); ++column) {
    const NearAddress address = decoder.stored.facility_table[row][column];
    if (address == 0) continue;
    branch.facilities[column] = load<FacilityEntry>(arena_from(decoder, address, sizeof(FacilityEntry)));
  }
  return branch;
}

void read_menus(Decoder& decoder, MenuImage& image) {
  const StoredMenuImage& stored = decoder.stored;
  // Accepts 1 to 8: a count of 0 becomes -1 and is damage, while 8 becomes 7 and passes.
  const int count = checked_below(decoder, stored.menu_count - 1, max_menu_items) + 1;
  image.top_menu = read_menu(decoder, stored.top_menu, count);
  image.top_menu.items.push_back(exit_item());
  // EXIT has the index `count`, so the limit is one higher.
  image.top_menu.current_item = checked_below(decoder, stored.top_menu.current_item, count + 1);
  for (std::size_t row = 0; row < image.branches.size(); ++row) {
    image.branches[row] = read_branch(decoder, row);
  }
  image.current_top_item = checked_below(decoder, stored.current_top_item, max_menu_items);
  image.open_submenu_item = checked_below(decoder, stored.open_submenu.current_item, max_menu_items);
  std::ranges::transform(stored.remembered_items, image.remembered_items.begin(),
                         [&](int item) { return checked_below(decoder, item, max_menu_items + 1); });
}

}  // namespace

std::optional<MenuImage> decode_menu_image(std::string_view bytes) {
  if (bytes.size() != menu_image_size) return std::nullopt;
  Decoder decoder{load<StoredMenuImage>(bytes)};
  const StoredMenuImage& stored = decoder.stored;
  MenuImage image{.menu_title = stored.menu_title.view(),
                  .system_label = stored.system_label.view(),
                  .top_menu_name = stored.top_menu_name,
                  .shell_state_block = {stored.shell_state, stored.saved_state,
                                        std::string(stored.start_directory.view()), stored.swsize}};
  read_menus(decoder, image);
  if (decoder.damaged) return std::nullopt;
  return image;
}

}  // namespace sw::session
