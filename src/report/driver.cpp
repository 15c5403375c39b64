/*
 * Runs a report: opens its input and output, passes the selected records on, and closes everything
 * again. Without a sort key records are written as they are read; with one they are collected,
 * sorted and then fetched back in order. A record is written as it is or, in the related formats,
 * becomes the start of a listing of related entities. The last functions tell whether a report has
 * to wait for the analysis queue.
 */
#include "report/driver.h"

#include "common/analysis_queue.h"
#include "common/state_area.h"
#include "report/errors.h"
#include "report/expansion.h"
#include "report/related_listing.h"
#include "report/sort_key.h"
#include "report/sorted_records.h"
#include "reportdef/entity_list.h"

namespace sw::report {
namespace {

using reportdef::AreaFlags;
using reportdef::PrintFormat;
using reportdef::ReportWorkArea;

constexpr PrintFormat related_formats = PrintFormat::where_used | PrintFormat::expanded_output;
constexpr int expanded_levels = 30;

// Holds its own copy of the work area, so the flag that `execute_report` adds doesn't reach the
// caller's. `written` counts records and listings; at zero the report says that it found nothing.
struct Execution {
  [[nodiscard]] bool has_format(PrintFormat formats) const { return has(area.print_format.format, formats); }

  ReportWorkArea area;
  ReportInput input;
  ReportOutput output;
  SortedRecords sorted;
  int written = 0;
};

Status list_related_entities(Execution& execution, const dictionary::EntityKey& entity) {
  const reportdef::VerbBlock verbs{
      .levels = execution.has_format(PrintFormat::expanded_output) ? expanded_levels : 1};
  records::WorkList start;
  Expansion expansion;
  Status status = reportdef::create_entity_list(start);
  if (status == Status::ok) status = list_append(start, view_of(entity));
  if (status == Status::ok) {
    status = expand_entity_list(start, verbs, execution.area.print_format.format, expansion);
  }
  // A listing that lacks part of an entity's tree is not finished as one that is whole.
  if (status != Status::ok) execution.output.state = status;
  // An entity with no related ones is passed over and not counted, so a report that meets only
  // such entities ends as one without records.
  if (status != Status::ok || expansion.rows.empty()) return status;

  ++execution.written;
  RelatedListing listing{execution.output, entity};
  status = begin_related_listing(listing);
  for (const LevelRow& row : expansion.rows) {
    if (status == Status::ok) status = write_level_row(listing, row.key, row.level);
  }
  return status == Status::ok ? end_related_listing(listing) : status;
}

Status write_current_record(Execution& execution) {
  const std::string_view record = execution.input.record;
  if (execution.has_format(related_formats)) {
    return list_related_entities(execution, load<dictionary::EntityKey>(record));
  }
  ++execution.written;
  return write_report_record(execution.output, record);
}

template <class Take>
Status for_each_selected(ReportInput& input, Take take) {
  for (;;) {
    Status status = ask_stop_report();
    if (status == Status::ok) status = next_report_record(input);
    // The end of the input is a success. It is tested before `take` runs, so an `end_of_range`
    // that comes from `take` still ends the loop as a failure.
    if (status == Status::end_of_range) return Status::ok;
    if (status == Status::ok) status = take();
    if (status != Status::ok) return status;
  }
}

void show_selected_count(const Execution& execution, int count) {
  const bool on_screen = has(forms::output_destination(), forms::Destination::screen);
  if (report_interactive() && !on_screen && !execution.has_format(related_formats)) {
    show_count_message(count, "     Records Selected");
  }
}

Status write_in_order(Execution& execution, const ReportRun& run) {
  SortedRecords& sorted = execution.sorted;
  ReportInput& input = execution.input;
  Status status = start_sorted_records(sorted, input);
  if (status == Status::ok) {
    status = for_each_selected(input, [&] { return add_sorted_record(sorted, input); });
  }
  const int count = list_count(sorted.keys);
  if (status != Status::ok || count == 0) return status;

  show_selected_count(execution, count);
  status = sort_records(sorted);
  // When the report writes into the list that it reads, the old records go only after the
  // selection has read them all and the sort has worked. A stop or failure before this leaves them
  // in the list.
  if (status == Status::ok && run.target_list != nullptr && run.target_list == run.source_list) {
    status = clear_list(*run.target_list);
  }
  for (int index = 0; index < count && status == Status::ok; ++index) {
    status = ask_stop_report();
    if (status == Status::ok) status = fetch_sorted_record(sorted, index, input);
    if (status == Status::ok) status = write_current_record(execution);
  }
  return status;
}

/// Shows a failure that nobody has shown yet.
Status settle(Status status) {
  // These pass through as they are. Any other status except `reported` is shown as a dictionary
  // error and becomes `reported`, so that no caller shows it again.
  const bool known = status == Status::ok || status == Status::cancelled || status == output_failed;
  if (known || status == Status::reported) return status;
  dictionary::report_dictionary_error(status);
  return Status::reported;
}

Status write_report(Execution& execution, const ReportRun& run) {
  const bool sorted = sort_text_length(execution.area) > 0;
  if (report_interactive() && (sorted || execution.has_format(PrintFormat::entity_list | related_formats))) {
    show_message("Report starting - please wait");
  }
  const Status status =
      settle(sorted ? write_in_order(execution, run)
                    : for_each_selected(execution.input, [&] { return write_current_record(execution); }));
  if (status == Status::ok && execution.written == 0 && report_interactive()) {
    show_message("No records found for this report execution");
    // This has to come while the output is still open: once the printer is taken out, closing
    // drops the spool file instead of printing it.
    cancel_printing();
  }
  // The user's stop between records ends the report as a stop at a pause does: no totals, no print, and no
  // word that it is complete. After any other failure, which has been shown, the report ends as any other.
  if (status == Status::cancelled && !execution.output.stopped()) execution.output.state = Status::cancelled;
  return status;
}

}  // namespace

Status execute_report(ReportWorkArea& area, const ReportRun& run) {
  Execution execution{area};
  if (area.relationships() && execution.has_format(PrintFormat::missing_entity)) {
    execution.area.flags |= AreaFlags::missing_entities;
  }
  Status status = open_report_input(execution.input, execution.area, run.source_list, run.name);
  set_report_input_handle(execution.input, run.user_data);
  if (status == Status::ok) status = open_report_output(execution.output, execution.area, run.target_list);
  if (status == Status::ok) status = write_report(execution, run);

  // All three are closed in this order, whatever happened before. A failed close replaces the
  // earlier status, and the last to fail wins: a cancelled run whose output can't be closed gives
  // the status of that close.
  for (const Status closed : {close_report_input(execution.input), close_sorted_records(execution.sorted),
                              close_report_output(execution.output, area.print_format)}) {
    if (closed != Status::ok) status = closed;
  }
  // Set last, since the calls above may have left a status of their own.
  return last_status() = status;
}

Status collect_related_entities(const dictionary::RelationshipTypeRow& type, const records::WorkList& source,
                                records::WorkList& target) {
  ReportWorkArea area;
  area.domain = relationship_type_text(type);
  area.flags = AreaFlags::listed;
  area.print_format.format = PrintFormat::entity_list;
  const Status status = build_field_catalogue(area, reportdef::Catalogue::keys);
  return status == Status::ok ? execute_report(area, {&source, &target}) : status;
}

QueueWait report_waits_for_queue(const ReportWorkArea& area) {
  const std::optional<std::int32_t> count = analysis_queue_count();
  // A count that could not be read is not equal to 0, so it goes on to `unreadable` unless the
  // facility is `system_definition`.
  if (count == 0 || state_area().facility_type == FacilityType::system_definition) return QueueWait::none;
  if (!count || *count < 0) return QueueWait::unreadable;
  if (!area.relationships()) {
    return has(area.print_format.format, related_formats) ? QueueWait::pending : QueueWait::none;
  }
  // With 5 entries in the queue, a report on a type that is not implied has to wait; one on an
  // implied type, or on a text that can't be parsed as a type, does not.
  const auto type = dictionary::parse_relationship_type_text(area.domain.view());
  return type && !type->implied() ? QueueWait::pending : QueueWait::none;
}

Status check_analysis_queue(const ReportWorkArea& area) {
  const QueueWait wait = report_waits_for_queue(area);
  if (wait == QueueWait::none) return Status::ok;
  show_message(wait == QueueWait::pending ? Message::queue_pending : Message::queue_missing);
  return Status::cancelled;
}

}  // namespace sw::report
