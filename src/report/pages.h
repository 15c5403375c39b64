// How formatters write: lines, pages and the pauses of the screen. A stream that has stopped writes nothing.
#pragma once

#include <string>
#include <string_view>

#include "report/output.h"

namespace sw::report {

inline constexpr int page_lines = 55;
inline constexpr int screen_lines = 22;

bool to_screen();

/// A number that is too long for its width gives stars, and never some of its digits.
std::string right_aligned(std::string_view number, int width);

/// With leading zeros, and with more digits where it needs them.
std::string three_digits(int number);

/// The stream's line, all blanks.
std::string& start_line(ReportOutput& output);

/// Takes whole lines, each after its line end. The screen of an interactive run gets them without the blanks
/// at their ends, folds those that are too long, and pauses before it would scroll.
void write_text(ReportOutput& output, std::string_view text);

/// A line end, then the line with its control characters made blanks.
void write_uncounted_line(ReportOutput& output, std::string& line);

/// These two add to the line count.
void write_line(ReportOutput& output, std::string& line);
void write_empty_lines(ReportOutput& output, int count = 1);

/// Writes the page heading, after a form feed or on a cleared screen unless it is page 1.
void new_report_page(ReportOutput& output);

/// Before the first record: takes the screen, when that is where the report goes.
void start_output(ReportOutput& output);

bool screen_is_full(const ReportOutput& output);

/// Waits for a key and clears the screen; Esc stops the stream instead.
void pause_output(ReportOutput& output);

/// The same between two screens of a kind that is only ever shown there.
void screen_page_pause(ReportOutput& output);

/// Stops the stream when its file has failed, and gives the stream's state.
Status check_output(ReportOutput& output);

}  // namespace sw::report
