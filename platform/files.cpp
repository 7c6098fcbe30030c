#include "platform/files.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/file_failure.h"
#include "platform/signal_hold.h"

namespace wrenlow {

int open_regular_file(const std::string& path, int flags, mode_t mode) {
  // Non-blocking only for the open itself, so a FIFO cannot hold it.
  int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, mode);
  if (fd < 0) return -1;
  struct stat info {};
  int error_number = 0;  // the caller names the reason with it
  if (::fstat(fd, &info) != 0)
    error_number = errno;
  else if (!S_ISREG(info.st_mode))
    error_number = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;  // never a stale errno, which could say "no such file"
  else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
    error_number = errno;
  if (error_number != 0) {
    ::close(fd);
    errno = error_number;
    return -1;
  }
  return fd;
}

bool wait_until_ready(int fd, short events) {
  pollfd ready{fd, events, 0};
  for (;;) {
    if (::poll(&ready, 1, -1) >= 0) return true;
    if (errno != EINTR) return false;
  }
}

bool write_all(int fd, std::span<const unsigned char> bytes) {
  while (!bytes.empty()) {
    ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    // A board may hand over its socket non-blocking: wait, that is no failure.
    if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && wait_until_ready(fd, POLLOUT))
      continue;
    if (put <= 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(put));
  }
  return true;
}

bool write_all(int fd, std::string_view bytes) {
  return write_all(fd, std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<unsigned char>> read_file_start(const std::string& path,
                                                          std::size_t max_bytes) {
  int fd = open_regular_file(path, O_RDONLY);
  if (fd < 0) return std::nullopt;
  std::vector<unsigned char> bytes(max_bytes);
  std::size_t have = 0;
  while (have < max_bytes) {
    ssize_t got = ::read(fd, bytes.data() + have, max_bytes - have);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      int error_number = errno;
      ::close(fd);
      errno = error_number;
      return std::nullopt;
    }
    if (got == 0) break;
    have += static_cast<std::size_t>(got);
  }
  ::close(fd);
  bytes.resize(have);
  return bytes;
}

BoardFileRead read_board_file(const std::string& path, std::size_t max_bytes) {
  BoardFileRead read;
  read.bytes = read_file_start(path, max_bytes);
  if (!read.bytes) {
    int error_number = errno;
    read.missing = error_number == ENOENT || error_number == ENOTDIR;
    read.reason = open_failure_reason(path, error_number);
  }
  return read;
}

bool path_exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

bool replace_file(const std::string& path, std::span<const unsigned char> bytes) {
  SignalHold hold;  // no temporary file may outlive a hang-up
  std::string temporary = path + ".XXXXXX";
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) return false;
  // mkstemp makes the file private; a configuration file is for every reader.
  bool ok = ::fchmod(fd, 0644) == 0 && write_all(fd, bytes) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temporary.c_str());
  return ok;
}

}  // namespace wrenlow
