/*
 * Turns a form and its record into print lines, one for each call of `next_form_print_line`. The
 * position is kept in `FormPrinting` as a screen row and a count of extra lines below it, through
 * which regions and text blocks print what the screen has no room for. For each position the
 * placements that reach it are merged into one line, and then the position advances. Blank screen
 * rows are kept, while blank extra lines are dropped.
 */
#include "forms/form_print.h"

#include <algorithm>

#include "common/screen.h"
#include "forms/field_value.h"

namespace sw::forms {
namespace {

FormPrintLine blank_line() { return {padded("", screen_columns), padded("", screen_columns)}; }

void put_field(FormPrintLine& line, int column, std::string_view text) {
  // Columns count from 1, positions in the string from 0.
  line.text.replace(column - 1, text.size(), text);
  line.underline.replace(column - 1, text.size(), text.size(), '_');
}

/// The field of a placement, if it is one that shows.
const FormOutputField* shown_field(const Form& form, int placement) {
  const FormOutputField* field = field_at_placement(form, placement);
  return field != nullptr && !field->is(FieldFlag::hidden) ? field : nullptr;
}

/// The lines that a placement prints after its part of a screen row.
int extra_lines(const Form& form, int placement, int row) {
  const int first_row = form.placements[placement].row;
  if (const std::optional<int> region = region_of_placement(form, placement)) {
    const ScrollRegion& area = form.regions[*region];
    // Only the region's last row is continued: 20 data lines in 5 rows give 15 extra lines.
    return first_row == row && area.last_row == row ? area.last_top() : 0;
  }
  const FormOutputField* field = shown_field(form, placement);
  // A block of 10 stored lines that shows 4 from row 6 on prints its other 6 after row 9.
  if (field == nullptr || !field->is_text_block() || first_row + field->shown_lines() - 1 != row) return 0;
  return std::max(field->data_length - field->shown_lines(), 0);
}

// A text block reaches all the rows it shows, anything else only its own row.
bool reaches_line(const FormPrinting& printing, int placement) {
  const int below = printing.row - printing.form.placements[placement].row;
  if (below < 0) return false;
  const FormOutputField* field = shown_field(printing.form, placement);
  return below < (field != nullptr ? field->shown_lines() : 1) &&
         printing.extra_line <= extra_lines(printing.form, placement, printing.row);
}

/// False for what doesn't give a line content: an unused value of a region, or a later line of a text block.
bool print_field(const FormPrinting& printing, int number, const FormOutputField& field,
                 FormPrintLine& line) {
  const Form& form = printing.form;
  const FormPlacement& placement = form.placements[number];
  const std::optional<int> region = region_of_placement(form, number);
  const int first_row = region ? form.regions[*region].first_row : placement.row;
  const int data_line = printing.row - first_row + printing.extra_line;
  const std::string_view value =
      slice(printing.record, value_offset(form, number, data_line), field.value_size());
  if (field.is_text_block()) {
    put_field(line, placement.column,
              padded(slice(value, region ? 0 : data_line * field.width), field.width));
    return data_line == 0;
  }
  if (!region && field.default_text.length > 0 && field_is_blank(field, value)) {
    put_field(line, placement.column, padded(pool_text(form.text_pool, field.default_text), field.width));
  } else {
    put_field(line, placement.column, format_field_value(value, format_of(field)));
  }
  // An unused value has been put into the line all the same; it is lost only if nothing else there
  // has content.
  return !region || !field_is_unused(form, field, value);
}

FormPrintLine build_line(const FormPrinting& printing) {
  const Form& form = printing.form;
  FormPrintLine line = blank_line();
  FormPrintLine block_lines = blank_line();  // All that is printed when nothing else has content.
  bool has_content = false;
  for (int number = 0; number < form.placement_count(); ++number) {
    if (!reaches_line(printing, number)) continue;
    if (const FormLiteral* literal = literal_at_placement(form, number)) {
      const std::string_view text = pool_text(form.text_pool, literal->text).substr(0, literal->width);
      line.text.replace(form.placements[number].column - 1, text.size(), padded(text, text.size()));
      has_content = true;
    } else if (const FormOutputField* field = shown_field(form, number)) {
      has_content |= print_field(printing, number, *field, line);
      // Kept apart as well, so a block's text survives when the line beside it is given up as
      // unused.
      if (field->is_text_block()) print_field(printing, number, *field, block_lines);
    }
  }
  return has_content ? line : block_lines;
}

// Stays on the row while some placement still has an extra line to print.
void advance(FormPrinting& printing) {
  ++printing.extra_line;
  for (int number = 0; number < printing.form.placement_count(); ++number) {
    if (reaches_line(printing, number)) return;
  }
  ++printing.row;
  printing.extra_line = 0;
}

}  // namespace

std::optional<FormPrintLine> next_form_print_line(FormPrinting& printing) {
  while (printing.row <= printing.form.header.area_bottom) {
    // Noted before `advance` changes the count.
    const bool own_line = printing.extra_line == 0;
    FormPrintLine line = build_line(printing);
    advance(printing);
    if (own_line || !skip_blanks(line.text).empty()) return line;
  }
  return std::nullopt;
}

}  // namespace sw::forms
