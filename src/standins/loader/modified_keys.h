// The keys beyond those that every program tests, with the modifiers held with them, as the PC reports them.
#pragma once

#include <optional>
#include <string_view>

#include "platform/console.h"

namespace sw::loader {

/// The PC's scan code of a terminal's function key, arrow or editing key with Shift, Ctrl or Alt, or of Alt
/// with a letter, from a whole escape sequence in the xterm style: "\x1b[15~", "\x1b[1;5D", "\x1bO2P",
/// "\x1b[27;3;101~" or "\x1b[101;3u". None for any other sequence.
std::optional<platform::InputEvent> modified_key_event(std::string_view sequence);

}  // namespace sw::loader
