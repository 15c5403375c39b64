#pragma once

#include "standins/swsetup/source.h"

namespace sw::swsetup {

/// Refuses a source of the system dictionary with which no session could start, or whose menus lead nowhere.
void check_menus(const Source& source);

}  // namespace sw::swsetup
