#pragma once
// The built door as a live process on pipes, as a board relaying for a
// caller starts it: tests can type, watch its output, signal it, end its
// input and wait for its end.

#include <sys/types.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wrenlow::testing {

struct DoorOptions {
  std::string program = WRENLOW_BINARY;
  /// Arguments after the program's name, as a board's chain command line gives them.
  std::vector<std::string> args;
  /// Standard error into the same pipe as standard output, as on a board's line.
  bool stderr_into_output = false;
  /// Standard error into this file (made anew), when not empty.
  std::string stderr_file;
  /// Run under this user and group instead of ours (needs root), -1 for ours.
  /// The program then runs from a copy in a directory of its own that the
  /// user can reach, wherever the checkout is.
  int as_user = -1;
  /// Largest file the door may write (RLIMIT_FSIZE), 0 for no limit.
  off_t file_size_limit = 0;
  /// Close the door's output pipe at once, as a caller who dropped the line.
  bool output_closed = false;
  /// Hand the door pipes in non-blocking mode, as some boards do.
  bool non_blocking = false;
  /// Set in the door's environment, each as NAME and value.
  std::vector<std::pair<std::string, std::string>> environment;
};

class DoorProcess {
 public:
  DoorProcess(const std::string& board_dir, const DoorOptions& options);
  explicit DoorProcess(const std::string& board_dir) : DoorProcess(board_dir, DoorOptions{}) {}
  ~DoorProcess();
  DoorProcess(const DoorProcess&) = delete;
  DoorProcess& operator=(const DoorProcess&) = delete;

  pid_t pid() const { return child_; }
  /// Type keys, reading the door's output meanwhile so neither side stalls.
  void type(std::string_view keys);
  void end_input();
  /// Stop reading the door's output, as a board whose caller dropped the
  /// line: its next write fails.
  void close_output();
  /// Read output until `text` has appeared in all of it (true) or the time
  /// is up or the output ended (false).
  bool wait_for(std::string_view text, int timeout_ms = 10000);
  const std::string& output() const { return output_; }
  /// Still running, without waiting.
  bool running();
  /// Wait for the end, reading all output: the exit status, 128 + the signal
  /// that ended it, or -1 when it did not end in time.
  int wait_exit(int timeout_ms = 20000);
  /// After wait_exit: the signal that ended the door, 0 when it exited.
  int end_signal() const;

 private:
  void read_some(int timeout_ms);

  /// A copy of the program for another user, in a 0755 directory of its
  /// own; removed with the process.
  std::string reachable_copy(const std::string& program);

  std::string copy_dir_;
  pid_t child_ = -1;
  int to_door_ = -1;
  int from_door_ = -1;
  bool reaped_ = false;
  int status_ = 0;
  std::string output_;
};

}  // namespace wrenlow::testing
