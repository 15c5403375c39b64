/*
 * Drives the status line. A message travels as a string, and a numbered one usually as two bytes,
 * the mark 1 and its number, which `show_message` turns into text by reading the message file. The
 * file handle and the last string shown share one program-wide state, so `open_message_file` has
 * to run before a numbered message can be fetched. A failed fetch becomes a system error, which is
 * built from literal text and needs no file.
 */
#include "common/messages.h"

#include "common/date.h"
#include "common/screen.h"
#include "common/state_area.h"
#include "platform/file.h"

namespace sw::inline common {
namespace {

constexpr SystemError message_file_not_opened{"SWD", 25};
constexpr SystemError message_file_not_closed{"SWD", 26};
constexpr SystemError message_not_read{"SWD", 27};

constexpr char reference_mark = 1;

struct MessageState {
  platform::File file;
  std::string current_message;
};

MessageState& state() { return platform::program_state<MessageState>(); }

std::string reference_to(Message message) { return {reference_mark, static_cast<char>(message)}; }

std::optional<std::string> read_message_record(Message message) {
  const std::size_t position = message_file_header_size + sizeof(MessageRecord) * number_of(message);
  // Only the 80 text bytes are read, not the 16 after them. Number 2, for instance, starts at 16 +
  // 96 * 2 = 208.
  decltype(MessageRecord::text) text;
  if (!state().file.read_at(position, bytes_of(text))) return std::nullopt;
  return std::string(text.view());
}

void report_file_error(SystemError error) {
  // The file is closed by destructors, from which the program can't end.
  const platform::StopDeferral deferral;
  last_status() = report_system_error(error, last_status());
}

}  // namespace

void show_message(std::string_view text) {
  std::string line(text);
  // Stored before a reference is resolved, so showing it again fetches the message anew.
  state().current_message = line;
  clear_to_eol(status_row, 1);
  // If the fetch fails, the error is reported inside this call, which leaves the stored message
  // empty, and an empty text is drawn afterwards.
  if (line.starts_with(reference_mark)) line = message_text(static_cast<Message>(line[1]));
  put_text(line, status_row, 1, Style::bright);
}

void show_message(Message message) { show_message(reference_to(message)); }

std::string current_message() { return state().current_message; }

KeyCode acknowledge(std::string_view text) {
  show_message(text);
  const KeyCode key = wait_key();
  clear_message();
  return key;
}

KeyCode acknowledge(Message message) { return acknowledge(reference_to(message)); }

bool answers_yes(std::string_view question) { return is_key(acknowledge(question), 'Y'); }
bool answers_yes(Message question) { return answers_yes(reference_to(question)); }

void show_briefly(std::string_view text) {
  show_message(text);
  wait_seconds(1);
}

Status report_failure(std::string_view reason) {
  show_message(reason);
  return Status::reported;
}

Status report_failure(Message reason) { return report_failure(reference_to(reason)); }

void show_count_message(std::int64_t count, std::string_view text) {
  constexpr std::size_t room = 4;
  std::string digits = std::to_string(count);
  // A minus sign turns into a blank, so -5 shows as 5.
  std::ranges::replace(digits, '-', ' ');
  show_message(padded(digits, std::max(digits.size(), room)).append(slice(text, room)));
}

void show_count_message(std::int64_t count, Message message) {
  // The text is fetched first because the count replaces real characters; a two-byte reference
  // would be cut away by the slice.
  show_count_message(count, message_text(message));
}

std::string message_text(Message message) {
  if (const auto text = read_message_record(message)) return *text;
  report_file_error(message_not_read);
  return {};
}

void open_message_file() {
  const std::string path = in_form_directory(message_file_name);
  state().file = platform::File(path, platform::OpenMode::read);
  if (!state().file) report_file_error(message_file_not_opened);
}

void close_message_file() {
  // A file that didn't open was reported then, and isn't reported again here.
  if (state().file && !state().file.close()) report_file_error(message_file_not_closed);
}

void show_system_error(SystemError error, int detail) {
  show_message(
      format_text("System Error %3.3s %2d.%d.", std::string(error.component).c_str(), error.number, detail) +
      " See Reference Guide Appendix, \"System Error Messages\"");
  // Has to follow `show_message`, which has just stored the error line as the current message.
  state().current_message.clear();
}

Status report_system_error(SystemError error, int detail) {
  show_system_error(error, detail);
  wait_key();
  return Status::reported;
}

}  // namespace sw::inline common
