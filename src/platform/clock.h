#pragma once

#include <chrono>
#include <optional>

namespace sw::platform {

struct LocalTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int hundredths = 0;
};

LocalTime local_time();

/// Waits without reading input. Like every wait, it ends the program when the session has been told to stop.
void pause_for(std::chrono::milliseconds time);

/// Stops the clock at a time, or lets it run again. On a stopped clock a timed wait returns at once and
/// moves the clock on by its length.
void fix_clock(std::optional<LocalTime> time);

}  // namespace sw::platform
