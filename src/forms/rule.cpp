#include "forms/rule.h"

#include <algorithm>

#include "common/messages.h"
#include "common/text.h"
#include "forms/picture.h"
#include "forms/rule_dictionary.h"

namespace sw::forms {
namespace {

constexpr std::size_t longest_value = 80;

Status verdict(bool satisfied) { return satisfied ? Status::ok : Status::reported; }

/// Shows the fault, when there is one.
bool is_sound(const std::string& fault) {
  if (!fault.empty()) show_message(fault);
  return fault.empty();
}

bool is_sound(const Rule& rule) { return is_sound(rule.clause_fault) && is_sound(rule.ending_fault); }

bool is_listed(std::string_view value, const Rule& rule) {
  return std::ranges::any_of(rule.items, [&](const RuleItem& item) {
    const RuleOperand operand = value_operand(value, item.literal.kind, rule.picture);
    return compare_rule_values(operand, item.literal, item.order) &&
           (!item.upper_bound || compare_rule_values(operand, *item.upper_bound, Order::at_most));
  });
}

bool is_a(std::string_view value, const Rule& rule) {
  if (rule.subject == "PIC") {
    return is_one_of(to_upper(value.front()), "DM") ? check_date_picture(value) : check_picture(value, 'C');
  }
  if (rule.subject == "EDITRULE") return check_editrule(value, rule.picture);
  if (rule.subject == "VALRULE") return check_valrule(value, rule.picture);
  if (rule.subject == "TYPE") return rule_dictionary().is_type_code(value);
  if (rule.subject == "NAME") return rule_dictionary().is_entity_name(value);
  return true;
}

Status match_table(std::string_view value, const Rule& rule) {
  std::string description;
  const Status status = lookup_table_code(value, rule.subject, description);
  return rule.negated ? verdict(status != Status::ok) : status;
}

Status match_clause(std::string_view value, const Rule& rule) {
  switch (rule.kind) {
    case RuleKind::value_list:
      return verdict(is_listed(value, rule) != rule.negated);
    case RuleKind::from:
      return match_table(value, rule);
    case RuleKind::is:
      return verdict(is_a(value, rule) != rule.negated);
    case RuleKind::member:
      return verdict(!rule.negated);
    default:
      return Status::ok;
  }
}

}  // namespace

Status match_rule(std::string_view value, const Rule& rule) {
  value = trimmed(until_nul(value.substr(0, longest_value)));
  if (value.empty()) return verdict(is_sound(rule.empty_fault) && rule.admits_empty);
  if (!is_sound(rule.clause_fault)) return Status::reported;
  const Status status = match_clause(value, rule);
  return status == Status::ok ? verdict(is_sound(rule.ending_fault)) : status;
}

Status match_rule(std::string_view value, std::string_view rule, std::string_view picture) {
  return match_rule(value, parse_rule(rule, picture));
}

bool check_editrule(std::string_view rule, std::string_view picture) {
  return is_sound(parse_rule(rule, picture));
}

bool check_valrule(std::string_view rule, std::string_view picture) {
  const Rule parsed = parse_rule(rule, picture);
  return is_sound(parsed) && parsed.kind == RuleKind::value_list;
}

}  // namespace sw::forms
