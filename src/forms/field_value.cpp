/*
 * Converts field values between a record's bytes and their text, and measures how much of a value
 * is in use. Both directions choose the conversion by the type in `FieldFormat`, so a value must
 * be read with the format it was stored with. `significant_length` is the basis of the blank and
 * unused tests, which in turn decide where defaults are loaded and where the used part of a record
 * ends.
 */
#include "forms/field_value.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/date.h"

namespace sw::forms {
namespace {

std::int32_t load_integer(std::string_view value, int size) {
  if (size == 1) return load<Le<std::int8_t>>(value);
  if (size == 2) return load<Le<std::int16_t>>(value);
  // A size other than 1, 2 or 4 reads as 0, and `store_integer` leaves the bytes of such a field
  // alone.
  return size == 4 ? load<Le<std::int32_t>>(value).value() : 0;
}

void store_integer(std::span<char> value, int size, std::int64_t number) {
  if (size == 1 || size == 2 || size == 4) store(slice(value, 0, size), Le(number));
}

std::string text_of(std::string_view value, const FieldFormat& format) {
  if (is_characters(format.type)) return std::string(value.substr(0, format.data_length));
  if (is_integer(format.type)) return std::to_string(load_integer(value, format.data_length));
  if (is_real(format.type)) return format_text("%.*f", format.decimals, load<Le<double>>(value).value());
  if (format.type == FieldType::date) return format_packed_date(load<Le<PackedDate>>(value), format.picture);
  return {};
}

}  // namespace

double leading_real(std::string_view text) {
  text = skip_blanks(text);
  if (text.starts_with('+')) text.remove_prefix(1);
  double number = 0;
  // Parsing stops at the first character that doesn't fit, so "12.5 kg" gives 12.5. If nothing can
  // be read, `number` keeps its 0.
  std::from_chars(text.data(), text.data() + text.size(), number);
  // `from_chars` also accepts "inf" and "nan", which must not reach a record.
  return std::isfinite(number) ? number : 0;
}

FieldFormat format_of(const FormOutputField& field) {
  return {field.field_type, field.width, field.data_length, field.decimals, field.picture.view()};
}

FieldFormat format_of(const FieldDescriptor& field, int width) {
  return {field.type_letter, width, field.length, field.decimals, field.picture.view()};
}

std::string format_field_value(std::string_view value, const FieldFormat& format) {
  return padded(text_of(value, format), std::max(format.width, 0));
}

void parse_field_value(std::span<char> value, std::string_view text, const FieldFormat& format) {
  // Cuts before converting, so "12345" in a field 3 wide is stored as 123.
  text = text.substr(0, format.width);
  if (is_textual(format.type)) {
    // Only the visible part is written. With 20 bytes of data and a width of 8, the last 12 bytes
    // keep their content.
    pad_copy(slice(value, 0, std::min(format.data_length, format.width)), text);
  } else if (is_integer(format.type)) {
    store_integer(value, format.data_length, leading_number(text));
  } else if (is_real(format.type)) {
    store(value, Le(leading_real(text)));
  } else if (format.type == FieldType::date) {
    store(value, Le(parse_packed_date(skip_blanks(trimmed(text)), format.picture)));
  }
}

std::string whole_value(const FormOutputField& field, std::string_view value) {
  std::string whole(field.value_size(), '\0');
  value.copy(whole.data(), whole.size());
  return whole;
}

std::size_t significant_length(const FormOutputField& field, std::string_view value) {
  // In a number a byte equal to a blank is data, so only zero bytes are dropped there. A stored
  // integer 0 therefore counts as blank.
  const char padding = is_textual(field.field_type) ? ' ' : '\0';
  std::size_t length = std::min<std::size_t>(value.size(), field.value_size());
  while (length > 0 && (value[length - 1] == '\0' || value[length - 1] == padding)) --length;
  return length;
}

bool field_is_blank(const FormOutputField& field, std::string_view value) {
  return significant_length(field, value) == 0;
}

bool field_is_unused(const Form& form, const FormOutputField& field, std::string_view value) {
  if (field_is_blank(field, value)) return true;
  if (field.is_text_block() || field.default_text.length == 0) return false;
  std::string preset(field.value_size(), '\0');
  parse_field_value(preset, pool_text(form.text_pool, field.default_text), format_of(field));
  // Both sides are compared without their padding, so a default "AB" matches a value filled up
  // with blanks or with zero bytes.
  preset.resize(significant_length(field, preset));
  return value.substr(0, significant_length(field, value)) == preset;
}

}  // namespace sw::forms
