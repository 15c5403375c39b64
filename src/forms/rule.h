// The language of field rules and selection rules. docs/keys-and-rules.md describes it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/status.h"
#include "forms/rule_operand.h"

namespace sw::forms {

enum class RuleKind { none = 0, empty = 1, value_list = 2, from = 3, is = 4, member = 5, valid = 6 };

/// An item of a value list: a comparison with a literal, and for a range an upper bound too.
struct RuleItem {
  Order order = Order::equal;
  RuleOperand literal;
  std::optional<RuleOperand> upper_bound;
};

struct RuleFault {
  std::string_view message;  ///< Empty for no fault.
  std::string token;         ///< The one at which it arose.
};

/// A rule that has been read once, to test any number of values. A fault is shown whenever a test runs into
/// it.
struct Rule {
  RuleKind kind = RuleKind::empty;
  bool negated = false;
  std::vector<RuleItem> items;
  std::string subject;  ///< The table of FROM, or the keyword of IS and MEMBER.
  std::string picture;
  RuleFault clause_fault;
  RuleFault ending_fault;  ///< Met only by a value that satisfies the clause.
  bool admits_empty = true;
  RuleFault empty_fault;  ///< An empty value meets this one in place of the others.
};

/// Shows nothing. A picture that begins with D, M or Y makes the quoted literals dates.
Rule parse_rule(std::string_view text, std::string_view picture);

/// `ok` when the value, less its trailing blanks, satisfies the rule; `not_found` when it needs a Table of
/// Codes that doesn't exist; otherwise `reported`, though only a fault of the rule is shown.
[[nodiscard]] Status match_rule(std::string_view value, const Rule& rule);
[[nodiscard]] Status match_rule(std::string_view value, std::string_view rule, std::string_view picture);

/// True for a sound rule; the fault of another is shown.
[[nodiscard]] bool check_editrule(std::string_view rule, std::string_view picture);

/// The same, but true only for a value list.
[[nodiscard]] bool check_valrule(std::string_view rule, std::string_view picture);

void show_rule_error(std::string_view message, std::string_view token);

}  // namespace sw::forms
