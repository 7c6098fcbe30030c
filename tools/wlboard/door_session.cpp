#include "tools/wlboard/door_session.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/posix/descriptors.h"
#include "tools/wlboard/board_input.h"
#include "tools/wlboard/raw_terminal.h"

namespace wrenlow::wlboard {

namespace {

using Clock = std::chrono::steady_clock;

// How long a door that lost its caller, or was told to stop, gets to end.
constexpr auto kGraceTime = std::chrono::seconds(5);
// How long the board gets to relay the last output after the door ended.
constexpr auto kLastScreenTime = std::chrono::milliseconds(250);

void pause_for(std::chrono::nanoseconds length) {
  timespec left{static_cast<time_t>(length.count() / 1000000000), static_cast<long>(length.count() % 1000000000)};
  while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

// ---- Signals: noted in a pipe, handled in the relay loop -------------------

int signal_pipe_write = -1;

extern "C" void note_signal(int signal_number) {
  int saved_errno = errno;
  unsigned char byte = static_cast<unsigned char>(signal_number);
  [[maybe_unused]] ssize_t ignored = ::write(signal_pipe_write, &byte, 1);
  errno = saved_errno;
}

constexpr int kHandledSignals[] = {SIGHUP, SIGINT, SIGTERM, SIGQUIT};

class SignalCatcher {
 public:
  SignalCatcher() {
    if (::pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0) return;
    signal_pipe_write = fds_[1];
    struct sigaction action{};
    action.sa_handler = note_signal;
    sigemptyset(&action.sa_mask);
    for (int signal_number : kHandledSignals) ::sigaction(signal_number, &action, &saved_[index(signal_number)]);
    struct sigaction ignore{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &saved_pipe_);
  }
  ~SignalCatcher() {
    if (fds_[0] < 0) return;
    for (int signal_number : kHandledSignals) ::sigaction(signal_number, &saved_[index(signal_number)], nullptr);
    ::sigaction(SIGPIPE, &saved_pipe_, nullptr);
    signal_pipe_write = -1;
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  SignalCatcher(const SignalCatcher&) = delete;
  SignalCatcher& operator=(const SignalCatcher&) = delete;

  bool ok() const { return fds_[0] >= 0; }
  int read_fd() const { return fds_[0]; }

 private:
  static std::size_t index(int signal_number) {
    for (std::size_t i = 0; i < std::size(kHandledSignals); ++i)
      if (kHandledSignals[i] == signal_number) return i;
    return 0;
  }
  int fds_[2] = {-1, -1};
  struct sigaction saved_[std::size(kHandledSignals)]{};
  struct sigaction saved_pipe_{};
};

// ---- Descriptors -----------------------------------------------------------

void close_fd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

struct Door {
  pid_t pid = -1;
  int keys = -1;    // its standard input
  int output = -1;  // its standard output
};

int wait_for_exit(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return 127;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 127;
}

/// A door that could not be started: what failed, with the system's reason.
struct StartFailure {
  std::string what;
};

// How the child tells that it never became the door: which step failed, and
// errno, through a pipe that exec closes.
enum class ChildStep : int { enter_board = 1, exec_door = 2 };
struct ChildReport {
  ChildStep step;
  int error;
};

std::optional<Door> start_door(const SessionOptions& options, StartFailure& failure) {
  int pipes[3][2] = {{-1, -1}, {-1, -1}, {-1, -1}};
  for (int made = 0; made < 3; ++made) {
    if (::pipe2(pipes[made], O_CLOEXEC) == 0) continue;
    failure.what = std::string("cannot make a pipe: ") + std::strerror(errno);
    for (int i = 0; i < made; ++i) {
      ::close(pipes[i][0]);
      ::close(pipes[i][1]);
    }
    return std::nullopt;
  }
  int* to_door = pipes[0];
  int* from_door = pipes[1];
  int* report = pipes[2];
  // The door starts in the board directory; a relative path to it is from here.
  std::error_code no_cwd;
  const std::string door = std::filesystem::absolute(options.door, no_cwd).string();
  pid_t pid = ::fork();
  if (pid == 0) {
    auto tell_and_exit = [&](ChildStep step) {
      ChildReport said{step, errno};
      [[maybe_unused]] ssize_t ignored = ::write(report[1], &said, sizeof said);
      ::_exit(127);
    };
    // The door gets the signal dispositions a board would give it.
    ::signal(SIGPIPE, SIG_DFL);
    for (int signal_number : kHandledSignals) ::signal(signal_number, SIG_DFL);
    ::dup2(to_door[0], STDIN_FILENO);
    ::dup2(from_door[1], STDOUT_FILENO);
    if (::chdir(options.board_dir.c_str()) != 0) tell_and_exit(ChildStep::enter_board);
    if (options.chain_file.empty())
      ::execl(door.c_str(), door.c_str(), static_cast<char*>(nullptr));
    else
      ::execl(door.c_str(), door.c_str(), options.chain_file.c_str(), static_cast<char*>(nullptr));
    tell_and_exit(ChildStep::exec_door);
  }
  ::close(to_door[0]);
  ::close(from_door[1]);
  ::close(report[1]);
  if (pid < 0) {
    failure.what = std::string("cannot start the door: ") + std::strerror(errno);
    ::close(to_door[1]);
    ::close(from_door[0]);
    ::close(report[0]);
    return std::nullopt;
  }
  // Nothing comes through the report pipe once the door is running: exec
  // closed it.
  ChildReport said{};
  ssize_t got;
  while ((got = ::read(report[0], &said, sizeof said)) < 0 && errno == EINTR) {
  }
  ::close(report[0]);
  if (got == static_cast<ssize_t>(sizeof said)) {
    wait_for_exit(pid);
    ::close(to_door[1]);
    ::close(from_door[0]);
    failure.what = said.step == ChildStep::enter_board
                       ? "cannot enter the board directory " + options.board_dir + ": " + std::strerror(said.error)
                       : "cannot start the door " + options.door + ": " + std::strerror(said.error);
    return std::nullopt;
  }
  return Door{pid, to_door[1], from_door[0]};
}

// ---- The relay -------------------------------------------------------------

/// Stops a door that should be ending: first by closing its input, then with
/// SIGTERM, then SIGKILL, each after the grace time.
class DoorStopper {
 public:
  explicit DoorStopper(pid_t pid) : pid_(pid) {}

  void begin(bool terminate_now) {
    if (stage_ == Stage::Running) {
      stage_ = Stage::InputClosed;
      deadline_ = Clock::now() + kGraceTime;
    }
    if (terminate_now && stage_ == Stage::InputClosed) advance();
  }
  /// Milliseconds until the next step, -1 when none is due.
  int poll_timeout() const {
    if (stage_ == Stage::Running || stage_ == Stage::Killed) return -1;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
    return left.count() < 0 ? 0 : static_cast<int>(left.count()) + 1;
  }
  void on_timeout() {
    if (stage_ != Stage::Running && stage_ != Stage::Killed && Clock::now() >= deadline_) advance();
  }

 private:
  enum class Stage { Running, InputClosed, Terminated, Killed };
  void advance() {
    if (stage_ == Stage::InputClosed) {
      ::kill(pid_, SIGTERM);
      stage_ = Stage::Terminated;
      deadline_ = Clock::now() + kGraceTime;
    } else if (stage_ == Stage::Terminated) {
      ::kill(pid_, SIGKILL);
      stage_ = Stage::Killed;
    }
  }
  pid_t pid_;
  Stage stage_ = Stage::Running;
  Clock::time_point deadline_{};
};

}  // namespace

std::string cannot_start(const SessionOptions& options) {
  struct stat board{};
  if (::stat(options.board_dir.c_str(), &board) != 0)
    return "cannot enter the board directory " + options.board_dir + ": " + std::strerror(errno);
  if (!S_ISDIR(board.st_mode)) return "the board directory " + options.board_dir + " is not a directory";
  struct stat door{};
  if (::stat(options.door.c_str(), &door) != 0)
    return "cannot run the door " + options.door + ": " + std::strerror(errno);
  if (!S_ISREG(door.st_mode)) return "cannot run the door " + options.door + ": it is not a program file";
  if (::access(options.door.c_str(), X_OK) != 0)
    return "cannot run the door " + options.door + ": " + std::strerror(errno);
  return {};
}

int run_session(const SessionOptions& options) {
  if (std::string problem = cannot_start(options); !problem.empty()) {
    std::fprintf(stderr, "wlboard: %s\n", problem.c_str());
    return 1;
  }
  SignalCatcher signals;
  if (!signals.ok()) {
    std::fprintf(stderr, "wlboard: cannot make a pipe: %s\n", std::strerror(errno));
    return 1;
  }
  // A remote board may hand over a canonical terminal with echo (WWIV 5's
  // pseudo-terminal): the door wants each key at once and echoes itself.
  RawTerminal raw(STDIN_FILENO, options.remote ? RawTerminal::TypedAhead::keep : RawTerminal::TypedAhead::discard);
  StartFailure failure;
  std::optional<Door> started = start_door(options, failure);
  if (!started) {
    raw.restore();
    std::fprintf(stderr, "wlboard: %s\n", failure.what.c_str());
    return 1;
  }
  Door door = *started;
  BoardOutput output(options.charset);
  BoardInput input(options.remote ? KeySource::BoardLine : KeySource::RawTerminal, options.charset);
  DoorStopper stopper(door.pid);
  bool caller_here = true;  // our terminal (or the board's line) is still there

  // No more keys: the door sees the end of its input, and what it still
  // writes goes out while there is someone to read it.
  auto end_keys = [&] {
    close_fd(door.keys);
    stopper.begin(false);
  };
  // The caller is gone: nothing more is sent to a terminal that is not there.
  auto lose_caller = [&] {
    caller_here = false;
    end_keys();
  };

  char buffer[8192];
  while (door.output >= 0) {
    pollfd fds[3] = {{door.output, POLLIN, 0}, {signals.read_fd(), POLLIN, 0}, {-1, POLLIN, 0}};
    if (caller_here && door.keys >= 0) fds[2].fd = STDIN_FILENO;
    int ready = ::poll(fds, 3, stopper.poll_timeout());
    if (ready < 0) {
      if (errno == EINTR) continue;
      break;
    }
    stopper.on_timeout();

    if (fds[1].revents & POLLIN) {
      unsigned char signal_number = 0;
      while (::read(signals.read_fd(), &signal_number, 1) == 1) {
        if (signal_number == SIGHUP) {
          lose_caller();
        } else {
          close_fd(door.keys);
          stopper.begin(true);
        }
      }
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      ssize_t got = ::read(door.output, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        close_fd(door.output);
      } else if (caller_here &&
                 !posix::write_all(STDOUT_FILENO, output.translate({buffer, static_cast<std::size_t>(got)}))) {
        lose_caller();
      }
    }
    if (fds[2].fd >= 0 && (fds[2].revents & (POLLIN | POLLHUP | POLLERR))) {
      ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        // A terminal ends only when it is closed, and then no one reads our
        // output either; a pipe's end is just the last of the keys.
        if (raw.active()) lose_caller();
        else end_keys();
      } else if (!posix::write_all(door.keys, input.translate({buffer, static_cast<std::size_t>(got)}))) {
        close_fd(door.keys);  // the door stopped reading; its output tells the rest
      }
    }
  }
  close_fd(door.keys);
  close_fd(door.output);
  if (caller_here) {
    posix::write_all(STDOUT_FILENO, output.finish());
  }
  int status = wait_for_exit(door.pid);
  raw.restore();
  // A board relaying a pseudo-terminal may stop the moment we end (WWIV 5
  // does): give it a moment to pass the door's last screen on.
  if (options.remote && caller_here && ::isatty(STDOUT_FILENO)) pause_for(kLastScreenTime);
  return status;
}

}  // namespace wrenlow::wlboard
