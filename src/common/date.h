// Packed dates, date pictures and the time of day.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sw::inline common {

/// Years since 1900, month and day in 7, 4 and 5 bits.
enum class PackedDate : std::uint16_t { empty = 0 };

inline constexpr int first_packed_year = 1900;
inline constexpr int last_packed_year = 2027;

struct Date {
  int year = first_packed_year;
  int month = 0;
  int day = 0;

  auto operator<=>(const Date&) const = default;
};

constexpr PackedDate pack(Date date) {
  return static_cast<PackedDate>(((date.year - first_packed_year) * 16 + date.month) * 32 + date.day);
}

constexpr Date unpack(PackedDate date) {
  const int bits = static_cast<int>(date);
  return {first_packed_year + bits / 512, bits / 32 % 16, bits % 32};
}

/// The date as a picture such as "MM/DD/YY" or "DD.MM.YYYY" shows it.
std::string format_packed_date(PackedDate date, std::string_view picture);

/// Never rejects: what is out of range is clamped. A year of two digits is 19yy; none is the current year.
PackedDate parse_packed_date(std::string_view text, std::string_view picture);

Date today();

struct DateTimeStamp {
  std::string date;  ///< " 7-MAR-88"
  std::string time;  ///< "09:05:00"

  [[nodiscard]] std::string hours_and_minutes() const { return time.substr(0, time.rfind(':')); }
};

DateTimeStamp date_time_stamp();

void wait_seconds(int seconds);

}  // namespace sw::inline common
