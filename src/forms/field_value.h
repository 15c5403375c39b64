// Field values, between their stored bytes and their text.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "forms/field_descriptor.h"

namespace sw::forms {

struct FieldFormat {
  FieldType type = FieldType::characters;
  int width = 0;  ///< Of the text.
  int data_length = 0;
  int decimals = 0;
  std::string_view picture;
};

/// Both refer to the field's picture.
FieldFormat format_of(const FormOutputField& field);
FieldFormat format_of(const FieldDescriptor& field, int width);

/// Exactly `width` characters for the value that `value` starts with; what is longer is cut on the right.
/// A text block gives blanks.
std::string format_field_value(std::string_view value, const FieldFormat& format);

/// 0 for a text that starts with no finite number.
double leading_real(std::string_view text);

/// Stores, at the start of `value`, what the first `width` characters of the text denote.
void parse_field_value(std::span<char> value, std::string_view text, const FieldFormat& format);

/// The bytes of the value that `value` starts with, filled up with zero bytes where the record ends first.
std::string whole_value(const FormOutputField& field, std::string_view value);

/// The size of the value that `value` starts with, less the zero bytes and a text's blanks at its end.
std::size_t significant_length(const FormOutputField& field, std::string_view value);

/// True when nothing of that value is significant.
bool field_is_blank(const FormOutputField& field, std::string_view value);

/// True when that value is blank or, as a whole, the field's default.
bool field_is_unused(const Form& form, const FormOutputField& field, std::string_view value);

}  // namespace sw::forms
