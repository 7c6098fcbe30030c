#include "platform/clock.h"

#include <windows.h>

#include <chrono>

namespace wrenlow {

namespace {
// FILETIME counts 100 ns steps from 1601; Unix seconds count from 1970.
constexpr std::uint64_t kFileTimeAt1970 = 116444736000000000ULL;
constexpr std::uint64_t kFileTimePerSecond = 10000000ULL;

/// `local`'s date and time read as if they were UTC, in seconds since 1970.
std::int64_t as_if_utc(const LocalTime& local) {
  using namespace std::chrono;
  const sys_days day{year{local.year} / month{static_cast<unsigned>(local.month)} /
                     std::chrono::day{static_cast<unsigned>(local.day)}};
  return day.time_since_epoch().count() * 86400LL + local.hour * 3600LL + local.minute * 60LL + local.second;
}
}  // namespace

ZonedTime local_time_at(std::int64_t unix_seconds) {
  const std::uint64_t ticks = static_cast<std::uint64_t>(unix_seconds) * kFileTimePerSecond + kFileTimeAt1970;
  FILETIME moment{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  SYSTEMTIME utc{};
  SYSTEMTIME local{};
  FileTimeToSystemTime(&moment, &utc);
  // The zone's rule for that date, summer time included.
  if (!SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) local = utc;
  const LocalTime parts{local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond};
  return ZonedTime{parts, static_cast<int>(as_if_utc(parts) - unix_seconds)};
}

ClockReading SystemClock::now() const {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  const std::uint64_t ticks = (static_cast<std::uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
  // Whole seconds both ways, so the local time and daten name the same second.
  const auto seconds = static_cast<std::int64_t>((ticks - kFileTimeAt1970) / kFileTimePerSecond);
  return ClockReading{local_time_at(seconds).local, seconds};
}

}  // namespace wrenlow
