/*
 * Asks for the names of an action, either with a prompt of `forms` or in a dialog of two or three
 * fields that come from `list_name_prompts`. The dialog edits `request.names` in place through a
 * span: `edit_current_name` changes one name and gives the key that ended the edit, and
 * `act_on_key` moves, cancels or accepts. Accepting resolves patterns through a pick list, one at
 * a time, and ends the dialog when no pattern is left. `is_refused_type_name` relies on the same
 * positions of the names.
 */
#include "repwrite/name_prompts.h"

#include <algorithm>
#include <vector>

#include "entity/commands.h"
#include "entity/names.h"
#include "entity/pick_list.h"
#include "forms/line_editor.h"
#include "forms/prompts.h"
#include "reportdef/catalogue.h"
#include "repwrite/errors.h"

namespace sw::repwrite {
namespace {

using dictionary::Command;
using dictionary::TypeNumber;
using reportdef::ListOperation;
using reportdef::ReportRequest;

constexpr int label_width = 14;
constexpr int name_column = name_fields_area.left + label_width;

struct NameFieldSpec {
  std::string_view label;  ///< Empty for no field.
  TypeNumber type{};       ///< Whose pick list resolves a wildcard.
  bool may_be_partial = true;
};

constexpr NameFieldSpec using_list{"Using List", TypeNumber::entity_list};
constexpr NameFieldSpec and_list{"And List", TypeNumber::entity_list};
constexpr NameFieldSpec swd_type{"SWD Type", TypeNumber::type_selector_list};

struct ListNamePrompt {
  TypeNumber type;
  Command command;
  ListOperation operation;  ///< `none` stands for the four set operations too.
  NameFieldSpec second;
  NameFieldSpec third{};
};

// The first row whose type, command and operation all fit is taken. A union that adds an entity
// list uses the first row and asks for Name, Using List and And List; a union that modifies one
// uses the second row and asks for Name and Using List.
constexpr std::array<ListNamePrompt, 10> list_name_prompts{{
    {TypeNumber::entity_list, Command::add, ListOperation::none, using_list, and_list},
    {TypeNumber::entity_list, Command::modify, ListOperation::none, using_list},
    {TypeNumber::entity_list, Command::add, ListOperation::selection_from_list, using_list, swd_type},
    {TypeNumber::entity_list, Command::modify, ListOperation::selection_from_list, swd_type},
    {TypeNumber::entity_list, Command::add, ListOperation::selection, swd_type},
    {TypeNumber::entity_list,
     Command::add,
     ListOperation::report_execution,
     {"Using Report", TypeNumber::report}},
    {TypeNumber::entity_list, Command::modify, ListOperation::sort, swd_type},
    {TypeNumber::entity_list, reportdef::execute_command, ListOperation::none, swd_type},
    {TypeNumber::report, Command::add, ListOperation::none, swd_type},
    {TypeNumber::screen_data_report,
     Command::add,
     ListOperation::none,
     {"Data File", TypeNumber::screen_data_entry}},
}};

/// Empty when the table has no row for the request.
std::vector<NameFieldSpec> fields_of(const ReportRequest& request) {
  const ListOperation operation = request.merges_lists() ? ListOperation::none : request.operation;
  const auto* row = std::ranges::find_if(list_name_prompts, [&](const ListNamePrompt& prompt) {
    return prompt.type == request.type && has(request.command, prompt.command) &&
           prompt.operation == operation;
  });
  if (row == list_name_prompts.end()) return {};
  // The entity's own name comes first, and may be partial unless the request adds it. Each row has
  // a second field, so a dialog that opens has at least two.
  std::vector<NameFieldSpec> fields{{"Name", request.type, !request.adds()}, row->second};
  if (!row->third.label.empty()) fields.push_back(row->third);
  return fields;
}

// Field, name and screen row go by one index: field 1 edits `names[1]`, one row below the top.
struct NameDialog {
  const MenuScreen& screen;
  std::vector<NameFieldSpec> fields;
  std::span<dictionary::EntityName> names;  ///< One for each field.
  int current = 0;

