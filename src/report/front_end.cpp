/*
 * Carries a loaded report or entity-list action through to its result. run_report loads the source
 * list when the area is flagged for one, lets the user confirm list actions, and then either
 * prints or fills an entity list and stores it. Both ways go through execute_report with the same
 * source list. Steps pass a Status along, and a failure ends the run before anything is stored.
 * Leaving a picking screen with `cancelled` doesn't end it, as the user is still asked whether to
 * proceed.
 */
#include "report/front_end.h"

#include "dictionary/relationship_types.h"
#include "report/entity_walks.h"
#include "report/errors.h"
#include "reportdef/entity_list.h"
#include "reportdef/screens.h"

namespace sw::report {
namespace {

using records::WorkList;
using reportdef::ListOperation;
using reportdef::PrintFormat;
using reportdef::ReportRequest;
using reportdef::ReportWorkArea;

/// Of a relationship, the first side. Null for a domain that names neither.
const dictionary::EntityTypeDescriptor* domain_entity_type(const ReportWorkArea& area) {
  if (!area.relationships()) return dictionary::entity_type_by_name(area.domain.view());
  const auto type = dictionary::parse_relationship_type_text(area.domain.view());
  return type ? relationship_type_sides(*type).first : nullptr;
}

Status list_has_domain_entities(const ReportWorkArea& area, const WorkList& list) {
  const dictionary::EntityTypeDescriptor* type = domain_entity_type(area);
  if (type == nullptr) return report_system_error(unknown_type_error, last_status());
  // The walk keeps its own position, so this look ahead takes nothing from the list that the
  // report will read.
  ListWalk walk{&list, type->type_number};
  // A domain of any type passes without a look at the list, even when that is empty.
  if (type->type_number == dictionary::TypeNumber::any || next_listed_entity(walk)) return Status::ok;
  return report_failure(list_count(list) == 0 ? "No entities in this list"
                                              : "No entities of this type in this list");
}

Status load_source_list(const ReportWorkArea& area, WorkList& list) {
  const Status status = reportdef::load_named_entity_list(area.entity_list.view(), list);
  return status == Status::ok ? list_has_domain_entities(area, list) : status;
}

// Tests for a missing format first. Columns matter only to the user-defined format, and the first
// one stands for them all.
Status check_print_format_chosen(const ReportWorkArea& area) {
  if (area.print_format.format == PrintFormat::none) {
    return report_failure("No format was selected for this report execution");
  }
  if (has(area.print_format.format, PrintFormat::user_defined) && !area.columns.front().used()) {
    return report_failure("No print fields are defined for this report");
  }
  return Status::ok;
}

Status ask_for_format(reportdef::ReportScreens& screens) {
  show_report_preview(screens);
  const Status status = pick_print_format(screens);
  // A cancelled pick still goes on, since the area may hold a format from before. What it holds is
  // checked, and the second preview shows it.
  if (status != Status::ok && status != Status::cancelled) return status;
  if (check_print_format_chosen(screens.area) != Status::ok) return Status::reported;
  show_report_preview(screens);
  return status;
}

Status run_screen(ReportWorkArea& area, ListOperation operation) {
  reportdef::ReportScreens screens{area};
  if (operation == ListOperation::selection || operation == ListOperation::selection_from_list) {
    return pick_selection_fields(screens);
  }
  return operation == ListOperation::sort ? pick_sort_fields(screens) : ask_for_format(screens);
}

Status confirm_report_run(ReportWorkArea& area, const ReportRequest& request) {
  show_run_header(area, request.names.front().view());
  const Status status = run_screen(area, request.operation);
  if (status != Status::ok && status != Status::cancelled) return status;
  // The question follows even a cancelled screen; any answer but yes ends the action. The queue is
  // checked last, and only for requests that execute a report.
  if (!answers_yes("OK to proceed? (Y/N)")) return Status::cancelled;
  return request.executes() ? check_analysis_queue(area) : Status::ok;
}

/// Only the columns need a check: the output stream opens its own form and makes its own rows.
Status prepare_report_output(const ReportWorkArea& area) {
  const bool has_columns = has(area.print_format.format, PrintFormat::user_defined);
  return has_columns ? check_print_format_chosen(area) : Status::ok;
}

Status print_report(ReportWorkArea& area, const WorkList& source) {
  const Status status = prepare_report_output(area);
  return status == Status::ok ? execute_report(area, {&source}) : status;
}

/// A list is sorted in place, so one of which the sort selects nothing stays as it is.
Status fill_entity_list(ReportWorkArea& area, const ReportRequest& request, WorkList& source) {
  // Sorting needs at least one sort field to work in place. Otherwise the result goes into a new
  // list, and the source isn't written to.
  const bool in_place =
      request.operation == ListOperation::sort && area.sort_fields.front() != reportdef::no_field;
  WorkList own_list;
  WorkList& target = in_place ? source : own_list;
  // Replaces whatever format the area held, and the change stays in the caller's area.
  area.print_format.format = PrintFormat::entity_list;
  Status status = in_place ? Status::ok : reportdef::create_entity_list(target);
  // For a sort in place, both pointers name the same list.
  if (status == Status::ok) status = execute_report(area, {&source, &target});
  // An Add that found nothing returns `ok` here without storing, while other operations store an
  // empty result too.
  if (status != Status::ok || (request.adds() && list_count(target) == 0)) return status;
  return store_entity_list(request.names.front().view(), target, reportdef::Continuations::ask);
}

}  // namespace

Status run_report(ReportWorkArea& area, const ReportRequest& request) {
  WorkList source;
  Status status = has(area.flags, reportdef::AreaFlags::listed) ? load_source_list(area, source) : Status::ok;
  // The list is loaded before the questions, so a missing or unsuitable one is reported before the
  // user has chosen anything.
  if (status == Status::ok && request.on_list() && !request.runs_report_into_list()) {
    status = confirm_report_run(area, request);
  }
  if (status != Status::ok) return status;
  // Without the listed flag, source is still passed on, as a list that was never loaded.
  return request.executes() ? print_report(area, source) : fill_entity_list(area, request, source);
}

}  // namespace sw::report
