#include "platform/code_page.h"

#include <string_view>

namespace sw::platform {
namespace {

constexpr std::u32string_view control_glyphs = U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";

constexpr char first_upper_character = 127;
constexpr std::u32string_view upper_glyphs =
    U"⌂"
    U"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    U"áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    U"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
static_assert(control_glyphs.size() == ' ' && first_upper_character + upper_glyphs.size() == 256);

}  // namespace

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

}  // namespace sw::platform
