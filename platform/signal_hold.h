#pragma once
// The door ends at once when the caller or the board gives up: on POSIX at
// one of the ending signals (SIGINT, SIGTERM, SIGHUP, SIGQUIT), on Windows at
// a console's Ctrl-C, Ctrl-Break, close, log-off or shut-down event. A file
// update holds that end back until it is done.

namespace wrenlow {

/// Holds the ending signals or events back while alive (nested holds too),
/// so a file update in progress is finished before the process ends; one
/// that came meanwhile acts when the last hold is released.
class SignalHold {
 public:
  SignalHold();
  ~SignalHold();
  SignalHold(const SignalHold&) = delete;
  SignalHold& operator=(const SignalHold&) = delete;
};

}  // namespace wrenlow
