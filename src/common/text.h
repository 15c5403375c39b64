// Fixed-width text, comparisons and numbers as text.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/code_page.h"

namespace sw::inline common {

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
using platform::to_upper;
constexpr char to_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr bool is_letter(char c) { return to_upper(c) >= 'A' && to_upper(c) <= 'Z'; }
constexpr bool is_one_of(char c, std::string_view set) { return set.find(c) != set.npos; }

constexpr std::string_view until_nul(std::string_view text) { return text.substr(0, text.find('\0')); }

/// Fills the field with the text, up to its first NUL, and blanks.
constexpr void pad_copy(std::span<char> field, std::string_view text) {
  text = until_nul(text.substr(0, field.size()));
  std::fill(std::copy(text.begin(), text.end(), field.begin()), field.end(), ' ');
}

/// The width less the blanks, NULs and control characters at the end.
constexpr std::size_t trimmed_length(std::string_view field) {
  std::size_t length = field.size();
  while (length > 0 && field[length - 1] <= ' ') --length;
  return length;
}

constexpr std::string_view trimmed(std::string_view field) { return field.substr(0, trimmed_length(field)); }

/// Unlike `trimmed`, this keeps control characters.
constexpr std::string_view without_end_blanks(std::string_view text) {
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

constexpr std::string_view skip_blanks(std::string_view text) {
  return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

/// What stands before the first blank or control character.
constexpr std::string_view first_word(std::string_view text) {
  return {text.begin(), std::ranges::find_if(text, [](char c) { return c <= ' '; })};
}

/// The text, up to its first NUL, cut or padded with blanks to the width.
std::string padded(std::string_view text, std::size_t width);

/// Writes a text over a line from a column on, counted from 0. It ends at a NUL, and with the line.
void place_text(std::string& line, int column, std::string_view text);
/// The same, in the middle of the line.
void place_centred(std::string& line, std::string_view text);

/// The text with its NULs and control characters made blanks.
std::string blank_controls(std::string_view text);

/// Upper-cases up to the first NUL or the first character that is not ASCII.
std::string upper_case(std::string_view text);

/// These give the difference of the first differing characters, 0 for equal texts. A NUL ends a text.
int compare_text(std::string_view a, std::string_view b, std::size_t limit = -1);
int compare_nocase(std::string_view a, std::string_view b);
int compare_nocase_n(std::string_view a, std::string_view b, std::size_t count);

/// 0 when the text matches the pattern, in which '*' stands for any sequence; otherwise the difference of
/// the first comparison that failed.
int wildcard_match(std::string_view text, std::string_view pattern);

/// -1 when the first `count` bytes of both are equal, otherwise 0.
int bytes_equal(std::string_view a, std::string_view b, int count);

/// As printf would print it.
[[gnu::format(printf, 1, 2)]] std::string format_text(const char* format, ...);

/// The number that a text starts with, after blanks and a sign; 0 when there is none.
std::int64_t leading_number(std::string_view text);

/// The number of a text that is nothing but decimal digits, when it is at most `limit`.
std::optional<std::uint32_t> parse_unsigned(std::string_view text, std::uint32_t limit = UINT32_MAX);

}  // namespace sw::inline common
