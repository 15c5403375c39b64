// From the bytes that a terminal sends to the PC's keys and buttons.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/keys.h"
#include "platform/console.h"

namespace sw::loader {

struct KeySpelling {
  std::string bytes;
  KeyCode key = KeyCode::none;
};

/// What the start of the input turned out to be.
struct Decoded {
  std::size_t length = 0;                     ///< 0 when it takes more bytes to tell.
  std::optional<platform::InputEvent> event;  ///< None for a sequence that means nothing here.
};

/// The spellings that are accepted whatever the terminal calls itself.
std::vector<KeySpelling> common_spellings();

/// Decodes the start of `input`. With `complete`, no more is coming, and the length is never 0 unless the
/// input is empty. An escape sequence that is not known is swallowed whole; an escape that begins none, such
/// as one before a letter, is the Esc key, and so is an escape with only one byte after it when no more is
/// coming.
Decoded decode_input(std::string_view input, const std::vector<KeySpelling>& spellings, bool complete);

}  // namespace sw::loader
