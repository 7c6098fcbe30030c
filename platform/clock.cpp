/*
 * std::tm counts years from 1900 and months from 0, so 101 and 0 become 2001 and 1.
 */
#include "platform/clock.h"

#include <ctime>

namespace wrenlow {

LocalTime SystemClock::now() const {
  std::time_t seconds = std::time(nullptr);
  std::tm parts{};
  localtime_r(&seconds, &parts);
  return LocalTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                   parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

}  // namespace wrenlow
