/*
 * Keeps arrays of fixed-size records, first in a growing memory cache and, from a fixed index on,
 * in a temporary file. Storing and fetching choose the place by the index alone, so a record never
 * moves between the two. The count says how many records the list claims and the extent how far
 * writing ever got; fetching needs both to tell a missing record from an unwritten one. A list
 * holds its share of a program-wide quota until it is destroyed.
 */
#include "records/work_list.h"

#include <algorithm>
#include <string>

#include "common/files.h"
#include "common/layout.h"
#include "platform/drive.h"
#include "platform/file.h"
#include "platform/program.h"
#include "records/errors.h"
#include "records/quota.h"

namespace sw::records {

// Both limits are fixed at creation. With records of 512 bytes and a buffer of 1000,
// `buffer_records` is 1 and `cached_records` is 8193: records 1 to 8192 have a place in the
// overflow file but stay in `cache`, and record 8193 is written at (8193 - 1) * 512.
struct ListFile {
  Share slot;
  std::size_t record_size = 0;
  int buffer_records = 0;  ///< The records before the first of the overflow file.
  int cached_records = 0;  ///< Those, and the ones at the start of the overflow file that never reach it.
  int count = 0;
  int extent = 0;  ///< The highest count that writing has led to.
  std::string cache;
  std::string overflow_path;  ///< Empty while there is no file.
  platform::File overflow;
};

namespace {

/// How much of an overflow file is kept in memory instead.
constexpr std::size_t overflow_cache_bytes = 4 << 20;

struct ListSlots {
  Quota quota{max_open_lists};
};

// The default `detail` is worked out at each call, before the assignment, so the error shows the
// status that was there before.
Status report(SystemError error, int detail = number_of(last_status())) {
  return last_status() = report_system_error(error, detail);
}

Status refuse_record() {
  show_message(Message::work_list_full);
  return Status::end_of_range;
}

int records_in(std::size_t bytes, std::size_t record_size) {
  return static_cast<int>(std::min<std::size_t>(bytes / record_size, max_list_records));
}

std::uint64_t overflow_position(const ListFile& file, int index) {
  return (index - file.buffer_records) * file.record_size;
}

bool create_overflow(ListFile& file) {
  std::string path = env_file_path("TMP", unique_name() + ".TMP");
  file.overflow = platform::File(path, platform::OpenMode::create);
  if (file.overflow) file.overflow_path = std::move(path);
  return static_cast<bool>(file.overflow);
}

Status read_overflow(ListFile& file, int index, std::span<char> record) {
  file.overflow.seek(overflow_position(file, index));
  const std::size_t length = file.overflow.read(record).value_or(0);
  if (length == record.size()) return Status::ok;
  return report(overflow_short_read_error, static_cast<int>(length));
}

bool write_overflow(ListFile& file, int index, std::string_view record) {
  std::string whole(record);
  whole.resize(file.record_size);
  return file.overflow.write_at(overflow_position(file, index), whole);
}

void write_cache(ListFile& file, int index, std::string_view record) {
  const std::size_t start = index * file.record_size;
  if (file.cache.size() <= start) file.cache.resize(start + file.record_size);
  zero_padded_copy({&file.cache[start], file.record_size}, record);
}

}  // namespace

// The path is moved out because it would go with the list, and the file is removed only once its
// `File` object is gone.
void WorkList::Closer::operator()(ListFile* open) const {
  const std::string path = std::move(open->overflow_path);
  delete open;
  if (!path.empty()) platform::remove_file(path);
}

Status create_list(WorkList& list, std::size_t record_size, std::size_t buffer_bytes) {
  // The old list gives its share back before a new one is asked for, so remaking a list works even
  // when all 11 are in use.
  list.file.reset();
  Share slot = platform::program_state<ListSlots>().quota.take(1);
  if (!slot) return report(no_list_error);
  record_size = std::max<std::size_t>(record_size, 1);
  return alloc_or_report(out_of_memory_error, [&] {
    list.file.reset(
        new ListFile{.slot = std::move(slot),
                     .record_size = record_size,
                     .buffer_records = records_in(buffer_bytes, record_size),
                     .cached_records = records_in(buffer_bytes + overflow_cache_bytes, record_size)});
  });
}

Status close_list(WorkList& list) {
  if (!list) return report(no_list_error);
  ListFile& file = *list.file;
  if (file.overflow && !file.overflow.close()) return report(overflow_not_closed_error);
  if (!file.overflow_path.empty() && !platform::remove_file(file.overflow_path)) {
    return report(overflow_not_deleted_error);
  }
  file.overflow_path.clear();
  list.file.reset();
  return last_status() = Status::ok;
}

Status list_get(const WorkList& list, int index, std::span<char> record) {
  if (!list) return report(no_list_error);
  if (index < 0) return report(negative_index_error);
  ListFile& file = *list.file;
  if (index >= file.count) return Status::not_found;
  // The count can be set past what was written. With 10 buffer records, 20 written and a count of
  // 40, record 25 gives `end_of_range`, though it is below the count.
  if (index >= std::max(file.extent, file.buffer_records)) return Status::end_of_range;
  record = slice(record, 0, file.record_size);
  if (index >= file.cached_records) return read_overflow(file, index, record);
  zero_padded_copy(record, slice(std::string_view(file.cache), index * file.record_size));
  return Status::ok;
}

Status list_put(WorkList& list, int index, std::string_view record) {
  if (!list) return report(no_list_error);
  if (index < 0) return report(negative_index_error);
  if (index >= max_list_records) return refuse_record();
  ListFile& file = *list.file;
  // The first record past the buffer makes the file, even when that record itself goes to the
  // cache, so a file that can't be made is reported here and not megabytes later.
  if (index >= file.buffer_records && file.overflow_path.empty() && !create_overflow(file)) {
    return report(overflow_not_created_error);
  }
  if (index < file.cached_records) {
    write_cache(file, index, record);
  } else if (!write_overflow(file, index, record)) {
    return refuse_record();
  }
  file.count = std::max(file.count, index + 1);
  file.extent = std::max(file.extent, index + 1);
  return Status::ok;
}

Status list_append(WorkList& list, std::string_view record) {
  return list_put(list, list_count(list), record);
}

int list_count(const WorkList& list) { return list ? list.file->count : 0; }

std::size_t list_record_size(const WorkList& list) { return list ? list.file->record_size : 0; }

// The extent and the stored bytes stay as they are, so lowering the count and raising it again
// brings old records back.
Status set_list_count(WorkList& list, int count) {
  if (!list) return report(no_list_error);
  list.file->count = std::clamp(count, 0, max_list_records);
  return Status::ok;
}

Status clear_list(WorkList& list) { return set_list_count(list, 0); }

std::optional<int> find_in_list(const WorkList& list, std::size_t offset, std::string_view key) {
  if (!list) {
    report(no_list_error);
    return std::nullopt;
  }
  const ListFile& file = *list.file;
  if (offset + key.size() > file.record_size) return std::nullopt;
  const int in_cache = std::min(file.count, records_in(file.cache.size(), file.record_size));
  int index = 0;
  for (; index < in_cache; ++index) {
    if (std::string_view(&file.cache[index * file.record_size + offset], key.size()) == key) return index;
  }
  // `start` ends exactly where the key does: offset 4 and a key of 3 bytes make it 7 long, so
  // `ends_with` compares bytes 4 to 6. The first status other than `ok` ends the search.
  for (std::string start(offset + key.size(), '\0'); list_get(list, index, start) == Status::ok; ++index) {
    if (start.ends_with(key)) return index;
  }
  return std::nullopt;
}

bool list_contains(const WorkList& list, std::string_view start) {
  return find_in_list(list, 0, start).has_value();
}

}  // namespace sw::records
