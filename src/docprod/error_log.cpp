/*
 * Collects a run's errors in a temporary text file and shows them page by page. The first error
 * gives the log its file name, and that name alone marks the document as faulty. Showing closes
 * the file and reads it back; destroying the log deletes it.
 */
#include "docprod/error_log.h"

#include <array>
#include <tuple>

#include "common/files.h"
#include "common/messages.h"
#include "common/screen.h"
#include "platform/console.h"
#include "platform/drive.h"
#include "session/document_run.h"

namespace sw::docprod {
namespace {

constexpr std::array<std::string_view, 3> headings{
    "Error in Document Fragment Description:", "Error in Document Group Description:",
    "Error in Document Graph:"};
constexpr std::string_view errors_found =
    " Errors were discovered in the document. Please correct and try again.";
constexpr std::string_view page_prompt = "\n                  [ Type any key when ready to proceed ]\n";
constexpr int page_lines = 21;
constexpr std::size_t longest_name = 32;
constexpr std::size_t longest_message = 80;

void start_page() {
  clear_screen();
  set_cursor(1, 1);
}

void list_errors(platform::TextReader& file) {
  const ScopedFill blanks;
  start_page();
  int lines = 0;
  while (const auto line = file.read_line()) {
    platform::print(*line + '\n');
    if (++lines % page_lines != 0) continue;
    platform::print(page_prompt);
    wait_key();
    start_page();
  }
  platform::print(page_prompt);
  show_message(errors_found);
  wait_key();
  clear_screen();
}

}  // namespace

ErrorLog::~ErrorLog() {
  std::ignore = error_file.close();
  platform::remove_file(file_name);
}

void dpf_log_error(ErrorLog& log, ErrorIn place, std::string_view message,
                   std::optional<std::string_view> name) {
  if (log.file_name.empty()) {
    // Set before the file is opened, so document_ok turns false even when opening fails.
    log.file_name = unique_name() + 'E';
    log.error_file = platform::TextWriter(log.file_name, platform::OpenMode::append);
    if (!log.error_file) report_system_error(session::run_file_error);
  }
  // The headings must stay in the order of ErrorIn.
  std::string heading(headings[number_of(place)]);
  if (name) heading += ' ' + blank_controls(trimmed(name->substr(0, longest_name))) + ':';
  log.error_file.write(heading + "\n " + std::string(message.substr(0, longest_message)) + '\n');
}

void dpf_show_errors(ErrorLog& log) {
  if (!log.error_file) return show_message(errors_found);
  // Closed first, so that buffered text reaches the file before it is read; after a failed close
  // nothing is listed.
  const bool written = log.error_file.close();
  if (platform::TextReader listing(log.file_name); written && listing) return list_errors(listing);
  report_system_error(session::run_file_error);
  show_message(errors_found);
}

}  // namespace sw::docprod
