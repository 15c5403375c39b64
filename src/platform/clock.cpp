/*
 * Gives the local time and timed waits from either the system's clocks or a stopped one. While
 * `fixed_time` is set, local_time reads it and pause_for advances it, so a wait takes no real
 * time.
 */
#include "platform/clock.h"

#include <ctime>
#include <thread>

#include "platform/loader_link.h"
#include "platform/machine.h"

namespace sw::platform {
namespace {

using std::chrono::milliseconds;

/// The time of a stopped clock, counted as if the local time were UTC.
std::optional<milliseconds> fixed_time;

milliseconds real_time() {
  return std::chrono::floor<milliseconds>(std::chrono::system_clock::now().time_since_epoch());
}

}  // namespace

LocalTime local_time() {
  const milliseconds now = fixed_time ? *fixed_time : real_time();
  const std::time_t seconds = now.count() / 1000;
  std::tm parts{};
  // fix_clock converts with timegm, so gmtime_r gives the same fields back; localtime_r would
  // shift them by the time zone.
  fixed_time ? gmtime_r(&seconds, &parts) : localtime_r(&seconds, &parts);
  const int hundredths = static_cast<int>(now.count() % 1000 / 10);
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
          parts.tm_min,         parts.tm_sec,     hundredths};
}

void pause_for(milliseconds time) {
  using std::chrono::steady_clock;
  if (fixed_time) {
    if (!stop_is_deferred()) *fixed_time += time;
    return;
  }
  const auto deadline = steady_clock::now() + time;
  while (!stop_is_deferred() && steady_clock::now() < deadline) {
    // This is worked out anew on each pass, so a wait that returns early is continued. Rounding up
    // keeps a rest below 1 ms from becoming a wait of zero.
    const auto left = std::chrono::ceil<milliseconds>(deadline - steady_clock::now());
    in_session() ? await_loader(left) : std::this_thread::sleep_for(left);
  }
}

void fix_clock(std::optional<LocalTime> time) {
  fixed_time.reset();
  if (!time) return;
  // tm counts months from 0 and years from 1900, which local_time undoes.
  std::tm parts{time->second, time->minute, time->hour, time->day, time->month - 1, time->year - 1900};
  fixed_time = std::chrono::seconds(timegm(&parts)) + milliseconds(time->hundredths * 10);
}

}  // namespace sw::platform
