// apqueue.bin: the entities whose graphs the analysis preparation has to look at again.
#pragma once

#include <cstdint>
#include <optional>

#include "common/flags.h"
#include "common/layout.h"
#include "platform/file.h"

namespace sw::inline common {

inline constexpr std::string_view analysis_queue_name = "apqueue.bin";
inline constexpr std::size_t analysis_queue_header_size = 11;

struct AnalysisQueueEntry {
  static constexpr std::uint8_t kind_mask = 7;
  static constexpr std::uint8_t new_graph = 1;
  static constexpr std::uint8_t processed = 4;

  FixedText<11> file_name;  ///< Seven letters or digits, a dot and the extension.
  Le<std::int32_t> entity_id;
  std::uint8_t flags = 0;
};
static_assert(sizeof(AnalysisQueueEntry) == 16);

enum class QueueResult {
  ok = 1,
  open_failed = -1,
  read_failed = -2,
  write_failed = -3,
  close_failed = -4,
  corrupt = -5,
  project_not_opened = -6,
  already_processed = -6,  ///< From `queue_read_next`.
  graph_type_not_found = -7,
  out_of_memory = -8,
  graph_file_not_found = -9,
};

/// Bits that combine, except that only the mode that is `unless_queued_silently` alone shows nothing.
enum class QueueMode {
  unless_queued = 0,
  append = 1,
  unless_queued_silently = 2,
  replace_name = 4,  ///< Of the entry with the same id; the entry of a new graph is appended.
  append_again = 8,
};
constexpr bool is_flag_set(QueueMode) { return true; }

struct AnalysisQueue {
  platform::File file;
  std::int32_t count = 0;
  std::int32_t written = 0;
  std::int32_t last_read = -1;
};

/// None when the file is missing or has no header.
std::optional<std::int32_t> analysis_queue_count();

/// Asks whether the queue is to be processed now. Says so, and gives false, when it is empty or missing.
bool confirm_analysis_queue();
/// For a facility: asks the same, and has the shell run the preparation and then start the facility again.
void request_analysis_prep();
/// When that has just happened, says how the preparation ended and clears `shell_follow_up`.
void show_analysis_prep_outcome();

/// Gives the first failure, which it shows unless the mode is the silent one.
QueueResult analysis_queue_add(const AnalysisQueueEntry& entry, QueueMode mode);

[[nodiscard]] QueueResult queue_open(AnalysisQueue& queue);
[[nodiscard]] QueueResult queue_write_entry(AnalysisQueue& queue, const AnalysisQueueEntry& entry,
                                            QueueMode mode);
[[nodiscard]] QueueResult queue_read_next(AnalysisQueue& queue, AnalysisQueueEntry& entry);

/// Keeps the entries from `first` up to `end` behind those already written back, cuts the file and closes it.
[[nodiscard]] QueueResult queue_compact(AnalysisQueue& queue, std::int32_t first, std::int32_t end);
[[nodiscard]] QueueResult queue_close(AnalysisQueue& queue);

void show_queue_error(QueueResult error);

}  // namespace sw::inline common
