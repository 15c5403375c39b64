/*
 * Builds the session's menus in a MenuImage from the menu and facility records of the system
 * dictionary. The top menu is loaded first; then a link of type FAC is turned into a facility
 * entry, and one of type MNU into a submenu with facility entries of its own. Items and links
 * travel together in a LoadedMenu, where position n of a record is index n - 1 in both lists. Only
 * a failure of the top menu is returned; a submenu that can't be loaded leaves its branch as it
 * was.
 */
#include "startup/menu_loader.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/messages.h"
#include "session/system_entities.h"
#include "startup/system_entity.h"

namespace sw::startup {
namespace {

using dictionary::TypeNumber;
using session::MenuEntity;
using session::MenuLink;

// What sets the top menu apart from a submenu. The width also limits how much of an item's text is
// used.
struct MenuShape {
  int item_width = 0;
  int line_count = 0;
  bool has_exit = false;
};
constexpr MenuShape top_menu_shape{.item_width = 20, .line_count = 2, .has_exit = true};
constexpr MenuShape submenu_shape{.item_width = session::submenu_width, .line_count = 1};

struct LoadedMenu {
  std::vector<forms::MenuItem> items;
  std::vector<MenuLink> menu_links;  ///< One for each item.
};

int count_menu_rows(const MenuEntity& entity) {
  int count = 0;
  for (const session::MenuItemRow& row : entity.items) {
    // The highest position counts, not the number of rows: positions 1, 2 and 5 give five items,
    // of which 3 and 4 stay absent. A position of 0 or above the limit adds none.
    if (row.position <= session::max_menu_items) count = std::max<int>(count, row.position);
  }
  return count;
}

/// Positions that no row fills are neither drawn nor selectable.
void layout_menu_items(LoadedMenu& menu, int count, MenuShape shape) {
  for (int number = 0; number < count; ++number) {
    // The placeholder text keeps a gap from ending the menu, as an item without text would. With
    // two lines to an item, the third item of the top menu gets row offset 4.
    menu.items.push_back({.text_lines = {"x"},
                          .item_width = shape.item_width,
                          .line_count = shape.line_count,
                          .row_offset = number * shape.line_count,
                          .item_flags = forms::ItemFlags::absent});
  }
}

bool has_position(const LoadedMenu& menu, std::size_t position) {
  return position >= 1 && position <= menu.items.size();
}

std::string_view text_of(const session::MenuItemRow& row, MenuShape shape) {
  // The cut comes before the trim, so a top menu text that is blank in its first 20 characters
  // counts as empty.
  return until_nul(trimmed(row.text.view().substr(0, shape.item_width)));
}

/// An item without text ends its menu, which in the top menu would put EXIT out of reach.
bool is_used(const session::MenuItemRow& row, const LoadedMenu& menu, MenuShape shape) {
  return has_position(menu, row.position) && !(shape.has_exit && text_of(row, shape).empty());
}

void fill_menu_items(LoadedMenu& menu, const MenuEntity& entity, MenuShape shape) {
  for (const session::MenuItemRow& row : entity.items) {
    if (!is_used(row, menu, shape)) continue;
    forms::MenuItem& item = menu.items[row.position - 1];
    item.text_lines[0] = text_of(row, shape);
    item.hot_key = row.hot_key;
    // A blank or a NUL as the hot key leaves the item absent, though its text is filled in.
    item.item_flags = row.hot_key > ' ' ? forms::ItemFlags::selectable : forms::ItemFlags::absent;
  }
  for (const session::MenuHelpRow& row : entity.help) {
    if (has_position(menu, row.position)) menu.items[row.position - 1].help_text = row.text.trimmed();
  }
}

void copy_menu_links(LoadedMenu& menu, const MenuEntity& entity, MenuShape shape) {
  menu.menu_links.resize(menu.items.size());
  for (const session::MenuItemRow& row : entity.items) {
    // The test and the order are those of fill_menu_items, so when two used rows share a position,
    // text and link both come from the later one.
    if (is_used(row, menu, shape)) menu.menu_links[row.position - 1] = row.link;
  }
}

Status load_menu_form(std::string_view name, MenuShape shape, LoadedMenu& menu) {
  const auto entity = read_system_entity<MenuEntity>(TypeNumber::menu, name);
  if (!entity) return Status::reported;
  const int count = count_menu_rows(*entity);
  if (count == 0) {
    acknowledge(message_text(Message::menu_is_empty).append(trimmed(name)));
    return Status::reported;
  }
  return alloc_or_report(out_of_memory_error, [&] {
    layout_menu_items(menu, count, shape);
    fill_menu_items(menu, *entity, shape);
    copy_menu_links(menu, *entity, shape);
  });
}

session::FacilityEntry facility_entry(const MenuLink& link, const session::FacilityEntity& entity) {
  // A menu record is stored without its trailing blanks, so the name of its last link may end in NULs.
  session::FacilityEntry entry{.name = link.name.trimmed(),
                               .facility_type = entity.facility_type,
                               .privilege_letter = entity.privilege_letter,
                               .access_letter = entity.access_letter,
                               .argument_mode = entity.argument_mode,
                               .argument_text = entity.argument_text};
  // Nothing is put between the two words, so the directory has to bring its own separator:
  // `C:\BIN\` and `ED` give `C:\BIN\ED`.
  const std::string command =
      std::string(first_word(entity.directory.view())).append(first_word(entity.program.view()));
  command.copy(entry.program_command.chars.data(),
               entry.program_command.chars.size());  // It may fill the field.
  return entry;
}

/// `place_of(n)` is where the entry of link n goes.
template <class Place>
void load_facilities(const std::vector<MenuLink>& links, Place place_of) {
  for (std::size_t number = 0; number < links.size(); ++number) {
    const MenuLink& link = links[number];
    if (link.type_code.view() != "FAC") continue;
    const auto entity = read_system_entity<session::FacilityEntity>(TypeNumber::facility, link.name.view());
    // A facility that can't be read ends the loop, and the entries for the links after it stay as
    // they were.
    if (!entity) return;
    place_of(number) = facility_entry(link, *entity);
  }
}

void load_submenu(session::MenuImage& image, int top_item, std::string_view name) {
  image.top_menu.current_item = top_item;
  LoadedMenu menu;
  if (load_menu_form(name, submenu_shape, menu) != Status::ok) return;
  session::Branch& branch = image.branches[top_item];
  branch.submenu.items = menu.items;
  image.remembered_items[top_item] = menu.items.size();
  load_facilities(
      menu.menu_links, [&](std::size_t item) -> auto& { return branch.facilities[item]; });
}

}  // namespace

Status load_menus(session::MenuImage& image) {
  LoadedMenu top;
  if (load_menu_form(image.top_menu_name.view(), top_menu_shape, top) != Status::ok) return Status::reported;
  image.top_menu.items = top.items;
  image.top_menu.items.push_back(session::exit_item());
  // A link has one type code, so a top item that leads to a facility has no submenu, and slot 0 of
  // its branch is free. With plain `auto` the lambda would return a copy, and the entry would be
  // lost.
  load_facilities(
      top.menu_links, [&](std::size_t item) -> auto& { return image.branches[item].facilities[0]; });
  // EXIT was added to the items without a link, so this count must leave it out to keep within
  // `menu_links`.
  for (int item = 0; item < image.menu_count(); ++item) {
    const MenuLink& link = top.menu_links[item];
    if (link.type_code.view() == "MNU") load_submenu(image, item, link.name.view());
  }
  return Status::ok;
}

}  // namespace sw::startup
