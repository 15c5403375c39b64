// Code page 437, the character set of the screen and of every stored text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sw::platform {

inline constexpr char end_of_text = '\x1A';  ///< Ctrl-Z, which ends a text file.
inline constexpr char escape_character = '\x1B';
inline constexpr char rubout_character = '\x7F';
inline constexpr char light_shade = '\xB0';
inline constexpr char medium_shade = '\xB1';
inline constexpr char dark_shade = '\xB2';
inline constexpr char hard_blank = '\xFF';

/// These two change the letters of ASCII, and no others.
constexpr char to_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
std::string ascii_upper(std::string_view text);

/// What the screen shows for a character. Control codes have glyphs too, and NUL is a blank.
char32_t glyph_of(char character);

/// The character that the screen shows as this glyph.
std::optional<char> character_of_glyph(char32_t glyph);

struct Utf8Sequence {
  std::size_t length = 0;         ///< 0 when the text ends in the middle of it.
  std::optional<char32_t> glyph;  ///< None for bytes that are not UTF-8.
};

/// The sequence that a text starts with. The text is not empty.
Utf8Sequence first_utf8_sequence(std::string_view text);

/// A text of UTF-8, such as the host's input, in code page 437: a character for each glyph. None when it is
/// not UTF-8 or has a glyph that the code page lacks; a control code is such a glyph.
std::optional<std::string> code_page_text(std::string_view utf8);

}  // namespace sw::platform
