/*
 * Puts selected records in order by sorting short keys instead of the records. Calls run start,
 * add for each record, sort, fetch by position, close. A key begins with a prefix that finds its
 * record again: a screen-data key, a dictionary place or an index into the second list, which
 * holds whole records when it is open. Adding and fetching share the buffer `key` and must agree
 * on which prefix is in use.
 */
#include "report/sorted_records.h"

#include "report/errors.h"
#include "report/sort_key.h"

namespace sw::report {
namespace {

/// The place of an entity, or the index of a record that is kept.
using Number = Le<std::uint32_t>;
using records::RecordPlace;
using reportdef::AreaFlags;

constexpr std::size_t list_buffer_bytes = 2 << 20;

/// A full list says `end_of_range`, which must not pass for the end of the records.
Status shown(Status status) { return status == Status::ok ? status : Status::reported; }

}  // namespace

Status start_sorted_records(SortedRecords& sorted, const ReportInput& input) {
  const reportdef::ReportWorkArea& area = *input.area;
  // The prefix is followed by the sort text, so a 4-byte number with 20 bytes of text makes list
  // records of 24 bytes.
  sorted.prefix_length = area.screen_data() ? area.key_length : sizeof(Number);
  Status status = create_list(sorted.keys, sorted.prefix_length + sort_text_length(area), list_buffer_bytes);
  const AreaFlags read_once = AreaFlags::user_data | AreaFlags::relationships | AreaFlags::keys_only;
  if (status == Status::ok && has(area.flags, read_once)) {
    status = create_list(sorted.records, input.record.size(), list_buffer_bytes);
  }
  return status;
}

Status add_sorted_record(SortedRecords& sorted, const ReportInput& input) {
  if (input.screen_data) {
    sorted.key = slice(as_text(input.record), input.area->key_offset);
  } else {
    // The count is read before the record is appended, so the first kept record gets 0, its own
    // index in the list.
    sorted.key = view_of(Number(sorted.records ? list_count(sorted.records) : number_of(input.place)));
  }
  // The prefix must have its full length before the sort text is appended, or the text would start
  // at the wrong offset.
  sorted.key.resize(sorted.prefix_length);
  if (sorted.records && list_append(sorted.records, input.record) != Status::ok) return Status::reported;
  if (build_sort_key(*input.area, input.record, sorted.key) != Status::ok) return Status::reported;
  return shown(list_append(sorted.keys, sorted.key));
}

Status sort_records(SortedRecords& sorted) {
  // Only the text behind the prefix is compared. The length is 0 for a report without sort fields.
  const std::size_t length = list_record_size(sorted.keys) - sorted.prefix_length;
  return shown(sort_list(sorted.keys, {.offset = sorted.prefix_length, .length = length}));
}

Status fetch_sorted_record(SortedRecords& sorted, int index, ReportInput& input) {
  sorted.key.resize(sorted.prefix_length);
  if (list_get(sorted.keys, index, sorted.key) != Status::ok) return Status::reported;
  records::FileSetHandle& file = report_input_file_set(input);
  if (input.screen_data) {
    const Status status = recgetk(file, input.record, sorted.key);
    return status == Status::ok ? status : report_system_error(screen_data_read_error, status);
  }
  const std::uint32_t number = load<Number>(sorted.key);
  if (sorted.records) return shown(list_get(sorted.records, static_cast<int>(number), input.record));
  // The next key's place is announced before this read. Behind the last key the lookup fails, and
  // nothing is announced.
  if (Number next; list_get(sorted.keys, index + 1, bytes_of(next)) == Status::ok) {
    expect_read(file, RecordPlace{next.value()});
  }
  return dictionary::read_entity_at(RecordPlace{number}, input.record);
}

Status close_sorted_records(SortedRecords& sorted) {
  // Both lists are closed even when the first one fails. A list that was not opened counts as
  // closed.
  const bool keys_closed = !sorted.keys || close_list(sorted.keys) == Status::ok;
  const bool records_closed = !sorted.records || close_list(sorted.records) == Status::ok;
  return keys_closed && records_closed ? Status::ok : Status::reported;
}

}  // namespace sw::report
