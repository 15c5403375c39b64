#include "platform/code_page.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string_view>

namespace sw::platform {
namespace {

constexpr std::u32string_view control_glyphs = U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";

constexpr char first_upper_character = rubout_character;
constexpr std::u32string_view upper_glyphs =
    U"⌂"
    U"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    U"áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    U"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
static_assert(control_glyphs.size() == ' ' && first_upper_character + upper_glyphs.size() == 256);

}  // namespace

std::string ascii_upper(std::string_view text) {
  std::string upper(text);
  std::ranges::transform(upper, upper.begin(), to_upper);
  return upper;
}

char32_t glyph_of(char character) {
  if (character < ' ') return control_glyphs[character];
  return character < first_upper_character ? character : upper_glyphs[character - first_upper_character];
}

std::optional<char> character_of_glyph(char32_t glyph) {
  if (glyph >= ' ' && glyph < first_upper_character) return static_cast<char>(glyph);
  if (const auto at = control_glyphs.find(glyph); at != control_glyphs.npos) return static_cast<char>(at);
  const auto at = upper_glyphs.find(glyph);
  if (at == upper_glyphs.npos) return std::nullopt;
  return static_cast<char>(first_upper_character + at);
}

Utf8Sequence first_utf8_sequence(std::string_view text) {
  constexpr std::size_t longest = 4;
  constexpr int bits_per_continuation = 6;
  const std::size_t length = std::countl_one<std::uint8_t>(text.front());
  if (length == 0) return {1, text.front()};
  if (length == 1 || length > longest) return {1};
  char32_t glyph = text.front() & (0b0111'1111 >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if (i == text.size()) return {};
    if (std::countl_one<std::uint8_t>(text[i]) != 1) return {i};
    glyph = glyph << bits_per_continuation | (text[i] & 0b0011'1111);
  }
  return {length, glyph};
}

std::optional<std::string> code_page_text(std::string_view utf8) {
  std::string text;
  while (!utf8.empty()) {
    const auto [length, glyph] = first_utf8_sequence(utf8);
    const std::optional<char> character = glyph ? character_of_glyph(*glyph) : std::nullopt;
    if (length == 0 || !character) return std::nullopt;
    text += *character;
    utf8.remove_prefix(length);
  }
  return text;
}

}  // namespace sw::platform
