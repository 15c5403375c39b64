/*
 * Checks the menus of a source against each other: the system definition must exist and name a top
 * menu that exists, each menu must have items, and each item must lead to an entity of the same
 * source. Only the top menu may lead to other menus, so they are at most two deep.
 */
#include "standins/swsetup/menu_check.h"

#include <tuple>

#include "session/menu_image.h"
#include "session/system_entities.h"
#include "standins/swsetup/mistakes.h"

namespace sw::swsetup {
namespace {

/// The values of an item, in the order of its form.
enum ItemValue { place, text, key, link_type, link_name, value_count };

void require_entity(const Source& source, const std::string& code, const Source& name) {
  if (!source[code][name.text()]) name.reject("there is no " + code + " " + name.text());
}

void check_item(const Source& source, const Source& item, bool in_top_menu) {
  const std::vector<Source> values = item.items();
  if (values.size() != value_count) item.reject("an item is a place, a text, a key, FAC or MNU, and a name");
  // Only the range check matters; the number itself isn't used.
  std::ignore = values[place].number(1, session::max_menu_items);
  const std::string code = values[link_type].text();
  // An MNU item fails here in a menu below the top one, even when the menu it names exists.
  if (code != "FAC" && (code != "MNU" || !in_top_menu)) {
    item.reject("an item leads to a FAC or, from the top menu, to an MNU");
  }
  require_entity(source, code, values[link_name]);
}

}  // namespace

void check_menus(const Source& source) {
  const Source definition = source["SYD"][session::system_definition_name];
  if (!definition) source.reject("there is no SYD " + std::string(session::system_definition_name));
  const Source top_menu = definition["Top Menu"];
  require_entity(source, "MNU", top_menu);
  for_each_checked(source["MNU"].entries(), [&](const auto& menu) {
    const std::vector<Source> items = menu.second["Item"].items();
    if (items.empty()) menu.second.reject("a menu needs an `Item`");
    for_each_checked(items,
                     [&](const Source& item) { check_item(source, item, menu.first == top_menu.text()); });
  });
}

}  // namespace sw::swsetup
