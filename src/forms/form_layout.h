// The stored layout of a form. docs/formats/forms.md describes it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "common/layout.h"
#include "common/screen.h"

namespace sw::forms {

inline constexpr std::size_t form_record_size = 2000;
using FormRecord = std::array<char, form_record_size>;
inline constexpr std::size_t form_name_size = 16;
inline constexpr std::size_t field_name_size = 16;
inline constexpr std::size_t picture_size = 20;

/// No field of a form reaches beyond a record of this size.
inline constexpr int largest_record = 6024;

struct FormHeader {
  FixedText<form_name_size> form_name;
  Reserved<4> reserved_16;
  std::uint8_t area_top = 0;  ///< The area is cleared before the form is painted.
  std::uint8_t area_bottom = 0;
  std::uint8_t area_left = 0;
  std::uint8_t area_right = 0;
  Le<std::int16_t> region_count;
  Le<std::int16_t> placement_count;
  Le<std::int16_t> input_field_count;
  Le<std::int16_t> output_field_count;
  Le<std::int16_t> literal_count;
  Le<std::int16_t> rule_pool_size;
  Le<std::int16_t> help_pool_size;
  Le<std::int16_t> text_pool_size;
  Reserved<96> reserved_40;
  FixedText<form_name_size> next_form_name;

  [[nodiscard]] Area area() const { return {area_top, area_bottom, area_left, area_right}; }
};
static_assert(sizeof(FormHeader) == 152 && offsetof(FormHeader, next_form_name) == 136);

/// Starts each record of a form but the first; the tables go on behind it.
struct ContinuationHeader {
  FixedText<form_name_size> form_name;
  std::uint8_t sequence = 0;  ///< The last byte of the key.
  Reserved<1> reserved_17;
};
static_assert(sizeof(ContinuationHeader) == 18);

enum class PlacementKind : std::uint8_t { output_field = 1, input_field = 2, literal = 4 };

/// One item on the screen.
struct FormPlacement {
  std::uint8_t row = 0;
  std::uint8_t column = 0;
  std::uint8_t occurrence = 0;
  PlacementKind kind = PlacementKind::literal;
  Le<std::int16_t> definition_offset;  ///< In bytes, within the table of its kind.
};
static_assert(sizeof(FormPlacement) == 6);

/// A rectangle of like rows that shows part of an array of lines in the record.
struct ScrollRegion {
  Reserved<16> reserved_0;
  std::uint8_t first_row = 0;
  std::uint8_t last_row = 0;
  std::uint8_t first_column = 0;
  std::uint8_t last_column = 0;
  Le<std::int16_t> data_lines;
  std::uint8_t line_bytes = 0;
  std::uint8_t line_fields = 0;  ///< Placements on each row, literals included.

  [[nodiscard]] int rows() const { return last_row - first_row + 1; }
  [[nodiscard]] int last_top() const { return data_lines - rows(); }
  [[nodiscard]] int placement_count() const { return rows() * line_fields; }
  [[nodiscard]] bool contains(int row, int column) const {
    return row >= first_row && row <= last_row && column >= first_column && column <= last_column;
  }
};
static_assert(sizeof(ScrollRegion) == 24);

enum class FieldType : char {
  integer = 'B',
  lower_integer = 'b',
  characters = 'C',
  lower_characters = 'c',
  date = 'D',
  real = 'F',
  packed_real = 'P',  ///< Stored and shown as `real` is.
  text_block = 'T',
};

constexpr bool is_integer(FieldType type) {
  return type == FieldType::integer || type == FieldType::lower_integer;
}
constexpr bool is_real(FieldType type) { return type == FieldType::real || type == FieldType::packed_real; }
constexpr bool is_characters(FieldType type) {
  return type == FieldType::characters || type == FieldType::lower_characters;
}

/// True for the types whose values are padded with blanks.
constexpr bool is_textual(FieldType type) { return is_characters(type) || type == FieldType::text_block; }

enum class FieldFlag : std::uint8_t { editable = 0x02, required = 0x10, hidden = 0x20, auto_skip = 0x40 };

/// A text within one of the form's pools.
struct PoolText {
  Le<std::int16_t> offset;
  Le<std::int16_t> length;
};

struct FormOutputField {
  std::uint8_t attribute = 0;  ///< A `Style`.
  std::uint8_t field_flags = 0;
  Le<std::int16_t> width;  ///< Of a text block: of one line.
  PoolText default_text;
  Le<std::int16_t> data_offset;
  Le<std::int16_t> data_length;  ///< Of a text block: the lines stored.
  std::uint8_t decimals = 0;     ///< Of a text block: the lines shown.
  FieldType field_type = FieldType::characters;
  FixedText<picture_size> picture;  ///< Of a date.
  FixedText<field_name_size> field_name;

  [[nodiscard]] bool is(FieldFlag flag) const { return (field_flags & static_cast<int>(flag)) != 0; }
  [[nodiscard]] bool is_text_block() const { return field_type == FieldType::text_block; }
  [[nodiscard]] int shown_lines() const { return is_text_block() ? decimals : 1; }

  /// The bytes of one value.
  [[nodiscard]] int value_size() const {
    if (is_real(field_type)) return sizeof(double);
    return is_text_block() ? width * data_length : data_length.value();
  }
};
static_assert(sizeof(FormOutputField) == 50 && offsetof(FormOutputField, picture) == 14);

struct FormInputField {
  FormOutputField field;
  PoolText help;
  FixedText<picture_size> input_format;
  PoolText rule;
};
static_assert(sizeof(FormInputField) == 78 && offsetof(FormInputField, rule) == 74);

struct FormLiteral {
  std::uint8_t attribute = 0;  ///< A `Style`.
  Reserved<1> reserved_1;
  Le<std::int16_t> width;
  PoolText text;
};
static_assert(sizeof(FormLiteral) == 8);

}  // namespace sw::forms
