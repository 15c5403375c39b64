// The status line, the message file and the system error line.
#pragma once

#include <cstdint>
#include <new>
#include <string>
#include <string_view>

#include "common/keys.h"
#include "common/layout.h"
#include "common/message_numbers.h"
#include "common/status.h"

namespace sw::inline common {

inline constexpr int status_row = 24;

/// The message file lies in the form directory: a header, then a record for each number.
inline constexpr std::string_view message_file_name = "swd190.msg";
inline constexpr std::size_t message_file_header_size = 16;

struct MessageRecord {
  TerminatedText<80> text;
  Reserved<16> unused;
};
static_assert(sizeof(MessageRecord) == 96);

/// Shows a text on the status line. A text whose first byte is 1 stands for the message that its second
/// byte numbers; an empty text clears the line.
void show_message(std::string_view text);
void show_message(Message message);
inline void clear_message() { show_message(""); }

/// What the status line was last given, to show again later; empty for nothing or a system error.
std::string current_message();

/// Shows a text, waits for a key or a button and clears the line again.
KeyCode acknowledge(std::string_view text);
KeyCode acknowledge(Message message);

/// Asks in the same way; true when the answer is Y.
bool answers_yes(std::string_view question);
bool answers_yes(Message question);

/// Shows a text for a second, since the next message may follow at once.
void show_briefly(std::string_view text);

/// Shows why something can't be done, and gives `reported`.
Status report_failure(std::string_view reason);
Status report_failure(Message reason);

/// Shows a message with the count over its first four characters. A longer count pushes the text right.
void show_count_message(std::int64_t count, std::string_view text);
void show_count_message(std::int64_t count, Message message);

/// A failed fetch is reported, and gives an empty text.
std::string message_text(Message message);

/// A failure of either is reported, and the program goes on.
void open_message_file();
void close_message_file();

/// Keeps the message file open for as long as it exists.
class OpenMessageFile {
 public:
  OpenMessageFile() { open_message_file(); }
  OpenMessageFile(const OpenMessageFile&) = delete;
  OpenMessageFile& operator=(const OpenMessageFile&) = delete;
  ~OpenMessageFile() { close_message_file(); }
};

/// An internal failure. docs/system-errors.md tells the user what to do about each.
struct SystemError {
  std::string_view component;  ///< SWD, DLF, SDF, DPF or TOP.
  int number = 0;
};

inline constexpr SystemError out_of_memory_error{"SWD", 13};

void show_system_error(SystemError error, int detail = 0);

/// Shows the error, waits for a key or a button and gives `reported`.
Status report_system_error(SystemError error, int detail = 0);
inline Status report_system_error(SystemError error, Status detail) {
  return report_system_error(error, number_of(detail));
}

/// Runs `allocate`. When memory runs out, shows the error, waits for a key and gives `reported`.
template <class Allocate>
[[nodiscard]] Status alloc_or_report(SystemError error, Allocate allocate, int detail = 0) {
  try {
    allocate();
    return Status::ok;
  } catch (const std::bad_alloc&) {
    show_system_error(error, detail);
    read_key();
    return Status::reported;
  }
}

}  // namespace sw::inline common
