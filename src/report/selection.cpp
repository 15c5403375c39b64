/*
 * Turns the selection rules of a work area into parsed tests and applies them to records.
 * `read_selection` does the parsing once, and the other functions work on its result.
 * `record_passes_rules` decides on a whole record, while the two lookups by offset let a source
 * narrow what it reads beforehand. Where no rule exists for a field, everything passes.
 */
#include "report/selection.h"

#include <algorithm>

#include "common/find.h"
#include "forms/rule_token.h"

namespace sw::report {
namespace {

using dictionary::EntityKey;

NameKey name_key_of_line(std::string_view line) {
  const forms::RuleToken token = forms::next_rule_token(line);
  // The first call has moved `line` past its token, so this one sees what follows. A quoted CUST*
  // alone gives the key CUST of length 4; with anything behind it, the key is empty and narrows
  // nothing.
  const bool alone = forms::next_rule_token(line).kind == forms::TokenKind::end;
  return token.kind == forms::TokenKind::string && alone ? name_key_of(token.text) : NameKey{};
}

Selection::Test read_test(const forms::FieldDescriptor& field, const reportdef::RuleLines& lines) {
  Selection::Test test{field};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    test.lines[i] = forms::parse_rule(until_nul(lines[i].view()), until_nul(field.picture.view()));
    // The first line with a usable key sets it. Both lines must match, so a key from either one
    // excludes no record that would pass.
    if (test.key.length == 0) test.key = name_key_of_line(lines[i].view());
  }
  return test;
}

bool rule_line_matches_field(std::string_view record, const forms::Rule& line,
                             const forms::FieldDescriptor& field) {
  // A field with an occurrence count of 0 is still tested once.
  for (int occurrence = 0; occurrence < std::max(field.occurrence_count, 1); ++occurrence) {
    if (match_rule(field_text(record, field, field.display_width, occurrence), line) == Status::ok) {
      return true;
    }
  }
  return false;
}

const Selection::Test* test_at(const Selection& selection, std::size_t offset) {
  return find_row(selection.tests, static_cast<int>(offset),
                  [](const Selection::Test& test) { return test.field.record_offset; });
}

}  // namespace

NameKey name_key_of(std::string_view pattern) {
  pattern = trimmed(pattern);
  if (pattern.empty()) return {};
  const std::size_t star = pattern.find('*');
  // Without a star, `find` gives the largest `size_t`, which the minimum turns into 32, an exact
  // name. CU*ST gives CU with length 2: what follows the star is not looked at.
  return {pattern.substr(0, star), std::min(star, dictionary::entity_name_width)};
}

Selection read_selection(const reportdef::ReportWorkArea& area, std::string_view name) {
  Selection selection{.name = name_key_of(name)};
  for (const reportdef::SelectionRule& rule : area.selection_rules) {
    if (rule.used()) selection.tests.push_back(read_test(area.catalogue[rule.field], rule.lines));
  }
  return selection;
}

bool record_passes_rules(const Selection& selection, std::string_view record) {
  const auto passes = [&](const Selection::Test& test) {
    return rule_line_matches_field(record, test.lines[0], test.field) &&
           rule_line_matches_field(record, test.lines[1], test.field);
  };
  // An empty name has length 0 and admits every record.
  return selection.name.admits(load<EntityKey>(record).entity_name) &&
         std::ranges::all_of(selection.tests, passes);
}

NameKey name_key_from_rules(const Selection& selection, std::size_t name_offset) {
  // The separate name concerns the first key of a record alone, and there it goes before a rule.
  // Other offsets, such as that of a row's second side, depend on the rules.
  if (name_offset == offsetof(EntityKey, entity_name) && selection.name.length > 0) return selection.name;
  const Selection::Test* test = test_at(selection, name_offset);
  return test == nullptr ? NameKey{} : test->key;
}

bool type_passes_rule(const Selection& selection, std::size_t type_offset, const dictionary::TypeCode& code) {
  const Selection::Test* test = test_at(selection, type_offset);
  const auto matches = [&](const forms::Rule& line) { return match_rule(code.view(), line) == Status::ok; };
  return test == nullptr || std::ranges::all_of(test->lines, matches);
}

}  // namespace sw::report
