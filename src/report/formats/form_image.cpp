// A record as its forms show it: printed, or screen by screen.
#include <vector>

#include "common/text.h"
#include "dictionary/audit.h"
#include "forms/form_print.h"
#include "forms/text_block.h"
#include "report/formats/formatters.h"
#include "report/pages.h"
#include "report/record_screens.h"

namespace sw::report {
namespace {

using dictionary::TypeNumber;
using forms::FormPrintLine;

/// None stands for a blank line.
using Image = std::vector<std::optional<FormPrintLine>>;

constexpr int heading_lines = 2;
constexpr int gap_lines = 2;    ///< Between two records, and at most within one.
constexpr int least_room = 10;  ///< With fewer lines left, no record is begun on a page.
constexpr int paging_hint_column = 76;

/// An entity's forms show its audit fields from a copy behind the record.
std::string prepared_record(const ReportOutput& output, std::string_view record) {
  std::string buffer(record);
  if (output.type == nullptr) return buffer;
  // The record is widened to the full buffer size first, so that the copy of the audit fields has
  // room. A report without an entity type has no such fields and returns above.
  buffer.resize(dictionary::record_buffer_size);
  copy_audit_for_display(buffer, *output.type);
  return buffer;
}

/// The lines of a record's or a report's form that show only the defaults of an unused entry count as blank.
bool is_blank(std::string_view line, const dictionary::EntityTypeDescriptor* type) {
  // This test comes first, because a line with the mark must be kept even when nothing else on it
  // is visible.
  if (is_one_of(forms::paragraph_mark, line)) return false;
  std::string visible(line);
  std::erase_if(visible, [](char character) { return character <= ' '; });
  switch (type != nullptr ? type->type_number : TypeNumber::none) {
    case TypeNumber::record:
      // Up to three visible characters count as defaults if each is 0, 1 or e. A line with 0, 1
      // and e is blank, while one with 10 and 11 has four characters and is printed.
      return visible.size() <= 3 && visible.find_first_not_of("01e") == visible.npos;
    case TypeNumber::report:
    case TypeNumber::screen_data_report:
      return visible.empty() || visible == "0";
    default:
      return visible.empty();
  }
}

void add_line(Image& image, FormPrintLine line, const dictionary::EntityTypeDescriptor* type) {
  // The corner runs from column 76 to the end of the line, so a paging hint is recognised only as
  // the last four characters. It is removed before the test for blank lines, which it would
  // otherwise defeat.
  const std::string_view corner = slice(std::string_view(line.text), paging_hint_column);
  if (corner == "PgDn" || corner == "PgUp") place_text(line.text, paging_hint_column, "    ");
  if (!is_blank(line.text, type)) {
    line.text = blank_controls(line.text);
    image.emplace_back(std::move(line));
  } else if (!image.empty() && (image.back() || image[image.size() - gap_lines])) {
    // Blank lines before the first text are dropped, and so is a third one in a row. The first
    // element is always a line of text, so with a single element the test of the last one succeeds
    // and the index, which would be out of range, isn't evaluated.
    image.emplace_back();
  }
}

Image lay_out(const ReportOutput& output, std::string_view record) {
  Image image;
  // An entity's forms count their offsets from the start of the form data, other forms from the
  // start of the record.
  const std::string_view data = slice(record, output.type != nullptr ? dictionary::form_data_offset : 0);
  for (const auto& [form, offset] : chain_parts(*output.form)) {
    forms::FormPrinting printing{form, slice(data, offset)};
    while (auto line = next_form_print_line(printing)) add_line(image, std::move(*line), output.type);
  }
  return image;
}

void make_room(ReportOutput& output, const Image& image) {
  // At the top of a page there is nothing to keep apart, and a new page would leave this one
  // empty.
  if (output.line_count == 0) return;
  // The room is what remains after the gap and, for an entity, the heading. An image of 12 lines
  // needs a room of 12, and one of 3 lines still needs 10. An image longer than a page begins on a
  // new one and is broken while it is written.
  const int room = page_lines - gap_lines - output.line_count - (output.type != nullptr ? heading_lines : 0);
  if (room >= least_room && std::ssize(image) <= room) {
    write_empty_lines(output, gap_lines);
  } else {
    new_report_page(output);
  }
}

/// Paper gets the text over the underscores. The screen can't overstrike: there they take the row beneath.
void write_image_line(ReportOutput& output, const FormPrintLine& line) {
  std::string text(1, '\n');
  if (!output.underline) {
    text += line.text;
  } else if (to_screen()) {
    text += line.text + '\n' + line.underline;
  } else {
    text += line.underline + '\r' + line.text;
  }
  write_text(output, text);
  ++output.line_count;
}

void write_heading(ReportOutput& output, const dictionary::EntityKey& entity) {
  constexpr int type_column = 5;
  constexpr int name_column = 45;
  const std::string underscores(dictionary::entity_name_width, '_');
  FormPrintLine line{padded("TYPE", output.line_width + 1), padded("", output.line_width)};
  place_text(line.text, type_column, output.type->long_name);
  // The label stands 5 columns before its value, at 40 for a name at 45, just as TYPE at 0
  // precedes the value at 5.
  place_text(line.text, name_column - type_column, "NAME");
  place_text(line.text, name_column, blank_controls(entity.entity_name.view()));
  place_text(line.underline, type_column, underscores);
  place_text(line.underline, name_column, underscores);

  // Further down the page, make_room has already written the gap above the heading.
  if (output.line_count == 0) write_empty_lines(output);
  write_image_line(output, line);
  write_empty_lines(output);
}

}  // namespace

Status write_form_image(ReportOutput& output, std::string_view record) {
  const Image image = lay_out(output, prepared_record(output, record));
  make_room(output, image);
  if (output.type != nullptr) write_heading(output, load<dictionary::EntityKey>(record));
  for (const std::optional<FormPrintLine>& line : image) {
    // The page changes only when there is text to write. Blank lines that fall on the end of a
    // page are dropped, so the next page doesn't begin with them.
    if (line && output.line_count >= page_lines) new_report_page(output);
    if (line) {
      write_image_line(output, *line);
    } else if (output.line_count < page_lines) {
      write_empty_lines(output);
    }
  }
  return Status::ok;
}

Status show_record_screens(ReportOutput& output, std::string_view record) {
  // The forms work on a copy, so the caller's record stays as it was read.
  std::string buffer = prepared_record(output, record);
  const Status status = show_record_forms(*output.form, buffer, output.type);
  // The cancellation is also kept in the output's state, so it outlasts this call.
  if (status == Status::cancelled) output.state = status;
  // The forms have taken up the whole screen, so the output counts as full, whatever the status.
  output.line_count = screen_lines;
  return status;
}

}  // namespace sw::report
