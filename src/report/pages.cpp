/*
 * Turns the formatters' text into lines and pages and sends it to the screen or the output file.
 * The line functions all end in `write_text`, which picks between a watched screen with folding
 * and pauses, the plain console of a job run, and the file. Two counts run side by side:
 * `line_count` tells when a page is full, `screen.row` when the screen is. A pause can stop the
 * stream, so code that goes on after one has to look at `stopped()`.
 */
#include "report/pages.h"

#include <algorithm>
#include <vector>

#include "common/date.h"
#include "common/messages.h"
#include "common/printing/printer_setup.h"
#include "common/state_area.h"
#include "common/text.h"
#include "platform/console.h"

namespace sw::report {
namespace {

constexpr int last_text_row = status_row - 1;
constexpr std::size_t row_width = screen_columns;
// `rows_of` never makes more than two rows, so two have to hold the widest line.
static_assert(printing::wide_width <= 2 * row_width);

/// On the screen, before somebody who reads it.
bool is_watched() { return to_screen() && report_interactive(); }

void clear_output_screen(ReportOutput& output) {
  clear_screen();
  set_cursor(1, 1);
  output.screen = {};
}

/// Where a line that is too long for a row is folded: before the column that crosses the screen's edge, or
/// else at the last gap between columns, or words. The second row shows the line from `shift` on, so never
/// before that.
std::size_t fold_column(const ReportOutput& output, std::string_view line, std::size_t shift) {
  for (const ReportColumn& column : output.columns) {
    const std::size_t start = column.start;
    // With rows of 80, a column that starts at 75 and is 10 wide crosses the edge, so the line is
    // folded at 75.
    if (start >= shift && start <= row_width && start + column.width > row_width) return start;
  }
  // Two blanks are tried first because a single one may stand between the words of one column.
  for (const std::string_view gap : {"  ", " "}) {
    const std::size_t found = line.substr(0, row_width).rfind(gap);
    if (found != line.npos && found + gap.size() >= shift) return found + gap.size();
  }
  return row_width;
}

/// One row, or two for a wide line: they show its first 80 columns and its last 80, so that what stands in
/// line on paper does so on the screen.
std::vector<std::string> rows_of(const ReportOutput& output, std::string_view line) {
  if (line.size() <= row_width) return {std::string(line)};
  // Taking the larger of the two keeps a line that has lost its end blanks in step with its
  // neighbours. For a width of 132 the shift is 52; a fold at 75 then puts 23 blanks before the
  // second row's text.
  const std::size_t shift = std::max<std::size_t>(output.line_width, line.size()) - row_width;
  const std::size_t fold = fold_column(output, line, shift);
  return {std::string(line.substr(0, fold)), std::string(fold - shift, ' ').append(line.substr(fold))};
}

/// Keeps the rows of a line on one screen. A blank line never makes the screen full.
void show_line(ReportOutput& output, std::string_view line) {
  if (trimmed(line).empty()) return;
  ScreenProgress& screen = output.screen;
  const std::vector<std::string> rows = rows_of(output, trimmed(line));
  // Counts to the last row that the line needs: a line of two rows that would begin on the last
  // text row pauses first, and then starts at the top of a cleared screen.
  if (screen.row + std::ssize(rows) - 1 > last_text_row) pause_output(output);
  if (output.stopped()) return;
  for (const std::string& row : rows) {
    place_hardware_cursor(screen.row++, 1);
    platform::print(row);
  }
  // Steps back to the last row of this line, since the line end that follows moves down by one
  // itself.
  --screen.row;
  screen.unread = true;
}

void write_to_screen(ReportOutput& output, std::string_view text) {
  for (auto end = text.find('\n'); end != text.npos; end = text.find('\n')) {
    show_line(output, text.substr(0, end));
    ++output.screen.row;
    text.remove_prefix(end + 1);
  }
  // What follows the last line end is shown without moving down, so the line end that opens the
  // next line does that.
  show_line(output, text);
}

std::string heading_line(int width, std::string_view left, const FixedText<40>& title) {
  std::string line = padded(left, width);
  place_centred(line, title.view());
  return line;
}

void print_page_heading(ReportOutput& output) {
  constexpr int page_label_margin = 12;
  constexpr int page_number_margin = 3;
  // On a watched screen the heading is kept to one row, or the page number would be folded onto a
  // second.
  const int width = is_watched() ? std::min<int>(output.line_width, row_width) : output.line_width;
  const reportdef::Titles& titles = output.area->print_format.titles;
  const DateTimeStamp now = date_time_stamp();

  std::string first = heading_line(width, "DATE: " + now.date, titles[0]);
  const std::string page = std::to_string(output.page_number++);
  place_text(first, width - page_label_margin, "PAGE");
  // Numbers of up to three digits start in the same place, three from the edge. Page 1000 starts
  // four from it and still fits.
  place_text(first, width - std::max<int>(page_number_margin, std::ssize(page)), page);
  write_uncounted_line(output, first);

  std::string second = heading_line(width, "TIME: " + now.hours_and_minutes(), titles[1]);
  const std::string_view system_title = state_area().heading_title.trimmed();
  place_text(second, width - 1 - static_cast<int>(system_title.size()), system_title);
  write_uncounted_line(output, second);
  write_text(output, "\n");
}

void turn_page(ReportOutput& output) {
  if (!to_screen()) {
    write_text(output, "\f");
  } else if (output.screen.unread) {
    // The pause clears the screen too. With nothing unread there is no need for a key, as when the
    // user has just answered a pause.
    pause_output(output);
  } else {
    clear_output_screen(output);
  }
}

}  // namespace

bool to_screen() { return has(forms::output_destination(), forms::Destination::screen); }

std::string right_aligned(std::string_view number, int width) {
  // "42" in a width of 5 gets three blanks before it; "1234" in a width of 3 gives "***".
  std::string text(width, std::ssize(number) > width ? '*' : ' ');
  if (std::ssize(number) <= width) place_text(text, width - static_cast<int>(number.size()), number);
  return text;
}

std::string three_digits(int number) { return format_text("%3.3d", number); }

std::string& start_line(ReportOutput& output) { return output.line.assign(output.line_width, ' '); }

void write_text(ReportOutput& output, std::string_view text) {
  if (output.stopped()) return;
  if (is_watched()) {
    write_to_screen(output, text);
  } else if (to_screen()) {
    platform::print(text);
  } else {
    output.file.writer().write(text);
  }
}

void write_uncounted_line(ReportOutput& output, std::string& line) {
  for (char& character : line) character = std::max(character, ' ');
  write_text(output, "\n");
  write_text(output, line);
}

void write_line(ReportOutput& output, std::string& line) {
  write_uncounted_line(output, line);
  ++output.line_count;
}

void write_empty_lines(ReportOutput& output, int count) {
  write_text(output, std::string(count, '\n'));
  output.line_count += count;
}

void new_report_page(ReportOutput& output) {
  // Goes by the page number, not by what has been written: a report whose numbering starts at 5
  // begins with a form feed.
  if (output.page_number > 1) turn_page(output);
  if (output.stopped()) return;
  print_page_heading(output);
  // Reset after the heading, whose lines are therefore not part of the 55.
  output.line_count = 0;
  output.has_column_headers = false;
}

void start_output(ReportOutput& output) {
  // Has to come before the `to_screen()` test, which reads this destination.
  if (output.kind->is(KindFlags::on_screen)) forms::output_destination() = forms::Destination::screen;
  if (!to_screen()) return;
  if (output.kind->is(KindFlags::printed)) output.fill.emplace();
  console().screen_intact = false;
  clear_output_screen(output);
}

bool screen_is_full(const ReportOutput& output) { return output.screen.row >= last_text_row; }

void pause_output(ReportOutput& output) {
  if (output.stopped()) return;
  if (acknowledge(Message::more_output) == KeyCode::escape) {
    output.state = Status::cancelled;
  } else {
    clear_output_screen(output);
  }
}

void screen_page_pause(ReportOutput& output) {
  pause_output(output);
  if (output.stopped()) return;
  // Kinds shown only on the screen print no page heading, which is where the number otherwise goes
  // up.
  ++output.page_number;
  output.line_count = 0;
}

Status check_output(ReportOutput& output) {
  // The first reason to stop stands: a cancelled stream stays `cancelled` even if its file fails
  // as well.
  if (output.stopped() || !output.file.writer().failed()) return output.state;
  if (report_interactive()) show_message(Message::work_list_full);
  return output.state = output_failed;
}

}  // namespace sw::report
