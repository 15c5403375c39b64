/*
 * Inserts or deletes one data line of a scroll region or text block at the cursor.
 * change_region_lines checks that the command applies, shift_lines moves the bytes in the record
 * and resets the freed line, and the region is then painted from the changed record. Lines lie in
 * the record one stride apart, so a single shift moves all fields of the region together.
 */
#include <algorithm>

#include "common/messages.h"
#include "forms/form_editing.h"
#include "forms/paint.h"

namespace sw::forms {
namespace {

enum class Change { insert_line, delete_line };

std::vector<StoredField> fields_of_region(const Form& form, int region) {
  std::vector<StoredField> fields;
  for (const StoredField& stored : stored_fields(form)) {
    if (stored.region == region) fields.push_back(stored);
  }
  return fields;
}

/// From the first field of a data line to the last field of the region, and no further.
std::span<char> bytes_from_line(std::span<char> record, const std::vector<StoredField>& fields, int line) {
  // Taking the lowest offset and the highest end means that the fields need not be sorted, but
  // there must be at least one.
  int begin = largest_record;
  int end = 0;
  for (const StoredField& stored : fields) {
    begin = std::min(begin, stored.offset(line));
    end = std::max(end, stored.end());
  }
  return slice(record, begin, end - begin);
}

/// Moves the data lines from `line` on, and gives the default values to the line that this frees.
void shift_lines(const FormEditing& editing, const std::vector<StoredField>& fields, int line,
                 Change change) {
  const std::span<char> moved = bytes_from_line(editing.record, fields, line);
  const int stride = fields.front().stride;
  const int freed_line = change == Change::insert_line ? line : fields.front().lines - 1;
  if (change == Change::insert_line) {
    std::shift_right(moved.begin(), moved.end(), stride);
  } else {
    std::shift_left(moved.begin(), moved.end(), stride);
  }
  // A shift leaves old bytes in the freed line, so they are wiped before the defaults are loaded.
  std::ranges::fill(slice(bytes_from_line(editing.record, fields, freed_line), 0, stride), '\0');
  for (const StoredField& stored : fields) {
    load_field_default(editing.form, stored.field, slice(editing.record, stored.offset(freed_line)),
                       Paint::load_defaults);
  }
}

void change_region_lines(FormEditing& editing, Change change) {
  const Form& form = editing.form;
  const std::optional<int> region = region_of_placement(form, editing.current);
  if (!region) {
    return show_message("Commands to insert or delete lines valid only in scroll regions and text blocks");
  }
  // An insert pushes the last line out of the region, so it is refused when every line is in use.
  if (change == Change::insert_line &&
      used_region_lines(form, *region, as_text(editing.record)) == form.regions[*region].data_lines) {
    return show_message("No more lines are available in this region");
  }
  shift_lines(editing, fields_of_region(form, *region), shown_data_line(form, editing.current), change);
  paint_region(form, *region, as_text(editing.record));
  const int place_in_row =
      (editing.current - region_placements(form, *region).first) % form.regions[*region].line_fields;
  // Puts the cursor at the start of its row. If the region starts at placement 10 with 4 fields a
  // line, placement 17 is 3 into its row, and the search starts from 13, just before the row's
  // first field.
  editing.current = next_input(form, editing.current - place_in_row - 1);
}

}  // namespace

void insert_region_line(FormEditing& editing) { change_region_lines(editing, Change::insert_line); }
void delete_region_line(FormEditing& editing) { change_region_lines(editing, Change::delete_line); }

}  // namespace sw::forms
