#pragma once
// The user's terminal switched to raw mode for the length of a session: keys
// reach us one by one, unechoed, and our output reaches the screen untouched.

#include <termios.h>

namespace wrenlow::wlboard {

class RawTerminal {
 public:
  /// Keys typed before the switch: dropped (a user at a console), or kept
  /// for the door (a caller whose board is already relaying).
  enum class TypedAhead { discard, keep };
  /// Switches `fd` to raw mode when it is a terminal; does nothing otherwise.
  explicit RawTerminal(int fd, TypedAhead typed_ahead = TypedAhead::discard);
  /// Puts back the settings found, if they were changed.
  ~RawTerminal();
  RawTerminal(const RawTerminal&) = delete;
  RawTerminal& operator=(const RawTerminal&) = delete;

  bool active() const { return active_; }
  /// Back to the settings found; safe to call more than once.
  void restore();

 private:
  int fd_;
  bool active_ = false;
  termios saved_{};
};

}  // namespace wrenlow::wlboard
