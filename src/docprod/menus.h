// The facility's two menus: what to work on, and what to do with it.
#pragma once

#include <array>
#include <string_view>

#include "entity/action.h"
#include "forms/menu.h"

namespace sw::docprod {

struct DocumentObject {
  dictionary::TypeNumber type;
  std::string_view name_label;
  entity::Action actions;
};

/// In the order of the object menu, whose last item, Exit, has none.
extern const std::array<DocumentObject, 3> document_objects;

forms::Menu object_menu();

/// The other actions are blanked. It starts on `preferred`, or else on the first that the object has.
forms::Menu action_menu(const DocumentObject& object, entity::Action preferred);

entity::Action current_action(const forms::Menu& action_menu);

void clear_action_menu();

}  // namespace sw::docprod
