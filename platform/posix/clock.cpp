#include "platform/clock.h"

#include <ctime>

namespace wrenlow {

ClockReading SystemClock::now() const {
  std::time_t seconds = std::time(nullptr);
  std::tm parts{};
  localtime_r(&seconds, &parts);
  return ClockReading{LocalTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                                parts.tm_min, parts.tm_sec},
                      static_cast<std::int64_t>(seconds)};
}

}  // namespace wrenlow
