// The menu image as the swap file holds it. docs/formats/session.md describes it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "common/layout.h"
#include "session/menu_image.h"

namespace sw::session {

/// An address in the data segment of the program that wrote the image; 0 for none.
using NearAddress = Le<std::uint16_t>;

struct StoredMenuItem {
  NearAddress text_line1;
  NearAddress text_line2;
  NearAddress text_line3;
  Le<std::int16_t> item_width;
  Le<std::int16_t> line_count;
  NearAddress hot_key;
  NearAddress help_text;
  std::uint8_t row_offset = 0;
  std::uint8_t column_offset = 0;
  Le<forms::ItemFlags> item_flags;
};
static_assert(sizeof(StoredMenuItem) == 18);

struct StoredMenu {
  NearAddress items;  ///< They end with an item without texts.
  std::uint8_t current_item = 0;
  Le<std::int16_t> origin_column;
  Le<std::int16_t> origin_row;
};
static_assert(sizeof(StoredMenu) == 7);

struct StoredMenuImage {
  Le<std::int16_t> menu_count;
  std::array<std::array<NearAddress, max_menu_items>, max_menu_items> facility_table;
  TerminatedText<19> menu_title;
  TerminatedText<7> system_label;
  Reserved<1> reserved_156;
  FixedText<32> top_menu_name;
  StoredMenu top_menu;
  StoredMenu open_submenu;
  std::array<NearAddress, 3> menu_list;
  NearAddress image_base;  ///< Where the image lay, which a reader takes off every other address.
  std::array<StoredMenu, max_menu_items> submenus;
  Reserved<16> reserved_267;
  Le<std::int16_t> current_top_item;
  std::array<Le<std::int16_t>, max_menu_items + 1> remembered_items;
  NearAddress arena_next;
  NearAddress arena_limit;
  Reserved<2> empty_string;
  std::array<char, 9998> arena;
  Le<ShellState> shell_state;
  Le<ShellState> saved_state;
  std::array<NearAddress, named_facility_count> named_facilities;
  TerminatedText<64> start_directory;
  Le<std::int16_t> swsize;
};
static_assert(sizeof(StoredMenuImage) == menu_image_size && offsetof(StoredMenuImage, top_menu) == 0x0BD &&
              offsetof(StoredMenuImage, image_base) == 0x0D1 && offsetof(StoredMenuImage, arena) == 0x135 &&
              offsetof(StoredMenuImage, shell_state) == 0x2843);

inline constexpr std::size_t empty_string_offset = offsetof(StoredMenuImage, empty_string);
inline constexpr std::size_t arena_offset = offsetof(StoredMenuImage, arena);
inline constexpr std::size_t arena_end_offset = offsetof(StoredMenuImage, shell_state);

}  // namespace sw::session
