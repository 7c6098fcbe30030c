#pragma once
// The date and time of day, behind a seam so tests can fix the moment.

namespace wrenlow {

struct LocalTime {
  int year = 0;  // full calendar year, e.g. 2001
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime now() const = 0;
};

/// The machine's local date and time.
class SystemClock : public Clock {
 public:
  LocalTime now() const override;
};

/// Always the same moment.
class FixedClock : public Clock {
 public:
  explicit FixedClock(LocalTime moment) : moment_(moment) {}
  LocalTime now() const override { return moment_; }
  void set(LocalTime moment) { moment_ = moment; }

 private:
  LocalTime moment_;
};

}  // namespace wrenlow
