/*
 * Drives a child process through a pseudo-terminal. A constructor opens the pty, notes its
 * settings in before_ and then launches the program on the slave side; keys go in through the
 * master, and what comes back gathers in screen_, with seen_to_ marking how far waits have
 * matched. slave_ stays open here too, so the settings can still be read after the program has
 * ended. When openpty fails, child_ stays -1 and nothing is launched.
 */
#include "tests/support/pty_door.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/ttydefaults.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>

#include "tests/support/emulated.h"

namespace wrenlow::testing {

using std::chrono::steady_clock;

PtySession::PtySession(const std::vector<std::string>& argv, const std::string& directory,
                       Start start) {
  if (::openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) return;
  termios mode{};
  ::tcgetattr(slave_, &mode);
  if (start == Start::raw) {
    ::cfmakeraw(&mode);
  } else {
    mode.c_iflag |= ICRNL | IXON;
    mode.c_oflag |= OPOST | ONLCR;
    mode.c_lflag |= ICANON | ECHO | ISIG | IEXTEN;
  }
  ::tcsetattr(slave_, TCSANOW, &mode);
  ::tcgetattr(slave_, &before_);
  // before_ must be filled by now, since the program may change the settings as soon as it runs.
  launch(argv, directory);
}

PtySession::PtySession(const std::vector<std::string>& argv, const std::string& directory,
                       const termios& settings, unsigned short columns, unsigned short rows) {
  winsize size{};
  size.ws_col = columns;
  size.ws_row = rows;
  termios mode = settings;
  if (::openpty(&master_, &slave_, nullptr, &mode, &size) != 0) return;
  ::tcgetattr(slave_, &before_);
  launch(argv, directory);
}

// argv needs at least the program's name. The words are made before the fork, and a failure to
// enter the directory or start the program shows as exit status 127.
void PtySession::launch(const std::vector<std::string>& argv, const std::string& directory) {
  std::vector<std::string> copies = program_words(argv.front());
  copies.insert(copies.end(), argv.begin() + 1, argv.end());
  child_ = ::fork();
  // setsid comes before TIOCSCTTY because only a session leader without a terminal can take one as
  // its controlling terminal. The child drops its copy of the master, so that closing ours hangs
  // up the line.
  if (child_ == 0) {
    ::close(master_);
    ::setsid();
    ::ioctl(slave_, TIOCSCTTY, 0);
    ::dup2(slave_, STDIN_FILENO);
    ::dup2(slave_, STDOUT_FILENO);
    ::dup2(slave_, STDERR_FILENO);
    // The slave may itself be descriptor 0, 1 or 2 when the tests started with one closed; closing
    // it then would take a standard stream from the program.
    if (slave_ > STDERR_FILENO) ::close(slave_);
    if (::chdir(directory.c_str()) != 0) ::_exit(127);
    std::vector<char*> args;
    for (std::string& arg : copies) args.push_back(arg.data());
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
}

PtySession::~PtySession() {
  // Once reaped, the pid may belong to another process, so it must not be signalled.
  if (!reaped_ && child_ > 0) {
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
  }
  if (master_ >= 0) ::close(master_);
  if (slave_ >= 0) ::close(slave_);
}

void PtySession::type(const std::string& keys) {
  const char* data = keys.data();
  std::size_t left = keys.size();
  while (left > 0 && master_ >= 0) {
    // A write may take only part of the keys, so the rest is offered again; on an error what is
    // left is dropped without a report.
    ssize_t put = ::write(master_, data, left);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return;
    data += put;
    left -= static_cast<std::size_t>(put);
  }
}

bool PtySession::read_some(int timeout_ms) {
  if (master_ < 0) return false;
  pollfd ready{master_, POLLIN, 0};
  if (::poll(&ready, 1, timeout_ms) <= 0) return false;
  char buffer[4096];
  ssize_t got = ::read(master_, buffer, sizeof buffer);
  if (got <= 0) return false;  // EIO once the program has closed the terminal
  screen_.append(buffer, static_cast<std::size_t>(got));
  return true;
}

bool PtySession::wait_for(const std::string& text, int timeout_ms) {
  auto deadline = steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    // Stored output is searched before any reading, and from seen_to_ each time, so a text split
    // across two reads is still found. Waiting twice for the same text needs two appearances.
    std::size_t found = screen_.find(text, seen_to_);
    if (found != std::string::npos) {
      seen_to_ = found + text.size();
      return true;
    }
    if (steady_clock::now() > deadline) return false;
    if (!read_some(50) && master_ < 0) return false;
  }
}

std::optional<int> PtySession::wait_exit(int timeout_ms) {
  auto deadline = steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  int status = 0;
  while (!reaped_) {
    if (::waitpid(child_, &status, WNOHANG) == child_) {
      reaped_ = true;
      // Output can still lie in the pty after the program has ended, so reading goes on until 50
      // ms pass with none.
      while (read_some(50)) {
      }
      break;
    }
    read_some(20);  // keep draining, so the program never blocks on a full pty
    if (steady_clock::now() > deadline) return std::nullopt;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // SIGKILL, signal 9, gives 137.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return std::nullopt;
}

void PtySession::hang_up() {
  if (master_ >= 0) ::close(master_);
  // The -1 turns later typing and reading into no-ops and keeps the destructor from closing the
  // descriptor again.
  master_ = -1;
}

void PtySession::set_non_blocking() {
  // The program's descriptors share this open file description.
  ::fcntl(slave_, F_SETFL, ::fcntl(slave_, F_GETFL) | O_NONBLOCK);
}

termios PtySession::settings() const {
  termios mode{};
  ::tcgetattr(slave_, &mode);
  return mode;
}

::testing::AssertionResult PtySession::settings_restored() const {
  termios after{};
  if (::tcgetattr(slave_, &after) != 0) return ::testing::AssertionFailure() << "tcgetattr";
  if (after.c_iflag != before_.c_iflag || after.c_oflag != before_.c_oflag ||
      after.c_cflag != before_.c_cflag || after.c_lflag != before_.c_lflag ||
      std::memcmp(after.c_cc, before_.c_cc, sizeof after.c_cc) != 0)
    return ::testing::AssertionFailure()
           << std::hex << "lflag " << after.c_lflag << " was " << before_.c_lflag << ", iflag "
           << after.c_iflag << " was " << before_.c_iflag << ", oflag " << after.c_oflag
           << " was " << before_.c_oflag;
  return ::testing::AssertionSuccess();
}

termios wwiv5_chain_settings() {
  termios mode{};
  mode.c_iflag = TTYDEF_IFLAG;
  mode.c_oflag = TTYDEF_OFLAG;
  mode.c_cflag = TTYDEF_CFLAG;
  mode.c_lflag = TTYDEF_LFLAG;
  ::cfsetispeed(&mode, TTYDEF_SPEED);
  ::cfsetospeed(&mode, TTYDEF_SPEED);
  // glibc's default control characters in the order of the BSD termios,
  // laid over Linux's: so VINTR gets CEOF (^D), VKILL CERASE (DEL), VMIN
  // CREPRINT (^R, 18), VTIME CKILL (^U, 21).
  const cc_t bsd_order[] = {CEOF,  CEOL,   CEOL,  CERASE, CWERASE, CKILL,  CREPRINT, _POSIX_VDISABLE, CINTR, CQUIT,
                            CSUSP, CDSUSP, CSTART, CSTOP, CLNEXT,  CDISCARD, CMIN,   CTIME, CSTATUS, _POSIX_VDISABLE};
  // Twenty characters are copied; the slots of c_cc behind them stay zero from the initialiser.
  static_assert(sizeof bsd_order <= sizeof mode.c_cc);
  std::memcpy(mode.c_cc, bsd_order, sizeof bsd_order);
  return mode;
}

}  // namespace wrenlow::testing
