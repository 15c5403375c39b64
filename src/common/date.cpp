/*
 * Writes packed dates by a picture of M, D, Y and separators, reads them back, and gives the
 * current date and time. Both directions walk the picture from the left and judge a part by its
 * first letter. Parsing first gathers the numbers as typed, and then fills gaps and clamps, so
 * that the result fits the packed bits.
 */
#include "common/date.h"

#include <algorithm>
#include <array>

#include "common/layout.h"
#include "platform/clock.h"

namespace sw::inline common {
namespace {

bool has_long_year(std::string_view picture) { return picture.size() > 2 && picture[2] == 'Y'; }

/// The text for the part of a picture that `picture` starts with.
std::string format_part(Date date, std::string_view picture) {
  // Each case gives as many characters as its part of the picture has, because
  // `format_packed_date` finds the next part by the length of the text so far.
  switch (picture.front()) {
    case 'M':
      return format_text("%02d", date.month);
    case 'D':
      return format_text("%02d", date.day);
    case 'Y':
      return has_long_year(picture) ? format_text("%04d", date.year) : format_text("%02d", date.year % 100);
    case '-':
    case '.':
    case '/':
      return {picture.front()};
    default:
      return " ";
  }
}

bool digit_at(std::string_view text, std::size_t position) {
  return position < text.size() && is_digit(text[position]);
}

/// Takes `count` characters as digits, whatever they are. One that the text lacks counts as a NUL.
int take_digits(std::string_view& text, std::size_t count) {
  int number = 0;
  for (std::size_t i = 0; i < count; ++i) number = number * 10 + (i < text.size() ? text[i] : '\0') - '0';
  text = slice(text, count);
  return number;
}

// The optional year keeps "none typed" apart from a typed 00, which is later clamped to 1900.
struct TypedDate {
  std::optional<int> year;
  int month = 0;
  int day = 0;
};

TypedDate read_parts(std::string_view text, std::string_view picture) {
  TypedDate date;
  while (!picture.empty() && !text.empty()) {
    std::size_t width = 2;
    if (picture.front() == 'M' || picture.front() == 'D') {
      (picture.front() == 'M' ? date.month : date.day) = take_digits(text, digit_at(text, 1) ? 2 : 1);
    } else if (picture.front() == 'Y') {
      // A third digit decides, so a four-letter year at the end of a picture also takes "88".
      if (has_long_year(picture) && digit_at(text, 2)) width = 4;
      const int year = take_digits(text, width);
      date.year = year >= 1 && year <= 99 ? year + first_packed_year : year;
    } else {
      width = 1;
      // A digit stays for the next part, so separators may be left out: "070488" reads like
      // "07/04/88".
      if (!digit_at(text, 0)) text.remove_prefix(1);
    }
    picture = slice(picture, width);
  }
  return date;
}

}  // namespace

std::string format_packed_date(PackedDate date, std::string_view picture) {
  // Unpacking the empty date would give the year 1900; year 0 makes "YYYY" show "0000".
  const Date parts = date == PackedDate::empty ? Date{.year = 0} : unpack(date);
  std::string text;
  while (text.size() < picture.size()) text += format_part(parts, picture.substr(text.size()));
  return text;
}

PackedDate parse_packed_date(std::string_view text, std::string_view picture) {
  const TypedDate typed = read_parts(until_nul(text), picture);
  const bool has_day = typed.month != 0 || typed.day != 0;
  // With nothing typed, 1900 and zeros pack to `PackedDate::empty`. A month or a day alone takes
  // the current year, and the lacking one becomes 1.
  const int year = typed.year.value_or(has_day ? today().year : first_packed_year);
  const int least = has_day ? 1 : 0;
  return pack({std::clamp(year, first_packed_year, last_packed_year), std::clamp(typed.month, least, 12),
               std::clamp(typed.day, least, 31)});
}

Date today() {
  const platform::LocalTime now = platform::local_time();
  return {now.year, now.month, now.day};
}

DateTimeStamp date_time_stamp() {
  constexpr std::array months{"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                              "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  // One reading serves both texts, so they can't fall on different sides of midnight.
  const platform::LocalTime now = platform::local_time();
  return {format_text("%2d-%s-%02d", now.day, months[now.month - 1], now.year % 100),
          format_text("%02d:%02d:%02d", now.hour, now.minute, now.second)};
}

void wait_seconds(int seconds) { platform::pause_for(std::chrono::seconds(seconds)); }

}  // namespace sw::inline common
