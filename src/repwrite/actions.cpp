/*
 * Carries out a menu action on a report or entity list definition. Permission is checked first,
 * then the request is completed by asking for a list operation and for names, and only then does
 * the work begin. The work goes one of four ways: a general dictionary command, the editor, a set
 * operation on lists, or a run of the definition. Each step returns its status at once when it is
 * not `ok`.
 */
#include "repwrite/actions.h"

#include "common/analysis_queue.h"
#include "common/state_area.h"
#include "entity/commands.h"
#include "entity/editing.h"
#include "entity/names.h"
#include "entity/pick_list.h"
#include "report/front_end.h"
#include "reportdef/catalogue.h"
#include "reportdef/definition_record.h"
#include "repwrite/name_prompts.h"
#include "repwrite/set_operation.h"

namespace sw::repwrite {
namespace {

using dictionary::EntityTypeDescriptor;
using entity::Action;
using reportdef::ListOperation;
using reportdef::ReportRequest;

/// One that entities of every type have.
bool is_plain_command(Action action, const ReportRequest& request) {
  // An entity list typed in on the screen counts as plain even though it is added or modified.
  return request.operation == ListOperation::screen_input ||
         !has(action, Action::execute | Action::modify | Action::add);
}

Status ask_names(const MenuScreen& screen, Action action, ReportRequest& request) {
  const bool takes_existing = has(action, Action::execute | Action::modify);
  // Modifying or executing a report needs its own name alone. Adding one goes to
  // `prompt_list_names`, since the new definition also needs a domain in `names[1]`.
  const bool own_name_only = is_plain_command(action, request) ||
                             request.operation == ListOperation::sort_by_name ||
                             (takes_existing && !request.on_list());
  if (!own_name_only) return prompt_list_names(screen, request);
  const Status status = prompt_entity_name(action, request);
  if (status != Status::ok || !takes_existing) return status;
  return entity::resolve_entity_name(request.names[0], built_in_type(request.type));
}

/// Leaves an entity that has to exist in the current record buffer. A manager is asked about a list's lock
/// when the list is stored, and so only once.
Status check_own_name(EntityTypeDescriptor& type, const ReportRequest& request) {
  if (request.adds()) return entity::check_new_name(type, request.names[0].view());
  const Status status = entity::read_named_entity(type, request.names[0].view());
  // Only a user who is not a manager goes on to the lock check, which reads the header of the
  // entity just read.
  if (status != Status::ok || state_area().user_access_level == Access::manager) return status;
  return check_entity_lock(request.command, entity::current_header());
}

Status run_definition(const ReportRequest& request) {
  reportdef::ReportWorkArea area;
  // For a report or screen data report this reads the current record buffer, so `check_own_name`
  // must have run before.
  Status status = load_report_definition(area, request);
  if (status == Status::ok) status = report::check_analysis_queue(area);
  return status == Status::ok ? report::run_report(area, request) : status;
}

Status edit_definition(EntityTypeDescriptor& type, const ReportRequest& request) {
  Status status = entity::prepare_entity_edit(type, request.names[0].view(), request.command);
  if (status != Status::ok) return status;
  if (request.adds()) {
    // Written after the preparation and before the edit loop, so that the editor opens the new
    // record with its domain in place.
    overlay<reportdef::ReportDefinitionRecord>(dictionary::current_record_buffer()).domain = request.names[1];
  }
  status = entity::entity_edit_loop(type, request.command);
  // `save_requested` is the one result that leads to storing. Any other status goes back to the
  // caller with nothing stored here.
  return status == entity::save_requested ? entity::store_edited_entity(type, request.command) : status;
}

Status carry_out(EntityTypeDescriptor& type, Action action, ReportRequest& request) {
  if (is_plain_command(action, request)) {
    return dictionary_command(type, action, request.names[0], request.names[1].view());
  }
  // Past this line the request either works on a list or executes a report, and both need the name
  // checked here. The editor's branch makes its own preparation.
  if (!request.on_list() && !request.executes()) return edit_definition(type, request);
  if (const Status status = check_own_name(type, request); status != Status::ok) return status;
  const bool is_set_operation = request.merges_lists() || request.operation == ListOperation::sort_by_name;
  return is_set_operation ? entity_list_set_operation(request) : run_definition(request);
}

}  // namespace

Status rw_do_action(MenuScreen& screen, EntityTypeDescriptor& type, Action action) {
  if (const Status status = check_command_allowed(command_of(action)); status != Status::ok) return status;
  if (action == Action::analysis_prep) {
    request_analysis_prep();
    return Status::ok;
  }

  ReportRequest request{.type = type.type_number, .command = command_of(action)};
  // Names that are not asked for stay blank, and `carry_out` may pass them on as they are.
  request.names.fill(dictionary::EntityName(""));
  // Only adding or modifying a list offers a choice of operation. In other cases it stays `none`,
  // which is neither plain nor a set operation.
  if (request.on_list() && has(action, Action::add | Action::modify)) {
    const std::optional<ListOperation> operation = choose_list_operation(screen, action);
    if (!operation) return Status::cancelled;
    request.operation = *operation;
  }
  if (const Status status = ask_names(screen, action, request); status != Status::ok) return status;
  // This test has to wait until the names have been entered.
  if (!is_refused_type_name(request)) return carry_out(type, action, request);
  return report_failure(reportdef::undefined_type_text);
}

}  // namespace sw::repwrite
