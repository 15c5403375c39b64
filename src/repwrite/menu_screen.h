// The facility's own screen: its title, the menu of actions, and the menu of ways to make an entity list.
#pragma once

#include <optional>
#include <string_view>

#include "entity/action.h"
#include "forms/menu.h"
#include "forms/prompts.h"
#include "reportdef/request.h"

namespace sw::repwrite {

/// The names of an action are asked for on these rows, from this column on.
inline constexpr Area name_fields_area{
    .top = forms::name_prompt_row, .bottom = forms::destination_row, .left = forms::name_prompt_column};

forms::Menu make_main_menu();
forms::Menu make_list_how_menu();

struct MenuScreen {
  std::string_view title;
  forms::Menu rw_main_menu = make_main_menu();
  forms::Menu list_how_menu = make_list_how_menu();
  bool asking_how = false;  ///< `list_how_menu` stands in the place of the main menu.
};

/// Draws all of the screen, with the current message, and sets `screen_intact`.
void rw_draw_screen(const MenuScreen& screen);

/// Takes away what the last action has left: its questions, or whatever it drew over the screen.
void tidy_screen(MenuScreen& screen);

/// None for Exit.
std::optional<entity::Action> choose_action(MenuScreen& screen);

/// For `add` or `modify`. None when cancelled. The menu stays until the screen is tidied.
std::optional<reportdef::ListOperation> choose_list_operation(MenuScreen& screen, entity::Action action);

}  // namespace sw::repwrite
