/*
 * Builds the object menu and the action menu from fixed tables. The chosen object supplies a set
 * of actions, which decides what the action menu lets the user select. Positions tie the parts
 * together: a menu index is used directly as an index into the action table, so the two must keep
 * the same order and length.
 */
#include "docprod/menus.h"

#include <algorithm>

#include "entity/action_item.h"

namespace sw::docprod {
namespace {

using entity::Action;
using entity::ActionItem;
using enum Action;

constexpr int menu_row = 5;
constexpr int action_column = 51;
constexpr int last_action_row = 21;

constexpr std::string_view verify_help = "Check to see there are no errors in the definition";

// The two numbers after the hot key place the button in a grid: rows 0, 4, 8 and 12, columns 0, 10
// and 20, counted from the menu's origin. Adding a row here also moves the indexes that
// `current_action` reads.
constexpr std::array<ActionItem, 13> action_items{{
    {modify, " Modify", "", 'M', 0, 0, "Inspect/Change an existing entry"},
    {add, "  Add", "", 'A', 0, 10, "Create a new entry"},
    {Action::remove, " Delete", "", 'D', 0, 20, "Erase an existing entry"},
    {copy, "  Copy", "", 'C', 4, 0, "Make a copy of an existing entry"},
    {Action::rename, " Rename", "", 'R', 4, 10,
     "Change the name of an existing entry by specifying old and new name"},
    {list, "  List", "", 'L', 4, 20, "Display list of selected entries"},
    {inspect, "Inspect", "", 'I', 8, 0, "Display an existing entry"},
    {output, " Output", "", 'O', 8, 10, "Produce the screen image of selected entries"},
    {summary, "Summary", "Output ", 'S', 8, 20, "Print a list of key attributes for selected entities"},
    {verify, " Verify", "", 'V', 12, 0, verify_help},
    {execute, "Execute", "  (X)  ", 'X', 12, 10,
     "Produce a Physical Document described by the selected entry"},
    {generate, "Generate", "", 'G', 12, 20, verify_help},
    {analysis_prep, "Analysis", "Prep(P)", 'P', 12, 20, "Prepare graphic relationships for analysis"},
}};

constexpr Action maintenance =
    modify | add | Action::remove | copy | Action::rename | list | inspect | output | summary;
// Generate is in neither set, so its button is blanked for all three objects.
constexpr Action production = verify | execute | analysis_prep;

// The hot key is the first character of the label, so a label must not be empty or start with a
// blank. Exit, whose label does, is built by hand.
forms::MenuItem object_item(const char* text, int row_offset, const char* help) {
  return {.text_lines = {text},
          .item_width = 16,
          .line_count = 2,
          .hot_key = text[0],
          .help_text = help,
          .row_offset = row_offset};
}

}  // namespace

// Rows must stay in step with the first three items of `object_menu`. A group has no production
// actions, so it can be maintained but not verified or executed by itself.
const std::array<DocumentObject, 3> document_objects{{
    {dictionary::TypeNumber::document_graph, "Doc Graph Name: ", list | production},
    {dictionary::TypeNumber::document_group, "Doc Group Name: ", maintenance},
    {dictionary::TypeNumber::document_fragment, "Fragment Name: ", maintenance | production},
}};

forms::Menu object_menu() {
  return {.items = {object_item("G   Doc Graph    ", 0,
                                "Representation of a hierarchical structure that outlines a document"),
                    object_item("D   Doc Group    ", 3,
                                "A collection of related parts of a document that share a common title"),
                    object_item("F  Doc Fragment  ", 6,
                                "A discrete part of a document that describes its physical output "),
                    {.text_lines = {"", " Exit"},
                     .item_width = 6,
                     .line_count = 2,
                     .hot_key = 'E',
                     .help_text = "Select Documentation function or other Main Menu facility",
                     .row_offset = 12,
                     .column_offset = 2}},
          .origin_column = 3,
          .origin_row = menu_row};
}

forms::Menu action_menu(const DocumentObject& object, Action preferred) {
  forms::Menu menu{.origin_column = action_column, .origin_row = menu_row};
  for (const ActionItem& item : action_items) {
    const auto flags =
        has(object.actions, item.action) ? forms::ItemFlags::selectable : forms::ItemFlags::blanked;
    // A blanked action still gets its item. Leaving it out would shift the later ones away from
    // their rows in `action_items`.
    menu.items.push_back(menu_item_of(item, flags));
  }
  // When the preferred action is missing, the search takes the object's whole set and stops at its
  // first table row. A graph with `modify` preferred has no such action, so the menu starts on
  // List, index 5.
  const Action wanted = has(object.actions, preferred) ? preferred : object.actions;
  const auto* first =
      std::ranges::find_if(action_items, [&](const ActionItem& item) { return has(wanted, item.action); });
  menu.current_item = static_cast<int>(first - action_items.begin());
  return menu;
}

Action current_action(const forms::Menu& action_menu) {
  return action_items[action_menu.current_item].action;
}

void clear_action_menu() { clear_area({.top = menu_row, .bottom = last_action_row, .left = action_column}); }

}  // namespace sw::docprod
