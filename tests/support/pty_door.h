#pragma once
// Runs a program on a real pseudo-terminal, as a user at a console would, so
// tests can type, see what the terminal receives, and check how it is left.

#include <gtest/gtest.h>
#include <sys/types.h>
#include <termios.h>

#include <optional>
#include <string>
#include <vector>

namespace wrenlow::testing {

class PtySession {
 public:
  /// Start `argv` in `directory` with a new pty as its controlling terminal,
  /// in the cooked settings a shell leaves it in, or raw (no line editing,
  /// echo or signal keys), as some boards hand a door its terminal.
  enum class Start { cooked, raw };
  explicit PtySession(const std::vector<std::string>& argv, const std::string& directory = ".",
                      Start start = Start::cooked);
  /// Start `argv` on a pty of `columns` x `rows` with exactly these settings,
  /// as a board that sets up the terminal itself hands it over.
  PtySession(const std::vector<std::string>& argv, const std::string& directory, const termios& settings,
             unsigned short columns = 80, unsigned short rows = 25);
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  bool started() const { return child_ > 0; }
  pid_t pid() const { return child_; }

  /// Type bytes as the user would.
  void type(const std::string& keys);
  /// Read until `text` appears after the end of the last text waited for;
  /// false when it has not come within `timeout_ms`.
  bool wait_for(const std::string& text, int timeout_ms = 10000);
  /// Everything the terminal has received so far.
  const std::string& screen() const { return screen_; }
  /// Wait for the program to end, reading all it still writes: its exit
  /// status, 128 + the signal that ended it, or nullopt after `timeout_ms`.
  std::optional<int> wait_exit(int timeout_ms = 10000);
  /// Close our side, as a user closing the terminal window.
  void hang_up();
  /// The pty's settings now are those it had before the program ran.
  ::testing::AssertionResult settings_restored() const;
  /// The pty's settings now, read through our own handle on it.
  termios settings() const;
  /// Make the program's side of the pty non-blocking, as some boards hand
  /// it over.
  void set_non_blocking();

 private:
  void launch(const std::vector<std::string>& argv, const std::string& directory);
  bool read_some(int timeout_ms);

  int master_ = -1;
  int slave_ = -1;
  pid_t child_ = -1;
  bool reaped_ = false;
  termios before_{};
  std::string screen_;
  std::size_t seen_to_ = 0;
};

/// The settings WWIV 5 gives the pty of a STDIO chain: glibc's default
/// termios (canonical, echo, signal keys, CR to NL, 7 bits with parity,
/// output post-processing) with its control characters moved: VINTR ^D,
/// VERASE disabled, VKILL DEL, VMIN 18, VTIME 21.
termios wwiv5_chain_settings();

}  // namespace wrenlow::testing
