/*
 * Runs the PRINT command with its output caught in a file, and reads that file to learn what the
 * queue holds. `print_queue_status` doesn't ask PRINT itself, so its result is only as recent as
 * the last `run_print`. The kill list names files to be deleted later: a purge compares it with
 * that answer, deletes what PRINT no longer holds and keeps the other names for next time.
 */
#include "common/printing/print_queue.h"

#include <algorithm>

#include "common/state_area.h"
#include "platform/drive.h"
#include "platform/port.h"
#include "platform/process.h"
#include "platform/text_file.h"

namespace sw::printing {
namespace {

constexpr std::string_view answer_file = "outfile";
constexpr std::string_view kill_list = "kill.lst";
constexpr std::string_view new_kill_list = "kill.tmp";
constexpr std::size_t most_queued = 10;  ///< PRINT lists no more; a longer answer is not PRINT's.

/// An earlier answer goes first, so that it can't pass for this one; so does an answer cut short, which could
/// pass for a shorter queue.
void run_print(const std::vector<std::string>& words) {
  platform::remove_file(answer_file);
  if (!platform::run_command(words, answer_file)) platform::remove_file(answer_file);
}

// An empty first line is how a listing of queued files begins, so it counts as success. A line
// that matches nothing here is taken as a complaint about the file.
PrintResult result_of_answer(std::string_view first_line) {
  if (first_line.starts_with("Errors on list")) return PrintResult::not_ready;
  if (first_line.empty()) return PrintResult::printed;
  if (first_line.starts_with("PRINT queue is full")) return PrintResult::queue_full;
  if (first_line.starts_with("PRINT queue is empty")) return PrintResult::queue_empty;
  return PrintResult::file_not_opened;
}

bool is_queued(const QueueStatus& queue, std::string_view name) {
  return std::ranges::any_of(queue.names,
                             [&](const auto& queued) { return compare_nocase(queued, name) == 0; });
}

bool is_listed(std::string_view file) {
  platform::TextReader list(kill_list);
  while (const auto name = list.read_line()) {
    if (compare_nocase(trimmed(*name), file) == 0) return true;
  }
  return false;
}

/// Deletes the listed files that are not queued, and gives the lines of the others. None when the list can't
/// be read.
std::optional<std::string> delete_printed_files(const QueueStatus& queue) {
  platform::TextReader list(kill_list);
  std::string waiting;
  while (const auto name = list.read_line()) {
    // A queued name keeps its line for the new list. A name that is neither queued nor plain is
    // not deleted, but its line is dropped.
    if (is_queued(queue, trimmed(*name))) {
      waiting += *name + '\n';
    } else if (platform::is_plain_name(*name)) {
      platform::remove_file(*name);
    }
  }
  // Checked after the loop, since a failed read ends it just as the end of the list does. Without
  // this the names not yet read would be lost from the rewritten list.
  if (!list || list.failed()) return std::nullopt;
  return waiting;
}

}  // namespace

void detect_print_resident() {
  state_area().print_resident = platform::machine().settings.print_resident ? 1 : 0;
}

bool prints_through_queue() {
  return state_area().print_resident != 0 && !state_area().selected_printer().serial();
}

void list_print_queue() { run_print({"print"}); }

// `printed` here means that PRINT accepted the file, not that it is on paper, so the file must
// stay until a purge.
PrintResult queue_file(std::string_view file) {
  const int port = state_area().selected_printer().port;
  if (!platform::port_connected(port)) return PrintResult::not_ready;
  run_print({"print", std::string(file), std::string(platform::port_names[port])});
  return print_queue_status().result;
}

QueueStatus print_queue_status() {
  platform::TextReader answer(answer_file);
  const auto first_line = answer.read_line();
  if (!first_line) return {};
  QueueStatus queue{result_of_answer(*first_line)};
  if (queue.result != PrintResult::printed) return queue;
  for (auto path = answer.read_line(); path && queue.names.size() < most_queued; path = answer.read_line()) {
    // Keeps what follows the last backslash: `C:\WORK\A.PSP` gives `A.PSP`. Without a backslash,
    // `rfind` gives `npos`, adding 1 wraps to 0, and the whole line is kept.
    queue.names.emplace_back(trimmed(path->substr(path->rfind('\\') + 1)));
  }
  // Names read before a failure are discarded, as a partial list would make queued files look
  // finished.
  return answer.failed() ? QueueStatus{} : queue;
}

PrintResult print_queue_idle() {
  if (!prints_through_queue()) return PrintResult::queue_empty;
  list_print_queue();
  const PrintResult result = print_queue_status().result;
  // With the answer gone, PRINT has to be run again before the next `print_queue_status`.
  platform::remove_file(answer_file);
  return result;
}

void add_to_kill_list(std::string_view file) {
  // Case is ignored, so `a.psp` is not added when `A.PSP` is listed.
  if (is_listed(file)) return;
  platform::TextWriter(kill_list, platform::OpenMode::append).write(std::string(file) + '\n');
}

void purge_kill_list() {
  const QueueStatus queue = print_queue_status();
  // Other results don't tell which files are held, so nothing is deleted. For an empty queue there
  // are no names, and each plain name on the list goes.
  if (queue.result != PrintResult::printed && queue.result != PrintResult::queue_empty) return;
  const auto waiting = delete_printed_files(queue);
  if (!waiting) return;
  if (waiting->empty()) {
    platform::remove_file(kill_list);
    return;
  }
  platform::TextWriter list(new_kill_list);
  list.write(*waiting);
  // The new list is written beside the old one and renamed over it, so a failed write leaves the
  // old list in place.
  if (!list.close() || !platform::rename_file(new_kill_list, kill_list)) platform::remove_file(new_kill_list);
}

void finish_print_queue() {
  if (state_area().print_resident == 0) return;
  // Must come before the purge, which judges by this answer.
  list_print_queue();
  purge_kill_list();
  // The printer driver is part of the ports and needs no telling. Asking clears PRINT's answer away.
  print_queue_idle();
}

}  // namespace sw::printing
