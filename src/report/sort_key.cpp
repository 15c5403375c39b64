/*
 * Builds a text key whose character order is the sort order of the records. `sort_text_length`
 * tells how long the key of a work area will be, and `build_sort_key` fills it field by field.
 * Both must give each field the same width, or later fields would shift.
 */
#include "report/sort_key.h"

#include <bit>
#include <cstdint>

#include "common/date.h"
#include "report/errors.h"
#include "report/selection.h"

namespace sw::report {
namespace {

using forms::FieldDescriptor;

// One letter for each four bits of a 64-bit double.
constexpr int number_width = 16;

bool sorts_by_value(const FieldDescriptor& field) { return !forms::is_textual(field.type_letter); }

double value_of(std::string_view record, const FieldDescriptor& field) {
  const std::string_view value = field_value(record, field);
  if (forms::is_real(field.type_letter)) return load<Le<double>>(value);
  if (field.type_letter == forms::FieldType::date) return number_of(load<Le<PackedDate>>(value).value());
  // Other numbers are read back from their formatted text.
  return static_cast<double>(leading_number(field_text(record, field, number_width)));
}

/// The bits of a double ascend with its value once those of a negative one are inverted.
void append_number(std::string& key, double number) {
  constexpr std::uint64_t sign = 1ULL << 63;
  // Negative zero becomes plain zero, so that the two sort as equal.
  auto bits = std::bit_cast<std::uint64_t>(number == 0 ? 0 : number);
  // Positive numbers get the sign bit and so lie above the negative ones. The key of 1.0 starts
  // with LPPA, that of 0 with IAAA and that of -1.0 with EAAP.
  bits = (bits & sign) != 0 ? ~bits : bits | sign;
  for (int digit = number_width - 1; digit >= 0; --digit) {
    key += static_cast<char>('A' + (bits >> 4 * digit & 15));
  }
}

void append_text(std::string& key, std::string_view text) {
  const std::string_view visible = trimmed(text);
  // What `trimmed` takes off comes back as blanks at the end, which keeps the field's width.
  key.append(visible).append(text.size() - visible.size(), ' ');
}

}  // namespace

std::size_t sort_text_length(const reportdef::ReportWorkArea& area) {
  std::size_t length = 0;
  for (const int position : area.sort_fields) {
    // The length ends at the first empty position; `build_sort_key` reports an error if a field
    // follows it.
    if (position == reportdef::no_field) break;
    const FieldDescriptor& field = area.catalogue[position];
    length += sorts_by_value(field) ? number_width : field.display_width;
  }
  return length;
}

// Appends to `key` without clearing it, and an error leaves the fields added so far.
Status build_sort_key(const reportdef::ReportWorkArea& area, std::string_view record, std::string& key) {
  bool after_gap = false;
  for (const int position : area.sort_fields) {
    if (position == reportdef::no_field) {
      after_gap = true;
    } else if (after_gap) {
      return report_system_error(sort_field_error, last_status());
    } else if (const FieldDescriptor& field = area.catalogue[position]; sorts_by_value(field)) {
      append_number(key, value_of(record, field));
    } else {
      append_text(key, field_text(record, field, field.display_width));
    }
  }
  return Status::ok;
}

}  // namespace sw::report
