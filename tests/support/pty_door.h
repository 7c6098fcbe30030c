#pragma once
// Runs a program on a real pseudo-terminal, as a caller at a local console
// would, so tests can see what the terminal receives and how it is left.

#include <sys/types.h>
#include <termios.h>

#include <string>
#include <vector>

namespace wrenlow::testing {

class PtySession {
 public:
  /// Start `argv` in `directory` with a new pty as its controlling terminal.
  PtySession(const std::string& directory, const std::vector<std::string>& argv);
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  /// Type bytes as the user would.
  void type(const std::string& keys);
  /// Read what the terminal shows until `text` has appeared (true) or
  /// `timeout_ms` passed (false). Everything read is kept in screen().
  bool wait_for(const std::string& text, int timeout_ms = 5000);
  const std::string& screen() const { return screen_; }
  /// The pty's current settings, read through our own handle on it.
  termios settings() const;
  /// Wait for the program to end; its exit status, or 128 + signal.
  int wait_exit(int timeout_ms = 5000);
  void send_signal(int signal_number);
  /// Close our side, as a user closing the terminal window.
  void hang_up();

 private:
  int master_ = -1;
  int slave_ = -1;
  pid_t child_ = -1;
  bool reaped_ = false;
  int status_ = 0;
  std::string screen_;
};

}  // namespace wrenlow::testing
