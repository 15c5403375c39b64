/*
 * Tests values against parsed rules, and checks rules without a value. Both go through
 * evaluate_rule, which decides which of the rule's faults are met and in what order, and hands the
 * clause itself to match_clause. Faults are shown as they are met, so the order of the tests
 * determines what the user sees.
 */
#include "forms/rule.h"

#include <algorithm>

#include "common/messages.h"
#include "common/screen.h"
#include "common/text.h"
#include "forms/picture.h"
#include "forms/rule_dictionary.h"

namespace sw::forms {
namespace {

constexpr std::size_t longest_value = 80;

Status verdict(bool satisfied) { return satisfied ? Status::ok : Status::reported; }

/// Shows the fault, when there is one.
bool is_sound(const RuleFault& fault) {
  // Has the side effect of showing the fault, so callers test it only at the point where that
  // fault should appear.
  if (!fault.message.empty()) show_rule_error(fault.message, fault.token);
  return fault.message.empty();
}

bool is_listed(std::string_view value, const Rule& rule) {
  // One matching item is enough, and an empty list matches nothing. The value is converted anew
  // for each item, to the kind of that item's literal. In a range from 10 to 20, 25 passes the
  // lower bound but fails the upper.
  return std::ranges::any_of(rule.items, [&](const RuleItem& item) {
    const RuleOperand operand = value_operand(value, item.literal.kind, rule.picture);
    return compare_rule_values(operand, item.literal, item.order) &&
           (!item.upper_bound || compare_rule_values(operand, *item.upper_bound, Order::at_most));
  });
}

bool is_a(std::string_view value, const Rule& rule) {
  if (rule.subject == "PIC") {
    // front() needs a value that isn't empty; evaluate_rule deals with empty ones earlier.
    // "MM/DD/YY" is checked as a date picture and "9(5).99" as one for type 'C'.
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
  // Under negation a missing table satisfies the rule, while any other failure becomes `reported`.
  // Without it the lookup's status passes through, so a caller can see `not_found`.
  return rule.negated ? verdict(status == Status::reported || status == Status::not_found) : status;
}

/// Nothing defines the sets that MEMBER names, so every value belongs to each of them.
bool check_member_clause(std::string_view /*value*/, std::string_view /*set*/) { return true; }

Status match_clause(std::string_view value, const Rule& rule) {
  switch (rule.kind) {
    case RuleKind::value_list:
      // Comparing with `negated` by != turns the result round for a negated rule.
      return verdict(is_listed(value, rule) != rule.negated);
    case RuleKind::from:
      return match_table(value, rule);
    case RuleKind::is:
      return verdict(is_a(value, rule) != rule.negated);
    case RuleKind::member:
      return verdict(check_member_clause(value, rule.subject) != rule.negated);
    default:
      return Status::ok;
  }
}

/// Without a value, it only looks for faults.
Status evaluate_rule(std::optional<std::string_view> value, const Rule& rule) {
  // An absent value doesn't equal "", so checking a rule on its own passes over this branch and
  // its fault.
  if (value == "") return verdict(is_sound(rule.empty_fault) && rule.admits_empty);
  if (!is_sound(rule.clause_fault)) return Status::reported;
  const Status status = value ? match_clause(*value, rule) : Status::ok;
  return status == Status::ok ? verdict(is_sound(rule.ending_fault)) : status;
}

}  // namespace

Status match_rule(std::string_view value, const Rule& rule) {
  // The order matters: cut to 80 characters, then at the NUL, then trim. "AB", two blanks, a NUL
  // and leftovers become "AB", and a value of blanks alone becomes empty.
  return evaluate_rule(trimmed(until_nul(value.substr(0, longest_value))), rule);
}

Status match_rule(std::string_view value, std::string_view rule, std::string_view picture) {
  return match_rule(value, parse_rule(rule, picture));
}

bool check_editrule(std::string_view rule, std::string_view picture) {
  return evaluate_rule(std::nullopt, parse_rule(rule, picture)) == Status::ok;
}

bool check_valrule(std::string_view rule, std::string_view picture) {
  const Rule parsed = parse_rule(rule, picture);
  // A sound rule of another kind gives false without a message.
  return evaluate_rule(std::nullopt, parsed) == Status::ok && parsed.kind == RuleKind::value_list;
}

void show_rule_error(std::string_view message, std::string_view token) {
  constexpr std::size_t too_long_for_a_token = 70;
  std::string line(message);
  // "Table of Codes not found" has 24 characters, so its token starts at offset 28. Longer lines
  // are cut at the screen width.
  if (message.size() < too_long_for_a_token) line.append(":   ").append(token);
  show_message(line.substr(0, screen_columns));
}

}  // namespace sw::forms
