#pragma once

#include "repwrite/menu_screen.h"

namespace sw::repwrite {

/// Asks the questions of one menu action and carries it out. Every failure is shown.
Status rw_do_action(MenuScreen& screen, dictionary::EntityTypeDescriptor& type, entity::Action action);

}  // namespace sw::repwrite
