/*
 * Carries a menu action through to a report or an entity command. The steps are a permission
 * check, binding the type's cursor and loading its form, settling which name is meant, and the
 * work itself; each runs only if the one before gave `ok`, and the outcome lands in `last_status`
 * either way. A table maps report actions to print formats, and that mapping decides both how a
 * wildcard is treated and whether a report or a command runs.
 */
#include "entity/commands.h"

#include <algorithm>
#include <array>

#include "dictionary/type_binding.h"
#include "entity/editing.h"
#include "entity/names.h"
#include "entity/pick_list.h"
#include "entity/record_entry.h"
#include "report/standard_reports.h"

namespace sw::entity {
namespace {

using dictionary::Command;
using dictionary::EntityName;
using dictionary::EntityTypeDescriptor;
using reportdef::PrintFormat;

struct ReportCommand {
  Action action;
  PrintFormat format;
};

/// Of several reports that are asked for, the first is run.
constexpr std::array<ReportCommand, 11> report_command_table{{
    {Action::list, PrintFormat::list},
    {Action::summary, PrintFormat::entity_summary},
    {Action::output, PrintFormat::output},
    {Action::explosion, PrintFormat::explosion},
    {Action::relationship_list, PrintFormat::relationship_list},
    {Action::relationship_summary, PrintFormat::relationship_summary},
    {Action::entity_list, PrintFormat::entity_list},
    {Action::missing_entity, PrintFormat::missing_entity},
    {Action::expanded_output, PrintFormat::expanded_output},
    {Action::where_used, PrintFormat::where_used},
    {Action::audit, PrintFormat::audit},
}};

/// Some actions need one entity, some offer the choice of one or all, and the others take a wildcard as it
/// is.
Status settle_name(const EntityTypeDescriptor& type, Action action, EntityName& name) {
  // A blank name becomes a wildcard here, so an add without a name is refused below just like one
  // with '*'.
  if (name.starts_blank()) name = "*";
  if (!is_pattern(name)) return Status::ok;
  if (has(action, Action::add)) return report_failure(Message::wildcard_not_allowed);
  // Modify, copy, rename and inspect work on one entity, so a wildcard has to be narrowed to a
  // picked name. With '*', `modify` has neither a report format nor the `remove` bit and opens the
  // pick list, while `list` has a format and passes '*' on unchanged.
  const bool takes_many = report_format_of(action) != PrintFormat::none || has(action, Action::remove);
  if (!takes_many || has(action, Action::inspect)) return pick_entity(name, type);
  const bool offers_all =
      has(action, Action::remove | Action::output) && type.type_number != dictionary::TypeNumber::entity_type;
  if (!offers_all) return Status::ok;
  const Status status = pick_entity(name, type, PickMode::one_or_all);
  // A delete says itself that nothing matches.
  return is_missing(status) && has(action, Action::remove) ? Status::ok : status;
}

Status carry_out(EntityTypeDescriptor& type, Action action, std::string_view name, std::string_view target) {
  // Reports are tested before commands: `list` and `remove` together, 0x0022, find the list
  // format, so the report runs and nothing is deleted.
  if (const PrintFormat format = report_format_of(action); format != PrintFormat::none) {
    return report::run_standard_report({type, std::nullopt, format, name});
  }
  if (has(action, Action::add)) return add_or_modify_entity(type, name, Command::add);
  if (has(action, Action::remove)) return delete_entities(name, type, Confirm::yes);
  if (has(action, Action::modify)) return add_or_modify_entity(type, name, Command::modify);
  if (has(action, Action::copy)) return copy_entity(name, target, type);
  if (has(action, Action::rename)) return rename_entity(name, target, type);
  if (has(action, Action::inspect)) return inspect_entity(name, type);
  return report_failure(Message::unknown_command);
}

// A form that the type still holds is closed first. The cursor is bound for every action, but a
// form is loaded only for those tested here.
Status prepare_type(EntityTypeDescriptor& type, Action action) {
  forms::close_form(type.form);
  bind_type_cursor(type);
  const bool needs_form = has(action, Action::add | Action::modify | Action::inspect | Action::output);
  return needs_form ? load_type_form(type) : Status::ok;
}

}  // namespace

PrintFormat report_format_of(Action action) {
  const auto* row = std::ranges::find_if(
      report_command_table, [action](const ReportCommand& command) { return has(action, command.action); });
  return row == report_command_table.end() ? PrintFormat::none : row->format;
}

Status dictionary_command(EntityTypeDescriptor& type, Action action, EntityName& name,
                          std::string_view target) {
  Status status = check_command_allowed(command_of(action));
  if (status == Status::ok) status = prepare_type(type, action);
  if (status == Status::ok) status = settle_name(type, action, name);
  // The view of `name` is taken only now, because the step before may have replaced the name with
  // '*' or with the picked one.
  if (status == Status::ok) status = carry_out(type, action, name.view(), target);
  return last_status() = status;
}

Status inspect_entity(std::string_view name, EntityTypeDescriptor& type) {
  const Status status = read_named_entity(type, name);
  return status == Status::ok ? show_entity_form(type) : status;
}

}  // namespace sw::entity
