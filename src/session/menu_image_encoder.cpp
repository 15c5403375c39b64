/*
 * Lays a menu image out in its stored form, with 16-bit addresses in place of pointers.
 * `fill_arena` hands out pieces of the arena from front to back for entries, items and texts, and
 * notes where each entry went. It has to run first: the header copies a submenu that it stored,
 * and the shell's state needs the addresses of the entries. An image that doesn't fit gives no
 * result.
 */
#include <algorithm>
#include <map>
#include <utility>

#include "session/stored_menu_image.h"

namespace sw::session {
namespace {

// Decoding takes this base off again, so its exact value matters little, but it keeps addresses
// above 0, which stands for none.
constexpr std::uint16_t image_address = 0x0400;

constexpr std::uint16_t address_of(std::size_t offset) { return image_address + offset; }

struct Encoder {
  StoredMenuImage stored{};
  std::size_t next = arena_offset;
  bool full = false;
  // Keyed by the place of each entry in the caller's image, which is what `find_facility` returns.
  std::map<const FacilityEntry*, std::uint16_t> entry_addresses;
};

/// The offset of a new piece of the arena. Once `full` is set, nothing that is stored counts.
std::size_t blr_alloc(Encoder& encoder, std::size_t size) {
  // Pieces start at even offsets. The arena starts at 309, so the first piece is at 310; a text of
  // three bytes there ends at 312, and the next piece is at 314.
  encoder.next = round_up(encoder.next, 2);
  if (encoder.next + size > arena_end_offset) encoder.full = true;
  return std::exchange(encoder.next, encoder.next + size);
}

std::uint16_t add_text(Encoder& encoder, std::string_view text) {
  text = until_nul(text);
  if (text.empty()) return address_of(empty_string_offset);
  // The extra byte is the closing NUL. It needs no write, as `stored` starts out zeroed.
  const std::size_t offset = blr_alloc(encoder, text.size() + 1);
  pad_copy(slice(bytes_of(encoder.stored), offset, text.size()), text);
  return address_of(offset);
}

void add_facilities(Encoder& encoder, const Branch& branch, std::size_t row) {
  for (std::size_t column = 0; column < branch.facilities.size(); ++column) {
    const std::optional<FacilityEntry>& entry = branch.facilities[column];
    if (!entry) continue;
    const std::size_t offset = blr_alloc(encoder, sizeof(FacilityEntry));
    store(bytes_of(encoder.stored), *entry, offset);
    encoder.stored.facility_table[row][column] = encoder.entry_addresses[&*entry] = address_of(offset);
  }
}

StoredMenuItem copy_menu_item(Encoder& encoder, const forms::MenuItem& item) {
  StoredMenuItem stored;
  stored.text_line1 = add_text(encoder, item.text_lines[0]);
  stored.text_line2 = add_text(encoder, item.text_lines[1]);
  stored.text_line3 = add_text(encoder, item.text_lines[2]);
  stored.item_width = item.item_width;
  stored.line_count = item.line_count;
  stored.hot_key = add_text(encoder, {&item.hot_key, 1});
  stored.help_text = add_text(encoder, item.help_text);
  stored.row_offset = item.row_offset;
  stored.column_offset = item.column_offset;
  stored.item_flags = item.item_flags;
  return stored;
}

StoredMenu add_menu(Encoder& encoder, const forms::Menu& menu) {
  StoredMenu stored{{}, static_cast<std::uint8_t>(menu.current_item), menu.origin_column, menu.origin_row};
  if (menu.items.empty()) return stored;
  // The items stay together, ahead of their texts. The one item more is left zeroed and ends the
  // menu for the decoder: three items take 4 * 18 = 72 bytes.
  std::size_t offset = blr_alloc(encoder, (menu.items.size() + 1) * sizeof(StoredMenuItem));
  stored.items = address_of(offset);
  for (const forms::MenuItem& item : menu.items) {
    store(bytes_of(encoder.stored), copy_menu_item(encoder, item), offset);
    offset += sizeof(StoredMenuItem);
  }
  return stored;
}

/// The texts of EXIT belong to the programs and take no room in the arena.
forms::Menu without_exit_texts(forms::Menu top_menu) {
  // `back()` needs a menu with at least one item. The menu is a copy, so the caller's EXIT keeps
  // its texts.
  forms::MenuItem& exit = top_menu.items.back();
  exit.text_lines = {};
  exit.hot_key = '\0';
  exit.help_text.clear();
  return top_menu;
}

/// The top menu's facilities come first, then the submenus' facilities, the submenus and the top menu.
void fill_arena(Encoder& encoder, const MenuImage& image) {
  for (const bool of_submenu : {false, true}) {
    for (std::size_t row = 0; row < image.branches.size(); ++row) {
      const Branch& branch = image.branches[row];
      // The first round takes the branches without a submenu and the second those with one, so
      // each is stored once.
      if (branch.submenu.items.empty() != of_submenu) add_facilities(encoder, branch, row);
    }
  }
  for (std::size_t row = 0; row < image.branches.size(); ++row) {
    encoder.stored.submenus[row] = add_menu(encoder, image.branches[row].submenu);
  }
  encoder.stored.top_menu = add_menu(encoder, without_exit_texts(image.top_menu));
  encoder.stored.arena_next = address_of(encoder.next);
  encoder.stored.arena_limit = address_of(arena_end_offset);
}

void add_header(StoredMenuImage& stored, const MenuImage& image) {
  stored.menu_count = image.menu_count();
  stored.menu_title.assign(image.menu_title.view());
  stored.system_label.assign(image.system_label.view());
  stored.top_menu_name = image.top_menu_name;
  // With eight items before it, EXIT is number 8 and has no branch, so the last branch stands in.
  stored.open_submenu = stored.submenus[std::min(image.top_menu.current_item, max_menu_items - 1)];
  stored.open_submenu.current_item = image.open_submenu_item;
  stored.menu_list[0] = address_of(offsetof(StoredMenuImage, top_menu));
  // Only this state lists the submenu; in the others the second place stays 0.
  if (image.shell_state_block.shell_state == ShellState::submenu) {
    stored.menu_list[1] = address_of(offsetof(StoredMenuImage, open_submenu));
  }
  stored.image_base = image_address;
  stored.current_top_item = image.current_top_item;
  std::ranges::copy(image.remembered_items, stored.remembered_items.begin());
}

void find_named_facilities(Encoder& encoder, const MenuImage& image) {
  for (int number = 0; number < named_facility_count; ++number) {
    const FacilityEntry* entry = find_facility(image, static_cast<NamedFacility>(number));
    // Points at the command inside the entry, 32 bytes on: an entry at 0x0536 gives 0x0556. The
    // lookup relies on `fill_arena` having stored the entry.
    encoder.stored.named_facilities[number] =
        entry != nullptr ? encoder.entry_addresses[entry] + offsetof(FacilityEntry, program_command)
                         : address_of(empty_string_offset);
  }
}

void add_shell_state(Encoder& encoder, const MenuImage& image) {
  const ShellStateBlock& block = image.shell_state_block;
  StoredMenuImage& stored = encoder.stored;
  stored.shell_state = block.shell_state;
  stored.saved_state = block.saved_state;
  find_named_facilities(encoder, image);
  stored.start_directory.assign(block.start_directory);
  stored.swsize = block.swsize;
}

}  // namespace

std::optional<std::string> encode_menu_image(const MenuImage& image) {
  Encoder encoder;
  fill_arena(encoder, image);
  if (encoder.full) return std::nullopt;
  add_header(encoder.stored, image);
  // 0 is also the number of `login`, so that state can leave the last fields as they are.
  if (image.shell_state_block.shell_state != ShellState::login) add_shell_state(encoder, image);
  return std::string(view_of(encoder.stored));
}

}  // namespace sw::session
