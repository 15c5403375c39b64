// Builds the session's menus from the MNU and FAC entities of the system dictionary.
#pragma once

#include "common/status.h"
#include "session/menu_image.h"

namespace sw::startup {

/// Loads the menu that `top_menu_name` names and all beneath it. Every failure is shown, but only that of the
/// top menu is given: a submenu that can't be loaded stays empty, and a missing facility ends its menu's.
[[nodiscard]] Status load_menus(session::MenuImage& image);

}  // namespace sw::startup