  [[nodiscard]] int count() const { return static_cast<int>(fields.size()); }
};

void draw_list_name_fields(const NameDialog& dialog) {
  for (int field = 0; field < dialog.count(); ++field) {
    const int row = name_fields_area.top + field;
    put_text(padded(dialog.fields[field].label, label_width), row, name_fields_area.left);
    put_text(dialog.names[field].view(), row, name_column, Style::highlight);
  }
}

/// What a pick list has had to say stays until the edit ends.
KeyCode edit_current_name(NameDialog& dialog) {
  draw_list_name_fields(dialog);
  if (current_message().empty()) {
    show_message(dialog.fields[dialog.current].may_be_partial ? forms::partial_name_help : forms::name_help);
  }
  // The editor gives back only the key and changes the name in place, so a cancel does not undo
  // what was typed in other fields.
  const KeyCode key = forms::edit_line(dialog.names[dialog.current].chars,
                                       {name_fields_area.top + dialog.current, name_column});
  clear_message();
  return key;
}

/// False when every name is a whole one.
bool go_to_first_pattern(NameDialog& dialog) {
  const auto found = std::ranges::find_if(dialog.names, entity::is_pattern);
  if (found != dialog.names.end()) dialog.current = static_cast<int>(found - dialog.names.begin());
  return found != dialog.names.end();
}

/// None while the dialog goes on.
std::optional<Status> accept_names(NameDialog& dialog) {
  if (!go_to_first_pattern(dialog)) return Status::ok;
  const NameFieldSpec& field = dialog.fields[dialog.current];
  // The cursor already stands on this field, so the dialog just goes on there until a whole name
  // is typed.
  if (!field.may_be_partial) return std::nullopt;
  const Status status = entity::resolve_entity_name(dialog.names[dialog.current], built_in_type(field.type));
  // `cancelled` and `end_of_range` do not end the dialog: what decides then is whether a pattern
  // is still left.
  if (status != Status::ok && status != Status::cancelled && status != Status::end_of_range) {
    show_message(reportdef::undefined_type_text);
    return status;
  }
  rw_draw_screen(dialog.screen);
  draw_list_name_fields(dialog);
  return go_to_first_pattern(dialog) ? std::nullopt : std::optional(Status::ok);
}

std::optional<Status> act_on_key(NameDialog& dialog, KeyCode key) {
  using enum KeyCode;
  // Enter on a whole first name acts as Down, so the second field is reached before anything is
  // accepted. From a later field, or with a pattern in the first, Enter accepts; F3 accepts from
  // any field.
  if (key == enter && dialog.current == 0 && !entity::is_pattern(dialog.names[0])) key = down;
  if (key == enter || key == f3) return accept_names(dialog);
  if (key == escape) {
    show_message(Message::changes_discarded);
    return Status::cancelled;
  }
  if (key == home) dialog.current = 0;
  if (key == up || key == shift_tab) dialog.current = std::max(dialog.current - 1, 0);
  if (key == down || key == tab) dialog.current = std::min(dialog.current + 1, dialog.count() - 1);
  return std::nullopt;
}

forms::NamePrompt prompt_for(entity::Action action) {
  using entity::Action;
  if (has(action, Action::add)) return {.first_label = "Name "};
  if (has(action, Action::copy | Action::rename)) {
    return {.first_label = "From ", .second_label = "  To ", .two_names = true, .first_may_be_partial = true};
  }
  const bool is_report = report_format_of(action) != reportdef::PrintFormat::none;
  return {.first_label = is_report ? "Name Range " : "Name ", .first_may_be_partial = true};
}

}  // namespace

Status prompt_entity_name(entity::Action action, ReportRequest& request) {
  forms::clear_prompt_lines();
  return prompt_for_names(bytes_of(request.names), prompt_for(action));
}

Status prompt_list_names(const MenuScreen& screen, ReportRequest& request) {
  NameDialog dialog{screen, fields_of(request)};
  if (dialog.fields.empty()) return report_system_error(no_name_prompts_error, Status::not_found);
  // The span covers only the names that are asked for, so a pattern left in a further one cannot
  // hold up `go_to_first_pattern`.
  dialog.names = std::span(request.names).first(dialog.fields.size());
  // An old message would keep the help text of the first edit from showing.
  clear_message();
  std::optional<Status> ending;
  while (!ending) ending = act_on_key(dialog, edit_current_name(dialog));
  return *ending;
}

bool is_refused_type_name(const ReportRequest& request) {
  const ListOperation operation = request.operation;
  const bool from_list = request.adds() && operation == ListOperation::selection_from_list;
  const bool names_type =
      from_list || operation == ListOperation::selection || operation == ListOperation::sort ||
      (request.adds() && operation == ListOperation::none) || (request.on_list() && request.executes());
  if (!names_type) return false;
  // The index follows the order of the fields: 2 for an addition from a list, after Name and Using
  // List, and otherwise 1. A name that matches no type is not refused here.
  const auto* type = dictionary::entity_type_by_name(request.names[from_list ? 2 : 1].view());
  return type != nullptr && is_system_entity_type(*type);
}

}  // namespace sw::repwrite
