/*
 * Cuts a rule into tokens, one per call, and shortens the caller's view by what it took. After
 * leading white space the first character decides between a quoted string and a word, and an empty
 * rest gives the default end token.
 */
#include "forms/rule_token.h"

#include <algorithm>

#include "common/layout.h"
#include "common/text.h"

namespace sw::forms {
namespace {

constexpr std::string_view white_space = " \t\n";
constexpr std::string_view punctuation = "!(),<=>";
/// A quotation mark within a word belongs to it: only a word's first character can start a string.
constexpr std::string_view word_ends = " \t\n!(),<=>";

RuleToken take_string(std::string_view& rest) {
  const std::size_t closing = rest.find('"', 1);
  // Without a closing mark, npos makes this take the whole rest.
  const std::string text(trimmed(rest.substr(0, closing).substr(1)));
  rest = closing == rest.npos ? "" : rest.substr(closing + 1);
  return {closing == rest.npos ? TokenKind::unclosed_quote : TokenKind::string, text};
}

RuleToken take_word(std::string_view& rest) {
  // Punctuation stands alone, so <= comes out as < and then =. Another word runs up to the next
  // word end or the end of the text.
  const std::size_t length = is_one_of(rest.front(), punctuation) ? 1 : rest.find_first_of(word_ends);
  const std::string_view word = rest.substr(0, length);
  rest.remove_prefix(word.size());
  // -12 is an integer, 12A a keyword.
  const bool is_integer = std::ranges::all_of(word.substr(word.starts_with('-') ? 1 : 0), is_digit);
  return {is_integer ? TokenKind::integer : TokenKind::keyword, upper_case(word)};
}

}  // namespace

RuleToken next_rule_token(std::string_view& rest) {
  rest = until_nul(slice(rest, rest.find_first_not_of(white_space)));
  if (rest.empty()) return {};
  return rest.front() == '"' ? take_string(rest) : take_word(rest);
}

bool in_keyword_list(std::span<const std::string_view> list, const RuleToken& token) {
  return token.kind == TokenKind::keyword && std::ranges::find(list, token.text) != list.end();
}

}  // namespace sw::forms
