/*
 * Starts a program as a child with its standard input and output on pipes, feeds it keys and
 * gathers what it writes in output_. The constructor prepares arguments and environment, forks and
 * execs; after that the calls for typing, waiting and exit share the two pipe ends, where -1 means
 * closed. Output is read only inside those calls, through read_some, so a caller has to keep
 * waiting or typing for the text to grow. The exit status is collected once, by running, and
 * reaped_ then keeps the destructor from killing or waiting on that process id again.
 */
#include "tests/support/door_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "tests/support/emulated.h"

namespace wrenlow::testing {

std::string DoorProcess::reachable_copy(const std::string& program) {
  // The checkout may sit where only we may enter (a clone under mktemp -d).
  const char* base = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset. mkdtemp writes the real name over the X's, so pattern is the
  // directory's path afterwards; it makes it with mode 0700, hence the chmod below.
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/wrenlow-door-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
  copy_dir_ = pattern;
  std::filesystem::path copy = copy_dir_ + "/" + std::filesystem::path(program).filename().string();
  std::filesystem::copy_file(program, copy);
  ::chmod(copy_dir_.c_str(), 0755);
  ::chmod(copy.c_str(), 0755);
  return copy.string();
}

DoorProcess::DoorProcess(const std::string& board_dir, const DoorOptions& options) {
  std::signal(SIGPIPE, SIG_IGN);
  // argv points into these strings and those of options.args, so words must stay alive and
  // unchanged until the fork.
  std::vector<std::string> words =
      program_words(options.as_user >= 0 ? reachable_copy(options.program) : options.program);
  const std::string program = words.front();
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  for (const std::string& arg : options.args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  // The environment is made before fork: the child may only exec.
  std::vector<std::string> environment;
  for (char** variable = environ; *variable; ++variable) {
    const std::string entry = *variable;
    bool replaced = false;
    // The "=" is part of the match: replacing TERM drops "TERM=..." but keeps "TERMINFO=...".
    for (const auto& [name, value] : options.environment) replaced = replaced || entry.starts_with(name + "=");
    if (!replaced) environment.push_back(entry);
  }
  for (const auto& [name, value] : options.environment) environment.push_back(name + "=" + value);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  int input[2];
  int output[2];
  if (::pipe(input) != 0 || ::pipe(output) != 0) throw std::runtime_error("pipe");
  child_ = ::fork();
  if (child_ < 0) throw std::runtime_error("fork");
  if (child_ == 0) {
    ::dup2(input[0], STDIN_FILENO);
    ::dup2(output[1], STDOUT_FILENO);
    if (options.stderr_into_output) ::dup2(output[1], STDERR_FILENO);
    // Coming after the dup2 above, a named file wins when both options are set.
    if (!options.stderr_file.empty()) {
      int errors = ::open(options.stderr_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (errors < 0) ::_exit(127);
      ::dup2(errors, STDERR_FILENO);
      ::close(errors);
    }
    // A child that kept input[1] would hold its own input open and never see it end.
    for (int fd : {input[0], input[1], output[0], output[1]}) ::close(fd);
    if (::chdir(board_dir.c_str()) != 0) ::_exit(127);
    // The door starts with the board's signal dispositions, not ours.
    std::signal(SIGPIPE, SIG_DFL);
    if (options.file_size_limit > 0) {
      rlimit limit{static_cast<rlim_t>(options.file_size_limit),
                   static_cast<rlim_t>(options.file_size_limit)};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (options.non_blocking) {
      ::fcntl(STDIN_FILENO, F_SETFL, ::fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
      ::fcntl(STDOUT_FILENO, F_SETFL, ::fcntl(STDOUT_FILENO, F_GETFL) | O_NONBLOCK);
    }
    // The group goes first, since after setuid the right to change it is gone. Both follow the
    // chdir and the opening of the error file, which thus run with the starting user's rights.
    if (options.as_user >= 0 &&
        (::setgid(static_cast<gid_t>(options.as_user)) != 0 ||
         ::setuid(static_cast<uid_t>(options.as_user)) != 0))
      ::_exit(126);
    ::execve(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(input[0]);
  ::close(output[1]);
  to_door_ = input[1];
  from_door_ = output[0];
  if (options.output_closed) {
    ::close(from_door_);
    from_door_ = -1;
  }
}

DoorProcess::~DoorProcess() {
  if (!reaped_) {
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
  }
  if (to_door_ >= 0) ::close(to_door_);
  if (from_door_ >= 0) ::close(from_door_);
  if (!copy_dir_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(copy_dir_, ignored);
  }
}

void DoorProcess::type(std::string_view keys) {
  while (!keys.empty() && to_door_ >= 0) {
    // With the output closed only the first entry is polled, and the second's revents stays 0.
    // Reading between writes lets a door stuck on a full output pipe get back to its input.
    pollfd ready[2] = {{to_door_, POLLOUT, 0}, {from_door_, POLLIN, 0}};
    if (::poll(ready, from_door_ >= 0 ? 2 : 1, 1000) <= 0) continue;
    if (ready[1].revents != 0) read_some(0);
    if (ready[0].revents == 0) continue;
    ssize_t put = ::write(to_door_, keys.data(), keys.size());
    if (put < 0 && errno == EINTR) continue;
    // A door that has closed its input gives EPIPE here, as the constructor ignores SIGPIPE; the
    // remaining keys are dropped.
    if (put <= 0) return;
    keys.remove_prefix(static_cast<std::size_t>(put));
  }
}

void DoorProcess::end_input() {
  if (to_door_ >= 0) ::close(to_door_);
  to_door_ = -1;
}

void DoorProcess::close_output() {
  if (from_door_ >= 0) ::close(from_door_);
  from_door_ = -1;
}

void DoorProcess::read_some(int timeout_ms) {
  if (from_door_ < 0) return;
  pollfd ready{from_door_, POLLIN, 0};
  if (::poll(&ready, 1, timeout_ms) <= 0) return;
  char buffer[65536];
  ssize_t got = ::read(from_door_, buffer, sizeof buffer);
  if (got < 0 && errno == EINTR) return;
  if (got <= 0) {
    ::close(from_door_);
    from_door_ = -1;
    return;
  }
  output_.append(buffer, static_cast<std::size_t>(got));
}

bool DoorProcess::wait_for(std::string_view text, int timeout_ms) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  // All of output_ is searched, so text that came before the call matches at once.
  while (output_.find(text) == std::string::npos) {
    if (from_door_ < 0 || std::chrono::steady_clock::now() > deadline) return false;
    read_some(20);
  }
  return true;
}

bool DoorProcess::running() {
  if (reaped_) return false;
  if (::waitpid(child_, &status_, WNOHANG) == child_) reaped_ = true;
  return !reaped_;
}

int DoorProcess::wait_exit(int timeout_ms) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  // Exit alone is not enough: output still in the pipe is read to its end, so output_ is complete
  // on success.
  while (running() || from_door_ >= 0) {
    if (std::chrono::steady_clock::now() > deadline) return -1;
    if (from_door_ >= 0) read_some(10);
    else ::usleep(1000);
  }
  if (WIFEXITED(status_)) return WEXITSTATUS(status_);
  // As a shell reports it: SIGKILL, 9, gives 137. end_signal tells that from a plain exit with
  // 137.
  if (WIFSIGNALED(status_)) return 128 + WTERMSIG(status_);
  return -1;
}

int DoorProcess::end_signal() const { return reaped_ && WIFSIGNALED(status_) ? WTERMSIG(status_) : 0; }

}  // namespace wrenlow::testing
