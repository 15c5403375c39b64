// Whether a typed value fits a FORMAT.
#include <algorithm>

#include "common/text.h"
#include "forms/picture.h"

namespace sw::forms {
namespace {

bool is_sign(char c) { return c == '+' || c == '-'; }

/// Takes the sign position at either end off the picture, and a sign at that end off the value. Where a
/// leading sign is repeated it floats, so that its other positions are those of digits.
void take_sign(std::string& picture, std::string_view& value) {
  const char first = picture.front();
  if (first == 'S' || is_sign(first)) {
    picture.erase(0, 1);
    std::ranges::replace(picture, first, '9');
    if (!value.empty() && is_sign(value.front())) value.remove_prefix(1);
  } else if (is_sign(picture.back())) {
    picture.pop_back();
    if (!value.empty() && is_sign(value.back())) value.remove_suffix(1);
  }
}

/// Which of 9, A and X the picture holds.
std::string classify_format(std::string_view picture) {
  std::string classes = "9AX";
  std::erase_if(classes, [picture](char c) { return !is_one_of(c, picture); });
  return classes;
}

/// Takes the point and what follows it off both. False when the value's fraction doesn't fit.
bool take_fraction(std::string_view& picture, std::string_view& value) {
  const std::size_t picture_point = picture.find('.');
  if (picture_point == picture.npos) return true;
  const std::size_t places = picture.size() - picture_point - 1;
  picture = picture.substr(0, picture_point);

  const std::size_t value_point = value.find('.');
  if (value_point == value.npos) return true;
  const std::string_view fraction = value.substr(value_point + 1);
  value = value.substr(0, value_point);
  return fraction.size() <= places && std::ranges::all_of(fraction, is_digit);
}

bool fits_position(char position, char c) {
  switch (position) {
    case '9':
      return is_digit(c);
    case 'A':
      return is_letter(c) || c == ' ';
    case 'X':
      return true;
    case 'B':
      return c == ' ';
    case '+':
    case '-':
      return is_sign(c);
    default:
      return c == position;
  }
}

/// Every position but those of 9, A and X may be left out.
bool match_from_right(std::string_view picture, std::string_view value, bool may_be_short) {
  for (; !picture.empty() && !value.empty(); picture.remove_suffix(1)) {
    if (fits_position(picture.back(), value.back())) {
      value.remove_suffix(1);
    } else if (is_one_of(picture.back(), "9A")) {
      return false;
    }
  }
  return value.empty() && (picture.empty() || may_be_short);
}

bool fits_expansion(std::string_view value, std::string expansion) {
  std::erase(expansion, ')');
  std::ranges::replace_if(
      expansion, [](char c) { return is_one_of(c, "Z*$"); }, '9');
  take_sign(expansion, value);
  std::string_view picture = expansion;
  const std::string classes = classify_format(picture);
  if (classes == "9" && !take_fraction(picture, value)) return false;
  return match_from_right(picture, value, classes.size() == 1);
}

}  // namespace

bool check_entry(std::string_view value, std::string_view picture, char type_letter) {
  if (type_letter == date_type_letter || is_blank_picture(picture)) return true;
  const std::optional<CompiledFormat> format = compile_format(picture);
  if (!format) return false;
  return format->text_format ? std::ssize(value) <= format->text_length
                             : fits_expansion(value, format->expansion);
}

}  // namespace sw::forms
