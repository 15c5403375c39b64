#pragma once

#include <span>

#include "session/system_entities.h"

namespace sw::startup {

/// Shows the logo until a key is pressed. Also decides whether the session treats the display as monochrome.
void draw_logo(std::span<const session::LogoRecord> records);

}  // namespace sw::startup
