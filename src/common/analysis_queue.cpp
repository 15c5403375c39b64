/*
 * Keeps a queue of fixed-size entries in a file behind a short header, and asks the user whether
 * to process it. An entry's place follows from its number, so the file's size alone gives the
 * count. `queue_open` has to succeed first, as it sets the file and the counters that the other
 * queue functions share. Entries are read in turn with `queue_read_next`, and `queue_compact`
 * moves the kept ones down, cuts the file and closes it. Requests to the shell and their outcome
 * pass through `shell_follow_up` in the state area.
 */
#include "common/analysis_queue.h"

#include "common/messages.h"
#include "common/screen.h"
#include "common/state_area.h"

namespace sw::inline common {
namespace {

using Entry = AnalysisQueueEntry;

/// In the order of `QueueResult`, from `open_failed` down.
constexpr std::array<std::string_view, 9> error_texts{
    "Error opening queue file.  Hit any key.",
    "Error reading from queue file.  Hit any key.",
    "Error writing to queue file.  Hit any key.",
    "Error closing queue file.  Hit any key.",
    "Queue file is corrupt, run queue file recovery utility.  Hit any key.",
    "Error opening project files.  Run patchwell and retry.  Hit any key.",
    "Error Graph type not found.  Run patchwell and retry.  Hit any key.",
    "Error allocating memory.  Hit any key.",
    "Error graph file not found.  Hit any key.",
};

// Entry 3 starts at 11 + 16 * 3 = 59. The number must not be negative.
std::uint64_t position_of(std::int32_t number) { return analysis_queue_header_size + sizeof(Entry) * number; }

std::optional<std::int32_t> count_entries(const platform::File& file) {
  const std::uint64_t size = file.size().value_or(0);
  if (size < analysis_queue_header_size) return std::nullopt;
  // The division drops a partial entry: 50 bytes give (50 - 11) / 16 = 2. `queue_open` notices the
  // 7 bytes left over.
  return static_cast<std::int32_t>((size - analysis_queue_header_size) / sizeof(Entry));
}

QueueResult write_at(AnalysisQueue& queue, std::int32_t number, const Entry& entry) {
  return queue.file.write_at(position_of(number), view_of(entry)) ? QueueResult::ok
                                                                  : QueueResult::write_failed;
}

QueueResult append(AnalysisQueue& queue, const Entry& entry) {
  const QueueResult result = write_at(queue, queue.count, entry);
  // Counted after the write has succeeded, so a failed append leaves its place to the next one.
  if (result == QueueResult::ok) ++queue.count;
  return result;
}

bool always_appends(QueueMode mode, const Entry& entry) {
  return has(mode, QueueMode::append | QueueMode::append_again) ||
         (has(mode, QueueMode::replace_name) && (entry.flags & Entry::new_graph) != 0);
}

// "ABCDEFG.GRF" passes if a kind bit is set; "ABC.GRF" fails, because its dot falls within the
// first seven characters.
bool is_valid(const Entry& entry) {
  constexpr std::size_t stem_length = 7;
  const std::string_view stem = entry.file_name.view().substr(0, stem_length);
  return std::ranges::all_of(stem, [](char c) { return is_letter(c) || is_digit(c); }) &&
         entry.file_name.view()[stem.size()] == '.' && (entry.flags & Entry::kind_mask) != 0;
}

/// The old place is marked, so that a stop before the file is cut leaves no entry standing twice.
QueueResult move_down(AnalysisQueue& queue, std::int32_t number) {
  Entry entry;
  if (!queue.file.read_at(position_of(number), bytes_of(entry))) return QueueResult::read_failed;
  queue.last_read = number;
  const std::int32_t place = queue.written++;
  if (place == number) return QueueResult::ok;
  // The copy is written before the old place is marked, so a stop between the two writes doesn't
  // lose the entry.
  if (write_at(queue, place, entry) != QueueResult::ok) return QueueResult::write_failed;
  // Replaces all the flags, so that the kind is exactly `processed`, which is what
  // `queue_read_next` compares with.
  entry.flags = Entry::processed;
  return write_at(queue, number, entry);
}

// Closes the file even after a failure, and lets the earlier failure win over that of closing.
QueueResult close_after(AnalysisQueue& queue, QueueResult result) {
  const QueueResult closed = queue_close(queue);
  return result == QueueResult::ok ? closed : result;
}

}  // namespace

std::optional<std::int32_t> analysis_queue_count() {
  return count_entries(platform::File(analysis_queue_name, platform::OpenMode::read));
}

bool confirm_analysis_queue() {
  const auto count = analysis_queue_count();
  // Zero and none both end here; `count` itself then tells an empty queue from a missing one.
  if (count.value_or(0) == 0) {
    const std::string reason = message_text(count ? Message::queue_empty : Message::queue_missing);
    acknowledge(reason + message_text(Message::press_any_key));
    return false;
  }
  show_count_message(*count, Message::confirm_analysis_prep);
  if (is_key(wait_key(), 'Y')) return true;
  clear_message();
  return false;
}

void request_analysis_prep() {
  if (confirm_analysis_queue()) state_area().shell_follow_up = FollowUp::analysis_prep_then_restart;
}

void show_analysis_prep_outcome() {
  Le<FollowUp>& follow_up = state_area().shell_follow_up;
  // Any other value is left alone, since it may be a request that the shell has yet to carry out.
  if (follow_up != FollowUp::restart_facility && follow_up != FollowUp::restart_after_failure) return;
  show_message(follow_up == FollowUp::restart_facility ? Message::analysis_prep_done
                                                       : Message::analysis_prep_failed);
  follow_up = FollowUp::none;
}

QueueResult analysis_queue_add(const Entry& entry, QueueMode mode) {
  AnalysisQueue queue;
  QueueResult result = queue_open(queue);
  if (result == QueueResult::ok) result = close_after(queue, queue_write_entry(queue, entry, mode));
  if (result != QueueResult::ok && mode != QueueMode::unless_queued_silently) show_queue_error(result);
  return result;
}

QueueResult queue_open(AnalysisQueue& queue) {
  // Replaces the whole structure, which also sets `written` back to 0 and `last_read` to -1.
  queue = {platform::File(analysis_queue_name, platform::OpenMode::update)};
  if (!queue.file) return QueueResult::open_failed;
  queue.count = count_entries(queue.file).value_or(0);
  // With two entries the size must be exactly 43 bytes. A file shorter than its header counts as 0
  // entries and fails too, as 11 bytes are then expected.
  return queue.file.size() == position_of(queue.count) ? QueueResult::ok : QueueResult::corrupt;
}

QueueResult queue_write_entry(AnalysisQueue& queue, const Entry& entry, QueueMode mode) {
  if (always_appends(mode, entry)) return append(queue, entry);
  for (std::int32_t number = 0; number < queue.count; ++number) {
    Entry queued;
    if (!queue.file.read_at(position_of(number), bytes_of(queued))) return QueueResult::read_failed;
    if (queued.entity_id != entry.entity_id) continue;
    // Changes the copy in memory alone; the file gets it just with `replace_name`. The queued
    // flags stay, and an entity that is already queued counts as success.
    queued.file_name = entry.file_name;
    return has(mode, QueueMode::replace_name) ? write_at(queue, number, queued) : QueueResult::ok;
  }
  return append(queue, entry);
}

QueueResult queue_read_next(AnalysisQueue& queue, Entry& entry) {
  if (!queue.file.read_at(position_of(queue.last_read + 1), bytes_of(entry))) return QueueResult::read_failed;
  // Moves on before the entry is checked, so that the next call passes a corrupt entry instead of
  // meeting it again. A failed read doesn't move on.
  ++queue.last_read;
  if (!is_valid(entry)) return QueueResult::corrupt;
  // The three kind bits are compared as a whole: flags of 4 are processed, flags of 5 are not.
  return (entry.flags & Entry::kind_mask) == Entry::processed ? QueueResult::already_processed
                                                              : QueueResult::ok;
}

// `written` must not exceed `first`, or an entry would be overwritten before it is read. With
// `written` 0, `first` 3 and `end` 5, entries 3 and 4 become 0 and 1 and the file shrinks to 43
// bytes.
QueueResult queue_compact(AnalysisQueue& queue, std::int32_t first, std::int32_t end) {
  QueueResult result = QueueResult::ok;
  for (std::int32_t number = first; number < end && result == QueueResult::ok; ++number) {
    result = move_down(queue, number);
  }
  // After a failure the file keeps its length: the entries that were not moved are still in it.
  if (result == QueueResult::ok && !queue.file.resize(position_of(queue.written))) {
    result = QueueResult::close_failed;
  }
  return close_after(queue, result);
}

QueueResult queue_close(AnalysisQueue& queue) {
  return queue.file.close() ? QueueResult::ok : QueueResult::close_failed;
}

void show_queue_error(QueueResult error) {
  if (error == QueueResult::ok) return;
  clear_to_eol(status_row, 1);
  // The results count down from -1, so `open_failed` takes text 0 and `graph_file_not_found`, -9,
  // takes text 8.
  put_text(error_texts[-number_of(error) - 1], status_row, 1, Style::highlight);
  read_key();
}

}  // namespace sw::inline common
