#pragma once

#include <cstdint>

// Every folder uses the common services, so their names need no qualifier.
namespace sw::inline common {

/// How a routine ended. Numbers not named here, such as the keyed file handler's errors, pass through; the
/// folder that gives them names them as `inline constexpr Status` constants.
enum class Status : std::int16_t {
  reported = -2,  ///< A failure that the user has been told of.
  failed = -1,
  none = 0,
  ok = 1,
  cancelled = 26,
  not_found = 101,
  end_of_range = 102,
  bad_length = 999,
};

/// The number behind a status, key, message or other named value.
template <class Enum>
constexpr int number_of(Enum value) {
  return static_cast<int>(value);
}

/// The status of the last library operation, which system errors show as their detail.
Status& last_status();

/// True for a search that found nothing, whether or not it ran off the end.
constexpr bool is_missing(Status status) {
  return status == Status::not_found || status == Status::end_of_range;
}

}  // namespace sw::inline common
