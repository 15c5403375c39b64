// Code page 437, the character set of the screen and of every stored text.
#pragma once

#include <optional>

namespace sw::platform {

/// What the screen shows for a character. Control codes have glyphs too, and NUL is a blank.
char32_t glyph_of(char character);

/// The character that the screen shows as this glyph.
std::optional<char> character_of_glyph(char32_t glyph);

}  // namespace sw::platform
