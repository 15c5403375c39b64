/*
 * Answers where things are in a form: the definition behind a placement, the region around it, and
 * the bytes of its value. `stored_fields` joins these answers into one entry per field of the
 * record, independent of scrolling, and code that walks the data builds on it.
 * `shown_value_offset` is its counterpart for the screen and follows the region's current top.
 * `used_record_length` finds the end of the data in use, from the last form of the chain back to
 * the first.
 */
#include "forms/form.h"

#include <algorithm>

#include "common/find.h"
#include "forms/field_value.h"

namespace sw::forms {
namespace {

// Each kind has its own table, so the kind must match before the offset means anything. Offsets
// are in bytes: with entries of 100 bytes, 200 is entry 2, while 250 falls between entries and
// gives null, as does one past the table.
template <class Entry>
const Entry* definition_at(const Form& form, int number, PlacementKind kind,
                           const std::vector<Entry>& table) {
  if (number < 0 || number >= form.placement_count() || form.placements[number].kind != kind) return nullptr;
  const std::size_t offset = form.placements[number].definition_offset;
  const std::size_t index = offset / sizeof(Entry);
  return offset % sizeof(Entry) == 0 && index < table.size() ? &table[index] : nullptr;
}

bool is_input(const Form& form, int placement) {
  return form.placements[placement].kind == PlacementKind::input_field;
}

// Searches from the last line back, so the first value found decides. Three significant bytes at
// offset 20 give 22; no content gives -1.
int last_significant_offset(const StoredField& stored, int lines, std::string_view record) {
  for (int line = lines - 1; line >= 0; --line) {
    const std::size_t length = significant_length(stored.field, slice(record, stored.offset(line)));
    if (length > 0) return stored.offset(line) + static_cast<int>(length) - 1;
  }
  return -1;
}

}  // namespace

// An input field wins over an output field of the same name.
const FormOutputField* find_form_field(const Form& form, std::string_view name) {
  const FixedText<field_name_size> wanted(name);
  for (const FormInputField& input : form.input_fields) {
    if (input.field.field_name == wanted) return &input.field;
  }
  return find_row(form.output_fields, wanted, &FormOutputField::field_name);
}

const FormOutputField* field_at_placement(const Form& form, int placement) {
  if (const FormInputField* input = input_field_at_placement(form, placement)) return &input->field;
  return definition_at(form, placement, PlacementKind::output_field, form.output_fields);
}

const FormInputField* input_field_at_placement(const Form& form, int placement) {
  return definition_at(form, placement, PlacementKind::input_field, form.input_fields);
}

const FormLiteral* literal_at_placement(const Form& form, int placement) {
  return definition_at(form, placement, PlacementKind::literal, form.literals);
}

std::string_view pool_text(std::string_view pool, PoolText text) {
  return slice(pool, text.offset, text.length);
}

std::optional<int> region_at(int row, int column, const Form& form) {
  for (int region = 0; region < std::ssize(form.regions); ++region) {
    if (form.regions[region].contains(row, column)) return region;
  }
  return std::nullopt;
}

std::optional<int> region_of_placement(const Form& form, int placement) {
  if (placement < 0 || placement >= form.placement_count()) return std::nullopt;
  return region_at(form.placements[placement].row, form.placements[placement].column, form);
}

// Null for an unknown region, and for one with nothing placed on its first row.
std::optional<int> region_first_placement(const Form& form, int region) {
  if (region < 0 || region >= std::ssize(form.regions)) return std::nullopt;
  const ScrollRegion& area = form.regions[region];
  for (int number = 0; number < form.placement_count(); ++number) {
    const FormPlacement& placement = form.placements[number];
    if (placement.row == area.first_row && area.contains(placement.row, placement.column)) return number;
  }
  return std::nullopt;
}

// `region` must be a valid index. The range relies on the region's placements being numbered
// without gaps.
PlacementRange region_placements(const Form& form, int region) {
  const int first = region_first_placement(form, region).value_or(0);
  return {first, first + form.regions[region].placement_count()};
}

int shown_data_line(const Form& form, int placement) {
  const std::optional<int> region = region_of_placement(form, placement);
  if (!region) return 0;
  return form.region_tops[*region] + form.placements[placement].row - form.regions[*region].first_row;
}

int value_offset(const Form& form, int placement, int data_line) {
  const FormOutputField& field = *field_at_placement(form, placement);
  const std::optional<int> region = region_of_placement(form, placement);
  return field.data_offset + form.placements[placement].occurrence * field.value_size() +
         (region ? data_line * form.regions[*region].line_bytes : 0);
}

int shown_value_offset(const Form& form, int placement) {
  return value_offset(form, placement, shown_data_line(form, placement));
}

// Gives -1 when there is none. Passing `placement_count()` starts the search at the last
// placement.
int previous_input(const Form& form, int placement) {
  int number = std::clamp(placement, 0, form.placement_count()) - 1;
  while (number >= 0 && !is_input(form, number)) --number;
  return number;
}

// Gives `placement_count()` when there is none. Passing -1 starts the search at the first
// placement.
int next_input(const Form& form, int placement) {
  int number = std::clamp(placement + 1, 0, form.placement_count());
  while (number < form.placement_count() && !is_input(form, number)) ++number;
  return number;
}

std::vector<StoredField> stored_fields(const Form& form) {
  std::vector<StoredField> fields;
  for (int number = 0; number < form.placement_count(); ++number) {
    const FormOutputField* field = field_at_placement(form, number);
    if (field == nullptr) continue;
    StoredField stored{*field, number, region_of_placement(form, number), value_offset(form, number, 0)};
    if (stored.region) {
      const ScrollRegion& region = form.regions[*stored.region];
      // The lower rows only show further lines of the same field. `lines` and `stride` cover those
      // already, so a second entry would process them twice.
      if (form.placements[number].row != region.first_row) continue;
      stored.lines = region.data_lines;
      stored.stride = region.line_bytes;
    }
    fields.push_back(stored);
  }
  return fields;
}

int used_region_lines(const Form& form, int region, std::string_view record) {
  int used = 0;
  for (const StoredField& stored : stored_fields(form)) {
    for (int line = stored.lines - 1; stored.region == region && line >= used; --line) {
      if (!field_is_unused(form, stored.field, slice(record, stored.offset(line)))) used = line + 1;
    }
  }
  return used;
}

// The result is the offset of the last significant byte, one less than a length, and -1 for a
// record without content.
int used_record_length(const Form& form, std::string_view record) {
  int last = form.next_form ? used_record_length(*form.next_form, slice(record, form.record_length)) : -1;
  // Moves the later part's offset into this record. The -1 must stay as it is, or an empty part
  // would seem to end just before its start.
  if (last >= 0) last += form.record_length;
  std::vector<int> used_lines(form.regions.size());
  for (int region = 0; int& lines : used_lines) lines = used_region_lines(form, region++, record);
  for (const StoredField& stored : stored_fields(form)) {
    // Lines past the used ones may still hold defaults, which must not extend the record. Outside
    // the regions a default does count as content.
    const int lines = stored.region ? used_lines[*stored.region] : 1;
    last = std::max(last, last_significant_offset(stored, lines, record));
  }
  return last;
}

}  // namespace sw::forms
