// What the shell draws.
#pragma once

#include "session/menu_image.h"

namespace sw::shell {

/// The background, the top menu, the title and the status panel.
void draw_shell_screen(const session::MenuImage& image);

/// A submenu in its box, beside the top menu.
void draw_submenu(const forms::Menu& submenu);
void clear_submenu();

void clear_below_title();

}  // namespace sw::shell
