/*
 * Delivers a report's records one at a time, whatever their source. Opening builds the selection
 * and the buffer, and start_source then chooses a reader by the area's flags and keeps it as a
 * function pointer. next_report_record calls that reader until a record passes the rules or the
 * source ends. The slot marks a stream as open: without it, reading and rewinding are refused.
 * Rewinding runs start_source again with the same selection and buffer.
 */
#include "report/input.h"

#include <algorithm>

#include "dictionary/entity_list.h"
#include "dictionary/record_store.h"
#include "platform/program.h"
#include "report/errors.h"
#include "report/user_data.h"

namespace sw::report {
namespace {

using dictionary::EntityKey;
using reportdef::AreaFlags;
using reportdef::ReportWorkArea;

// Kept in the program's state, so all streams draw on the same two slots.
struct InputSlots {
  records::Quota report_input_slots{2};
};

// The status from before goes into the message as its cause, and only then is it replaced by the
// new one.
Status refuse(SystemError error) { return last_status() = report_system_error(error, last_status()); }

Status check_input_slot(const ReportInput& input) {
  return input.slot ? Status::ok : refuse(no_stream_error);
}

Status read_screen_data(ReportInput& input) {
  // The first read has to search for its place, and later ones go on from there.
  // next_report_record sets `started` after the first read. A search that finds nothing is an
  // empty file, hence the end and no failure.
  if (input.started) return record_next(input.screen_data, input.record);
  const Status status = recgetk(input.screen_data, input.record, std::string(1, '\0'), records::Index::name,
                                records::Search::greater_or_equal);
  return status == Status::not_found ? Status::end_of_range : status;
}

Status read_user_data(ReportInput& input) {
  if (input.user_data == nullptr) return refuse(input_domain_error);
  const records::WorkList* list = has(input.area->flags, AreaFlags::listed) ? input.listed.list : nullptr;
  // With a list, records whose entity it doesn't hold are skipped; without one, the first record
  // read is returned.
  for (;;) {
    const Status status = read_user_record(*input.user_data, input.record);
    if (status != Status::ok || list == nullptr) return status;
    if (dictionary::list_contains_entity(*list, load<EntityKey>(input.record))) return status;
  }
}

Status read_listed_key(ReportInput& input) {
  const std::optional<EntityKey> key = next_listed_entity(input.listed);
  // Only the key is put at the front of the record; the dictionary isn't read for the rest.
  if (key) store(input.record, *key);
  return key ? Status::ok : Status::end_of_range;
}

Status read_listed_entity(ReportInput& input) {
  while (const std::optional<EntityKey> key = next_listed_entity(input.listed)) {
    // A listed entity that the dictionary no longer has is passed over. Any other failure goes
    // back to the caller.
    if (const Status status = read_by_key(*key, input.record); status != Status::not_found) return status;
  }
  return Status::end_of_range;
}

Status read_dictionary(ReportInput& input) { return next_scanned_record(input.scan, input.record); }

Status read_relationships(ReportInput& input) {
  return next_relationship_row(*input.traversal, input.record);
}

Status open_screen_data(ReportInput& input) {
  const ReportWorkArea& area = *input.area;
  if (has(area.flags, AreaFlags::user_data | AreaFlags::relationships | AreaFlags::listed)) {
    return refuse(input_domain_error);
  }
  input.read = read_screen_data;
  // On a rewind the file is still open and is kept. Reading restarts because start_source has
  // cleared `started`.
  if (input.screen_data) return Status::ok;
  if (fileopen(input.screen_data, area.data_file.trimmed(), records::FileMode::fixed_length) == Status::ok) {
    return Status::ok;
  }
  show_briefly("Can't open data file for report");
  return Status::reported;
}

Status open_relationships(ReportInput& input) {
  const auto type = dictionary::parse_relationship_type_text(input.area->domain.view());
  if (!type) return refuse(input_domain_error);
  input.read = read_relationships;
  // Must be set before the first read, which dereferences it. A rewind replaces the old traversal
  // with a new one.
  input.traversal = start_traversal(*input.area, *type, input.selection, input.listed.list);
  return Status::ok;
}

Status open_entities(ReportInput& input) {
  const ReportWorkArea& area = *input.area;
  const auto* type = dictionary::entity_type_by_name(area.domain.view());
  if (type == nullptr) return refuse(input_domain_error);
  if (has(area.flags, AreaFlags::listed)) {
    input.read = has(area.flags, AreaFlags::keys_only) ? read_listed_key : read_listed_entity;
    // Unless every type is wanted, the walk is limited to the domain's type.
    if (!has(area.flags, AreaFlags::every_type)) input.listed.type = type->type_number;
  } else {
    input.read = read_dictionary;
    input.scan = start_scan(type->type_number, dictionary::KeyClass::entity, input.selection);
  }
  return Status::ok;
}

Status start_source(ReportInput& input) {
  input.started = input.ended = false;
  input.listed.position = 0;
  // The order decides when several flags are set: screen data comes before relationships, and both
  // before user data. What is left reads entities.
  if (input.area->screen_data()) return open_screen_data(input);
  if (input.area->relationships()) return open_relationships(input);
  if (!has(input.area->flags, AreaFlags::user_data)) return open_entities(input);
  input.read = read_user_data;
  return Status::ok;
}

/// Leaves room for what every source delivers, whatever the definition says.
std::size_t buffer_size(const ReportWorkArea& area) {
  // Screen data keeps the definition's exact size, as its file is opened with fixed-length
  // records. Elsewhere a smaller size is raised to that of a RowHead.
  return area.screen_data() ? area.record_size : std::max(area.record_size, sizeof(RowHead));
}

}  // namespace

Status open_report_input(ReportInput& input, const ReportWorkArea& area, const records::WorkList* list,
                         std::string_view name) {
  // Replaces the whole stream, so one that was still open gives up its slot before a new one is
  // taken.
  input = {.area = &area,
           .selection = read_selection(area, name),
           .record = std::string(buffer_size(area), '\0'),
           .listed = {list}};
  records::Share slot = platform::program_state<InputSlots>().report_input_slots.take(1);
  if (!slot) return refuse(no_stream_error);
  const Status status = start_source(input);
  // The slot moves into the stream only on success. After a failure it is released on return, and
  // later reads are refused.
  if (status == Status::ok) input.slot = std::move(slot);
  return status;
}

Status next_report_record(ReportInput& input) {
  if (check_input_slot(input) != Status::ok) return Status::reported;
  while (!input.ended) {
    const Status status = input.read(input);
    // The place is noted straight after the read, before the rules are tried on the record.
    input.place = current_place(report_input_file_set(input));
    input.started = true;
    // Once the end is reached, further calls return `end_of_range` without touching the source. A
    // failed read doesn't set this, so the next call reads again.
    input.ended = status == Status::end_of_range;
    if (status != Status::ok || record_passes_rules(input.selection, input.record)) return status;
  }
  return Status::end_of_range;
}

records::FileSetHandle& report_input_file_set(ReportInput& input) {
  return input.screen_data ? input.screen_data : dictionary::project_dictionary().handle;
}

Status rewind_report_input(ReportInput& input) {
  return check_input_slot(input) == Status::ok ? start_source(input) : Status::reported;
}

Status close_report_input(ReportInput& input) {
  const Status status = input.screen_data ? fileclos(input.screen_data) : Status::ok;
  // The stream is cleared even when closing the file failed, which frees its slot in either case.
  // A user data file is merely let go of, not closed.
  input = {};
  return status == Status::ok ? status : report_system_error(screen_data_read_error, status);
}

}  // namespace sw::report
