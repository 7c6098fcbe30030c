#pragma once
// The signals that end the door when the caller or the board gives up, and a
// way to hold them back while a file is being updated.

#include <csignal>

namespace wrenlow {

/// The signals that end a visit from outside.
inline constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

/// Holds the ending signals back while alive, so a file update in progress is
/// finished before the process ends; a held signal acts when the signal mask
/// the door had before comes back.
class SignalHold {
 public:
  SignalHold();
  ~SignalHold();
  SignalHold(const SignalHold&) = delete;
  SignalHold& operator=(const SignalHold&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace wrenlow
