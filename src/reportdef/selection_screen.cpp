
/*
 * Lets the user set selection rules by picking fields from a menu and filling in two lines for
 * each. Rules are changed in the work area at once, and a star marks each field that has one. Gaps
 * left by deleted rules are closed only when the screen ends.
 */
#include "common/find.h"
#include "common/messages.h"
#include "reportdef/catalogue.h"
#include "reportdef/screen_parts.h"

namespace sw::reportdef {
namespace {

/// The rule on a field, or the first empty one for `no_field`. Null when there is none.
SelectionRule* rule_on(ReportWorkArea& area, int field) {
  return find_row(area.selection_rules, field, &SelectionRule::field);
}

void mark_field(ReportWorkArea& area, int field) {
  put_field_mark(field, rule_on(area, field) != nullptr ? " *" : "  ");
}

SelectionRule rule_of(const ReportWorkArea& area, int field, RuleLines lines) {
  // Blanking both lines deletes the rule, because the empty one returned here frees its slot.
  if (lines[0].blank() && lines[1].blank()) return {};
  if (!area.relationships() && field == type_field(area)) {
    for (auto& line : lines) line = upper_case(line.view());
  }
  return {field, lines};
}

Status edit_rule(ReportWorkArea& area, int field) {
  SelectionRule* rule = rule_on(area, field);
  // A field without a rule takes the first free slot. When all five are taken, `ok` keeps the menu
  // running with the message on show.
  if (rule == nullptr) rule = rule_on(area, no_field);
  if (rule == nullptr) {
    show_message("You can't select on any more fields");
    return Status::ok;
  }
  RuleLines lines{rule->lines[0].view(), rule->lines[1].view()};
  const Status status = edit_in_form("L.SEL.1", "Enter selections", bytes_of(lines));
  if (status == Status::ok) *rule = rule_of(area, field, lines);
  mark_field(area, field);
  return status;
}

}  // namespace

Status pick_selection_fields(ReportScreens& screens) {
  ReportWorkArea& area = screens.area;
  forms::Menu menu = field_menu(area);
  draw_in_work_rows(menu);
  for (int field = 0; field < std::ssize(area.catalogue); ++field) mark_field(area, field);
  const Status status =
      pick_until_complete(screens, menu, "Pick selection field and pick 'Complete' when finished",
                          [&](int field) { return edit_rule(area, field); });
  close_gaps(area.selection_rules, &SelectionRule::used);
  return status;
}

}  // namespace sw::reportdef
