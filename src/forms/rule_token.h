// The words of the rule language.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace sw::forms {

enum class TokenKind {
  unclosed_quote = -2,
  string = 2,
  integer = 3,
  keyword = 4,  ///< Any other word, in upper case, or one of ! ( ) , < = >
  end = 5,
  date = 6,  ///< What the parser makes of a string in the rule of a date field.
};

struct RuleToken {
  TokenKind kind = TokenKind::end;
  std::string text;  ///< Of a string: without its quotation marks and trailing blanks.
};

/// Takes the first token off what is left of a rule.
RuleToken next_rule_token(std::string_view& rest);

bool in_keyword_list(std::span<const std::string_view> list, const RuleToken& token);

}  // namespace sw::forms
