// Input pictures: FORMATs such as 9(5).99, and date pictures such as MM/DD/YY.
// A faulty picture shows its fault on the status line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sw::forms {

inline constexpr int no_fraction = 127;
inline constexpr char date_type_letter = 'D';

struct CompiledFormat {
  std::string expansion;     ///< Repetitions written out, without blanks or V. Empty for a text format.
  bool text_format = false;  ///< Nothing but X.
  int text_length = 0;
  int first_fraction_position = no_fraction;
  int fraction_digits = 0;
  bool is_signed = false;
};

std::optional<CompiledFormat> compile_format(std::string_view source);

bool is_blank_picture(std::string_view picture);

/// True when a trimmed value fits the picture. Anything fits a blank picture or a date field, and nothing a
/// faulty picture.
[[nodiscard]] bool check_entry(std::string_view value, std::string_view picture, char type_letter);

/// True for a blank text, and for a sound picture for a field of that type.
[[nodiscard]] bool check_picture(std::string_view text, char type_letter);

[[nodiscard]] bool check_date_picture(std::string_view picture);

}  // namespace sw::forms
