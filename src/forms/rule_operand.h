// How the literals of a rule and the values that it tests are read and compared.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/flags.h"
#include "forms/rule_token.h"

namespace sw::forms {

/// A set of the outcomes of a comparison.
enum class Order { less = 1, equal = 2, at_most = 3, greater = 4, unequal = 5, at_least = 6 };
constexpr bool is_flag_set(Order) { return true; }

struct RuleOperand {
  TokenKind kind = TokenKind::string;
  std::string text;         ///< Of a string.
  std::int64_t number = 0;  ///< Of an integer, and the packed form of a date.
};

/// A date of up to six digits is YYMMDD; any other is read through the field's picture.
RuleOperand literal_operand(const RuleToken& token, std::string_view picture);

/// A value, read for a comparison with a literal of that kind. A date is read as a literal is, except that a
/// picture without separators always applies.
RuleOperand value_operand(std::string_view value, TokenKind kind, std::string_view picture);

/// True when `a` stands to `b` in one of those orders. A string `b` is a pattern.
bool compare_rule_values(const RuleOperand& a, const RuleOperand& b, Order order);

}  // namespace sw::forms
