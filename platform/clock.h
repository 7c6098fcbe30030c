#pragma once
// The date and time of day, behind a seam so tests can fix the moment.

#include <cstdint>

namespace wrenlow {

struct LocalTime {
  int year = 0;  // full calendar year, e.g. 2001
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

/// One reading of the clock: the same moment as the local date and time and
/// as seconds since 1970 (UTC).
struct ClockReading {
  LocalTime local;
  std::int64_t unix_seconds = 0;
};

/// A moment in the machine's local time zone, the one the log's times are
/// in, with that zone's offset from UTC at that moment (summer time counted).
struct ZonedTime {
  LocalTime local;
  int utc_offset_seconds = 0;  // east of Greenwich is positive
};

/// `unix_seconds` (seconds since 1970, UTC) in the local time zone.
ZonedTime local_time_at(std::int64_t unix_seconds);

class Clock {
 public:
  virtual ~Clock() = default;
  virtual ClockReading now() const = 0;
};

/// The machine's clock, in its local time zone.
class SystemClock : public Clock {
 public:
  ClockReading now() const override;
};

/// Always the same moment.
class FixedClock : public Clock {
 public:
  explicit FixedClock(ClockReading moment) : moment_(moment) {}
  ClockReading now() const override { return moment_; }
  void set(ClockReading moment) { moment_ = moment; }

 private:
  ClockReading moment_;
};

}  // namespace wrenlow
