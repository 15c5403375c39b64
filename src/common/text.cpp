/*
 * Implements the text helpers on string views, most of which treat a NUL as the end of the text.
 * The comparisons share one loop and differ in the fold and limit they pass. The placing functions
 * write into a line that the caller has already sized, and never lengthen it.
 */
#include "common/text.h"

#include <charconv>
#include <cstdarg>
#include <cstdio>

namespace sw::inline common {
namespace {

char at_or_nul(std::string_view text, std::size_t position) {
  return position < text.size() ? text[position] : '\0';
}

// A limit of -1 becomes the largest size, so the shared end, read as NUL, stops the loop.
template <class Fold>
int compare_folded(std::string_view a, std::string_view b, std::size_t limit, Fold fold) {
  for (std::size_t i = 0; i < limit; ++i) {
    const char left = fold(at_or_nul(a, i));
    const char right = fold(at_or_nul(b, i));
    if (left != right || left == '\0') return left - right;
  }
  return 0;
}

}  // namespace

std::string padded(std::string_view text, std::size_t width) {
  std::string field(width, ' ');
  pad_copy(field, text);
  return field;
}

void place_text(std::string& line, int column, std::string_view text) {
  // A negative column converts to a huge number and is cut to the line's end, so nothing is
  // written.
  const std::size_t start = std::min<std::size_t>(column, line.size());
  until_nul(text).copy(line.data() + start, line.size() - start);
}

void place_centred(std::string& line, std::string_view text) {
  // Width 10 and length 4 give column 3. A text two or more longer than the line gives a negative
  // column and is not written.
  place_text(line, static_cast<int>(std::ssize(line) - std::ssize(text)) / 2, text);
}

std::string blank_controls(std::string_view text) {
  std::string plain(text);
  for (char& c : plain) c = std::max(c, ' ');
  return plain;
}

std::string upper_case(std::string_view text) {
  std::string upper(text);
  const auto end = std::ranges::find_if(upper, [](char c) { return c == '\0' || c >= 0x80; });
  std::transform(upper.begin(), end, upper.begin(), to_upper);
  return upper;
}

int compare_text(std::string_view a, std::string_view b, std::size_t limit) {
  return compare_folded(a, b, limit, [](char c) { return c; });
}

int compare_nocase(std::string_view a, std::string_view b) { return compare_nocase_n(a, b, -1); }

int compare_nocase_n(std::string_view a, std::string_view b, std::size_t count) {
  return compare_folded(a, b, count, to_upper);
}

// On a mismatch the last '*' takes one more character and matching resumes behind it. For "abcbd"
// and "a*bd", 'c' fails against 'd', the star grows to "bc", and "bd" matches.
int wildcard_match(std::string_view text, std::string_view pattern) {
  text = until_nul(text);
  pattern = until_nul(pattern);
  std::size_t t = 0;
  std::size_t p = 0;
  std::size_t after_star = 0;
  std::size_t star_reach = 0;
  int first_difference = 0;
  while (t < text.size() || p < pattern.size()) {
    const int difference = at_or_nul(text, t) - at_or_nul(pattern, p);
    if (at_or_nul(pattern, p) == '*') {
      after_star = ++p;
      star_reach = t;
    } else if (difference == 0) {
      ++t;
      ++p;
    } else {
      if (first_difference == 0) first_difference = difference;
      // `after_star` is 0 until a star is met, since the place behind one is at least 1.
      if (after_star == 0 || star_reach == text.size()) return first_difference;
      t = ++star_reach;
      p = after_star;
    }
  }
  return 0;
}

int bytes_equal(std::string_view a, std::string_view b, int count) {
  // "ab" and "abc" differ for a count of 5, as their lengths differ.
  return count <= 0 || a.substr(0, count) == b.substr(0, count) ? -1 : 0;
}

std::string format_text(const char* format, ...) {
  std::string text(127, '\0');
  for (bool fits = false; !fits;) {
    // The arguments are used up by each pass, so they restart. A result of 200 characters fails at
    // 127, grows the text to 200 and fits next time.
    std::va_list arguments;
    va_start(arguments, format);
    const std::size_t length = std::max(std::vsnprintf(text.data(), text.size() + 1, format, arguments), 0);
    va_end(arguments);
    fits = length <= text.size();
    text.resize(length);
  }
  return text;
}

std::int64_t leading_number(std::string_view text) {
  text = skip_blanks(text);
  // `from_chars` takes no plus sign. In "+-5" it stays, so the result is 0, not -5.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  std::int64_t number = 0;
  if (std::from_chars(text.begin(), text.end(), number).ec != std::errc::result_out_of_range) return number;
  return text.starts_with('-') ? INT64_MIN : INT64_MAX;
}

std::optional<std::uint32_t> parse_unsigned(std::string_view text, std::uint32_t limit) {
  std::uint32_t number = 0;
  const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
  if (error != std::errc{} || end != text.end() || number > limit) return std::nullopt;
  return number;
}

}  // namespace sw::inline common
