#include "platform/clock.h"

#include <windows.h>

namespace wrenlow {

namespace {
// FILETIME counts 100 ns steps from 1601; Unix seconds count from 1970.
constexpr std::uint64_t kFileTimeAt1970 = 116444736000000000ULL;
constexpr std::uint64_t kFileTimePerSecond = 10000000ULL;
}  // namespace

ClockReading SystemClock::now() const {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  const std::uint64_t ticks = (static_cast<std::uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
  // Whole seconds both ways, so the local time and daten name the same second.
  const std::uint64_t whole = ticks - ticks % kFileTimePerSecond;
  FILETIME whole_time{static_cast<DWORD>(whole), static_cast<DWORD>(whole >> 32)};
  SYSTEMTIME utc{};
  SYSTEMTIME local{};
  FileTimeToSystemTime(&whole_time, &utc);
  // The zone's rule for that date, summer time included.
  if (!SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) local = utc;
  return ClockReading{LocalTime{local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond},
                      static_cast<std::int64_t>((whole - kFileTimeAt1970) / kFileTimePerSecond)};
}

}  // namespace wrenlow
