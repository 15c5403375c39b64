/*
 * Turns literals and field values into typed operands and compares them. Both readers end in one
 * shared step, so a literal and a value of the same kind take the same form: a number for integers
 * and packed dates, text otherwise. The comparison works on these forms and needs no picture.
 */
#include "forms/rule_operand.h"

#include <algorithm>
#include <compare>

#include "common/date.h"
#include "common/status.h"
#include "common/text.h"

namespace sw::forms {
namespace {

constexpr std::string_view plain_date_picture = "YYMMDD";

std::string_view picture_for(std::string_view date, std::string_view field_picture) {
  const bool is_plain = date.size() <= plain_date_picture.size() && std::ranges::all_of(date, is_digit);
  return is_plain ? plain_date_picture : field_picture;
}

RuleOperand read_operand(std::string_view text, TokenKind kind, std::string_view date_picture) {
  if (kind == TokenKind::integer) return {.kind = kind, .number = leading_number(text)};
  if (kind == TokenKind::date) {
    return {.kind = kind, .number = number_of(parse_packed_date(text, date_picture))};
  }
  return {kind, std::string(text)};
}

}  // namespace

RuleOperand literal_operand(const RuleToken& token, std::string_view picture) {
  return read_operand(token.text, token.kind, picture_for(token.text, picture));
}

RuleOperand value_operand(std::string_view value, TokenKind kind, std::string_view picture) {
  if (kind == TokenKind::date) value = skip_blanks(value);
  // With the picture DDMMYY the value 311299 is read through that picture, while with DD/MM/YY a
  // six-digit value is taken as YYMMDD.
  const bool has_separators = !std::ranges::all_of(picture, is_letter);
  return read_operand(value, kind, has_separators ? picture_for(value, picture) : picture);
}

bool compare_rule_values(const RuleOperand& a, const RuleOperand& b, Order order) {
  // The kind of `b` alone decides, so a pattern has to be on the right.
  const auto ordering =
      b.kind == TokenKind::string ? wildcard_match(a.text, b.text) <=> 0 : a.number <=> b.number;
  const Order outcome =
      std::is_lt(ordering) ? Order::less : (std::is_gt(ordering) ? Order::greater : Order::equal);
  // The values of Order are bit sets: at_most is 3, which holds less (1) and equal (2) but not
  // greater (4).
  return has(order, outcome);
}

}  // namespace sw::forms
