/*
 * Works off a print queue that outlives the process in a file on the drive. Each call loads the
 * queue, tries to send what waits and saves what is left if that changed. Only then does it check
 * a new file and its port and hand both to `take_job`, which sends the file or adds it to the
 * queue. Both paths send through `send_job`, whose three outcomes decide what stays queued.
 */
#include "platform/print_command.h"

#include <algorithm>
#include <deque>

#include "platform/drive.h"
#include "platform/port.h"
#include "platform/text_file.h"

namespace sw::platform {
namespace {

constexpr std::string_view queue_file = "\\PRINT.QUE";
constexpr std::string_view new_queue_file = "\\PRINT.NEW";
constexpr std::size_t max_queued = 10;
constexpr const char* device_error =
    "Errors on list device indicate that it may be off-line. Please check it.\r\n";

// The port is an index into `port_names`. The path is a full one, because a later command may run
// in another current directory.
struct Job {
  int port = 0;
  std::string path;

  bool operator==(const Job&) const = default;
};
using Queue = std::deque<Job>;

/// PRINT serves the parallel ports only.
std::optional<int> parallel_port(std::string_view name) {
  const auto port = port_number(name);
  return port && *port < first_serial_port ? port : std::nullopt;
}

// Any drive letter is dropped and the drive's own put in its place, so "A:/X.TXT" becomes "\X.TXT"
// and then gets `drive_letter`. A path without a leading backslash goes after the current
// directory.
std::string full_path(std::string path) {
  std::ranges::replace(path, '/', '\\');
  if (path.size() >= 2 && path[1] == ':') path.erase(0, 2);
  // The parentheses matter: without them the two characters would be added as numbers.
  if (path.starts_with('\\')) return drive_letter + (':' + path);
  const std::string directory = current_path();
  return directory + (directory.ends_with('\\') ? "" : "\\") + path;
}

Queue load_queue() {
  Queue queue;
  TextReader input(queue_file);
  while (const auto line = input.read_line()) {
    const std::size_t blank = line->find(' ');
    const auto port = parallel_port(line->substr(0, blank));
    if (port) queue.push_back({*port, line->substr(blank + 1)});
  }
  return queue;
}

bool save_queue(const Queue& queue) {
  if (queue.empty()) return remove_file(queue_file);
  TextWriter output(new_queue_file);
  for (const Job& job : queue) output.write(std::string(port_names[job.port]) + ' ' + job.path + '\n');
  // The old queue is replaced only by a new one that was written in full, so a failed write leaves
  // it as it was.
  if (output.close() && rename_file(new_queue_file, queue_file)) return true;
  remove_file(new_queue_file);
  return false;
}

enum class Outcome { sent, waiting, failed };

/// A file that has gone counts as sent.
Outcome send_job(const Job& job) {
  if (!file_exists(job.path)) return Outcome::sent;
  Port port(job.port);
  if (!port.printer_ready()) return Outcome::waiting;
  const auto bytes = read_file(job.path);
  // The form feed ends the last page, so that the next job starts on a fresh one.
  return bytes && port.send(*bytes + '\f') ? Outcome::sent : Outcome::failed;
}

bool has_job_for(const Queue& queue, int port) { return std::ranges::count(queue, port, &Job::port) > 0; }

/// The files that are still waiting afterwards. None overtakes an earlier one for the same port.
Queue send_waiting(const Queue& queue) {
  Queue waiting;
  for (const Job& job : queue) {
    // Once a job is kept, later ones for its port aren't tried. If A for LPT1 fails, B for LPT2 is
    // still sent, but C for LPT1 waits behind A.
    if (has_job_for(waiting, job.port) || send_job(job) != Outcome::sent) waiting.push_back(job);
  }
  return waiting;
}

std::string listing(const Queue& queue) {
  if (queue.empty()) return "PRINT queue is empty\r\n";
  std::string text = "\r\n";
  for (const Job& job : queue) text += job.path + "\r\n";
  return text;
}

std::string take_job(Queue queue, const Job& job) {
  if (queue.size() >= max_queued) return "PRINT queue is full\r\n";
  const Outcome outcome = has_job_for(queue, job.port) ? Outcome::waiting : send_job(job);
  queue.push_back(job);
  // A failed job isn't saved, so no later command retries it. One just sent is still listed,
  // though it never gets into the queue file.
  if (outcome == Outcome::failed || (outcome == Outcome::waiting && !save_queue(queue))) return device_error;
  return listing(queue);
}

}  // namespace

std::string print_command(std::span<const std::string> arguments) {
  const Queue found = load_queue();
  const Queue queue = send_waiting(found);
  // Saved before the new file is looked at, so that a job just sent isn't printed again when this
  // call ends in a refusal.
  if (queue != found && !save_queue(queue)) return device_error;
  if (arguments.empty()) return listing(queue);
  if (!File(arguments[0], OpenMode::read)) return "File not found\r\n";
  const auto port = parallel_port(arguments.size() > 1 ? arguments[1] : port_names[0]);
  if (!port || !port_connected(*port)) return device_error;
  return take_job(queue, {*port, full_path(arguments[0])});
}

}  // namespace sw::platform
