// The columns that a definition has chosen, with their counts and totals.
#include <algorithm>
#include <utility>

#include "common/date.h"
#include "common/printing/printer_setup.h"
#include "common/text.h"
#include "forms/text_block.h"
#include "report/formats/formatters.h"
#include "report/pages.h"
#include "report/selection.h"

namespace sw::report {
namespace {

using forms::FieldDescriptor;
using reportdef::Summary;

// The dashes, the labels and the sums.
constexpr int footer_lines = 3;

/// No record prints more rows, however many lines its fields have.
constexpr int most_lines_per_record = 115;

/// Holds the text of any value uncut.
constexpr int whole_value_width = 400;

// A field described with no occurrences still has one value.
int occurrences_of(const FieldDescriptor& field) { return std::max(field.occurrence_count, 1); }

/// The unused entries of a Record hold defaults, which are no rows.
int row_count(const ReportOutput& output, std::string_view record) {
  if (output.type == nullptr || output.type->type_number != dictionary::TypeNumber::record) {
    return output.lines_per_record;
  }
  const auto contents = load<dictionary::ElementListRecord>(record);
  // A Record without used entries still prints one row, for its other fields. The bounds need
  // lines_per_record to be at least 1.
  return std::clamp<int>(std::ssize(contents.used_entries()), 1, output.lines_per_record);
}

// Headers, dashes and footers all pass through here and thus share the columns' start positions.
// The lines are written uncounted, so line_count stands for record rows.
template <class TextOf>
void write_across(ReportOutput& output, TextOf text_of) {
  std::string line(output.line_width, ' ');
  for (const ReportColumn& column : output.columns) place_text(line, column.start, text_of(column));
  write_uncounted_line(output, line);
}

void write_dashes(ReportOutput& output) {
  write_across(output, [](const ReportColumn& column) { return std::string(column.width, '-'); });
}

void write_headers(ReportOutput& output) {
  write_across(output, [](const ReportColumn& column) { return padded(column.header.view(), column.width); });
  write_dashes(output);
}

void add_to_summary(ReportColumn& column, std::string_view record, int row) {
  const FieldDescriptor& field = column.definition;
  // The value is read at full width, not at that of the column, so a narrow column that cuts its
  // values on paper still sums them whole.
  const std::string whole = field_text(record, field, whole_value_width, row);
  const std::string_view text = trimmed(whole);
  // An empty date is recognised by its packed value, since its text need not be blank. Neither it
  // nor a blank value is counted.
  const bool no_date = field.type_letter == forms::FieldType::date &&
                       load<Le<PackedDate>>(field_value(record, field, row)) == PackedDate::empty;
  if (text.empty() || no_date) return;
  if (column.summary == Summary::count) {
    ++column.sum;
    return;
  }
  column.sum += forms::leading_real(text);
  // Finds how many decimals the sum has to show: "-12.50" leaves ".50", which gives 2. The largest
  // number seen is kept, so 1.5 and 2.25 add up to 3.75.
  const std::string_view fraction = slice(text, text.find_first_not_of(" +-0123456789"));
  if (!fraction.starts_with('.')) return;
  const auto digits = std::ranges::find_if_not(fraction.substr(1), is_digit) - fraction.begin() - 1;
  column.decimals = std::max(column.decimals, static_cast<int>(digits));
}

/// A paragraph mark that stands alone is kept.
void place_value(std::string& line, const ReportColumn& column, std::string_view record, int row) {
  const std::string text = field_text(record, column.definition, column.width, row);
  const int length = std::max<int>(trimmed_length(text), text.starts_with(forms::paragraph_mark) ? 1 : 0);
  // Integers stand at the right edge: "42" in a column of 8 is moved by 6. Other values start at
  // the left.
  const int indent = is_integer(column.definition.type_letter) ? column.width - length : 0;
  place_text(line, column.start + indent, slice(std::string_view(text), 0, length));
}

void write_row(ReportOutput& output, std::string_view row) {
  // A row with nothing visible is dropped and not counted. The paragraph mark needs its own test
  // because it doesn't compare above the blank.
  const auto first = std::ranges::find_if(row, [](char c) { return c > ' ' || c == forms::paragraph_mark; });
  if (first == row.end()) return;
  std::string text = '\n' + blank_controls(row);
  // The 1 skips the line break just put in front. A leading paragraph mark becomes a second break,
  // set after blank_controls so that it isn't blanked again.
  if (*first == forms::paragraph_mark) text[1 + (first - row.begin())] = '\n';

  if (output.line_count >= page_lines) {
    write_empty_lines(output);
    new_report_page(output);
  }
  // The page is turned before this test, so the headers land on the page that takes the row. The
  // exchange sets the flag in the same step, and later rows skip them.
  if (!std::exchange(output.has_column_headers, true)) {
    write_text(output, "\n");
    write_headers(output);
  }
  write_text(output, text);
  ++output.line_count;
}

std::string summary_label(const ReportColumn& column) {
  if (column.summary == Summary::none) return {};
  const std::string_view label = column.summary == Summary::total ? "TOTAL" : "COUNT";
  // A label is cut from the right in a narrow column: a width of 3 shows "TOT", a width of 8 "
  // TOTAL".
  return right_aligned(label.substr(0, column.width), column.width);
}

std::string summary_value(const ReportColumn& column) {
  if (column.summary == Summary::none) return {};
  return right_aligned(format_text("%.*Lf", column.decimals, column.sum), column.width);
}

}  // namespace

// Appends to output.columns, so it is meant to run once for a stream, before any record is
// written.
bool measure_print_columns(ReportOutput& output) {
  const reportdef::ReportWorkArea& area = *output.area;
  int start = 0;
  for (const reportdef::PrintColumn& column : area.columns) {
    if (!column.used()) continue;
    const FieldDescriptor& field = area.catalogue[column.field];
    output.columns.push_back({column, field, start});
    // Takes the larger of the two counts, capped: from 1, a field with 12 occurrences gives 12, a
    // later one with 3 leaves it, and one with 200 gives 115.
    output.lines_per_record =
        std::clamp(field.occurrence_count, output.lines_per_record, most_lines_per_record);
    start += column.width + 1;
  }
  // The last column's blank is taken off: widths of 10 and 5 start at 0 and 11 and end at 16,
  // which is then brought between the narrow and the wide paper.
  output.line_width = std::clamp(start - 1, printing::narrow_width, printing::wide_width);
  return area.columns[0].used();
}

Status write_user_defined_record(ReportOutput& output, std::string_view record) {
  const int rows = row_count(output, record);
  for (int row = 0; row < rows; ++row) {
    std::string& line = start_line(output);
    for (ReportColumn& column : output.columns) {
      // Shorter fields leave their column blank in the remaining rows, and add nothing to its
      // summary.
      if (row >= occurrences_of(column.definition)) continue;
      place_value(line, column, record, row);
      if (column.summary != Summary::none) add_to_summary(column, record, row);
    }
    write_row(output, line);
  }
  // Records of several rows are set apart, but only once something has been printed under the
  // headers.
  if (output.lines_per_record > 1 && output.has_column_headers) write_empty_lines(output);
  return Status::ok;
}

void write_user_defined_footers(ReportOutput& output) {
  if (std::ranges::all_of(output.columns, [](const auto& c) { return c.summary == Summary::none; })) return;
  if (output.line_count + footer_lines > page_lines) new_report_page(output);
  if (output.has_column_headers) {
    write_dashes(output);
  } else {
    // Without rows above them the sums would stand under no names, so the full headers are written
    // instead of the dashes alone.
    write_headers(output);
  }
  write_across(output, summary_label);
  write_across(output, summary_value);
}

}  // namespace sw::report
