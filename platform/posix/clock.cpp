/*
 * Breaks Unix seconds down into local time and UTC offset with localtime_r; the clock reading
 * reuses it.
 */
#include "platform/clock.h"

#include <ctime>

namespace wrenlow {

ZonedTime local_time_at(std::int64_t unix_seconds) {
  const std::time_t seconds = static_cast<std::time_t>(unix_seconds);
  std::tm parts{};
  localtime_r(&seconds, &parts);
  return ZonedTime{LocalTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min,
                             parts.tm_sec},
                   static_cast<int>(parts.tm_gmtoff)};
}

ClockReading SystemClock::now() const {
  // One reading of the clock serves both fields, so they never differ by a second.
  const std::int64_t seconds = static_cast<std::int64_t>(std::time(nullptr));
  return ClockReading{local_time_at(seconds).local, seconds};
}

}  // namespace wrenlow
