/*
 * Opens, reads, writes and replaces regular files through POSIX calls. A File holds nothing but a
 * descriptor, got from open_regular_file, and passes it to the system or to the posix helpers.
 * Those helpers report failure through errno, which file_error or open_error then turns into a
 * FileError, so nothing that may change errno belongs between a failed call and that step.
 * replace_whole works apart from File: it fills a temporary file, lets its caller set the
 * permissions, and renames it into place.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "platform/posix/descriptors.h"
#include "platform/signal_hold.h"

namespace wrenlow {

// ---- Errors ------------------------------------------------------------------

namespace posix {

// ENOTDIR means part of the way to the file is no directory, so it counts as not found too. EFBIG,
// a file size limit reached, and EDQUOT, a used-up quota, count as a full disk.
FileError file_error(int error) {
  FileErrorKind kind = FileErrorKind::other;
  if (error == ENOENT || error == ENOTDIR) kind = FileErrorKind::not_found;
  else if (error == EEXIST) kind = FileErrorKind::exists;
  else if (error == ENOSPC || error == EFBIG || error == EDQUOT) kind = FileErrorKind::no_space;
  return FileError{kind, std::strerror(error)};
}

// Looks at the path again, because an errno such as the EINVAL that open_regular_file gives for a
// FIFO would not tell the user much. Where stat fails or finds a regular file, one without read
// permission for instance, the errno passed in is worded instead.
FileError open_error(const std::string& path, int error) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return FileError{FileErrorKind::not_a_file, "a directory, not a file"};
    if (!S_ISREG(info.st_mode)) return FileError{FileErrorKind::not_a_file, "not a regular file"};
  }
  return file_error(error);
}

bool wait_until_ready(int fd, short events) {
  pollfd ready{fd, events, 0};
  for (;;) {
    // An error or hang-up on `fd` also ends the wait and counts as ready; the caller's next read
    // or write then meets it.
    if (::poll(&ready, 1, -1) >= 0) return true;
    if (errno != EINTR) return false;
  }
}

// ---- Descriptors ---------------------------------------------------------------

int open_regular_file(const std::string& path, int flags, mode_t mode) {
  // Non-blocking only for the open itself, so a FIFO cannot hold it.
  int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, mode);
  if (fd < 0) return -1;
  struct stat info {};
  int error_number = 0;  // the caller names the reason with it
  // Asked of the descriptor, not the path, so the answer is about the very file that was opened
  // even if the name has changed hands since.
  if (::fstat(fd, &info) != 0)
    error_number = errno;
  else if (!S_ISREG(info.st_mode))
    error_number = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;  // never a stale errno, which could say "no such file"
  else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
    error_number = errno;
  if (error_number != 0) {
    // A file this call made new is no one else's: it goes too, or a failed
    // gift would leave an empty temporary file behind.
    if ((flags & (O_CREAT | O_EXCL)) == (O_CREAT | O_EXCL)) ::unlink(path.c_str());
    ::close(fd);
    // Set last, since unlink and close may have changed errno and the caller reads it.
    errno = error_number;
    return -1;
  }
  return fd;
}

bool write_all(int fd, std::span<const unsigned char> bytes) {
  // Each pass drops what write took: of 10 bytes with 4 taken, the next write gets the last 6.
  // Empty input succeeds without a write.
  while (!bytes.empty()) {
    ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    // A board may hand over its socket non-blocking: wait, that is no failure.
    if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && wait_until_ready(fd, POLLOUT))
      continue;
    // A write that takes 0 bytes ends the loop rather than repeating for ever. It may leave errno
    // as it was, which File::write_all relies on.
    if (put <= 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(put));
  }
  return true;
}

bool write_all(int fd, std::string_view bytes) {
  return write_all(fd, std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
}

}  // namespace posix

// ---- File ----------------------------------------------------------------------

File File::open(const std::string& path, OpenFor purpose, FileError& error) {
  int flags = O_RDONLY;
  // O_EXCL makes the open fail with EEXIST when the name is taken, even by a broken link.
  if (purpose == OpenFor::writing_new || purpose == OpenFor::writing_marked) flags = O_WRONLY | O_CREAT | O_EXCL;
  // With O_APPEND the system finds the end and writes there in one step, so another process's
  // bytes are not overwritten.
  if (purpose == OpenFor::appending) flags = O_WRONLY | O_CREAT | O_APPEND;
  int fd = posix::open_regular_file(path, flags);
  if (fd < 0) {
    // errno is passed by value, so the stat inside open_error cannot spoil it.
    error = posix::open_error(path, errno);
    return File();
  }
  // The file exists before it is marked, so a clean-up can get in between; mark_being_written
  // notices that and fills `error` itself.
  if (purpose == OpenFor::writing_marked && !posix::mark_being_written(fd, path, error)) {
    ::close(fd);
    return File();
  }
  return File(fd);
}

std::optional<std::size_t> File::read(std::span<unsigned char> into, FileError& error) {
  for (;;) {
    ssize_t got = ::read(static_cast<int>(handle_), into.data(), into.size());
    if (got >= 0) return static_cast<std::size_t>(got);
    // EINTR comes only when no byte was read yet, so trying again loses nothing.
    if (errno == EINTR) continue;
    error = posix::file_error(errno);
    return std::nullopt;
  }
}

// A pread may give fewer bytes than asked (a signal, a network file system)
// well before the end.
std::optional<std::size_t> File::read_at(std::uint64_t offset, std::span<unsigned char> into,
                                         FileError& error) {
  std::size_t filled = 0;
  while (filled < into.size()) {
    ssize_t got = ::pread(static_cast<int>(handle_), into.data() + filled, into.size() - filled,
                          static_cast<off_t>(offset + filled));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = posix::file_error(errno);
      return std::nullopt;
    }
    // The end of the file. Asking for 100 bytes at offset 50 of a 120-byte file, the first pread
    // can give 70, the next gives 0, and 70 is returned.
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  return filled;
}

bool File::write_all(std::span<const unsigned char> bytes, FileError& error) {
  // Without this, an errno left by some earlier call would be reported when a write takes nothing
  // and sets none.
  errno = 0;
  if (posix::write_all(static_cast<int>(handle_), bytes)) return true;
  // A write that took nothing without an error is a full disk.
  error = posix::file_error(errno == 0 ? ENOSPC : errno);
  return false;
}

bool File::write_at(std::uint64_t offset, std::span<const unsigned char> bytes, FileError& error) {
  while (!bytes.empty()) {
    ssize_t put = ::pwrite(static_cast<int>(handle_), bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      error = posix::file_error(put == 0 ? ENOSPC : errno);
      return false;
    }
    // Span and offset move together: 10 bytes for offset 100 with 4 taken go on as 6 bytes for
    // offset 104.
    bytes = bytes.subspan(static_cast<std::size_t>(put));
    offset += static_cast<std::uint64_t>(put);
  }
  return true;
}

std::optional<std::uint64_t> File::size(FileError& error) const {
  struct stat info {};
  if (::fstat(static_cast<int>(handle_), &info) != 0) {
    error = posix::file_error(errno);
    return std::nullopt;
  }
  return static_cast<std::uint64_t>(info.st_size);
}

std::optional<FileIdentity> File::identity(FileError& error) const {
  struct stat info {};
  if (::fstat(static_cast<int>(handle_), &info) != 0) {
    error = posix::file_error(errno);
    return std::nullopt;
  }
  // An inode number is unique only within its device, so both are needed.
  return FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

bool File::sync(FileError& error) {
  // fdatasync writes the contents and the size needed to read them back, but may leave out details
  // such as times.
  if (::fdatasync(static_cast<int>(handle_)) == 0) return true;
  // Some file systems cannot sync; only a real failure counts.
  if (errno == EINVAL || errno == EROFS) return true;
  error = posix::file_error(errno);
  return false;
}

void File::close() {
  if (handle_ != kNoHandle) ::close(static_cast<int>(handle_));
  // Makes a second close, the destructor's included, do nothing; the descriptor number may belong
  // to another file by then.
  handle_ = kNoHandle;
}

// ---- Whole files and paths -----------------------------------------------------

bool path_exists(const std::string& path) {
  struct stat info {};
  // lstat does not follow a link, so a broken one still counts as there.
  return ::lstat(path.c_str(), &info) == 0;
}

bool same_file(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  // stat follows links, so a link and its target compare as the same file.
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

bool is_directory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool make_directory(const std::string& path, FileError& error) {
  // EEXIST also comes when a plain file has the name, so only a directory there counts as success.
  if (::mkdir(path.c_str(), 0755) == 0 || (errno == EEXIST && is_directory(path))) return true;
  error = posix::file_error(errno);
  return false;
}

bool remove_file(const std::string& path, FileError& error) {
  if (::unlink(path.c_str()) == 0) return true;
  error = posix::file_error(errno);
  return false;
}

namespace posix {

bool replace_whole(const std::string& path, std::span<const unsigned char> bytes,
                   const std::function<bool(int fd)>& finish, FileError& error) {
  // Held until the function returns, by which time the temporary file has been renamed or its
  // removal tried.
  SignalHold hold;  // no temporary file may outlive a hang-up
  // Beside the target, because rename works only within one file system. mkstemp writes the name
  // it chose over the X's in this string, which the later rename and unlink use.
  std::string temporary = path + ".XXXXXX";
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    error = posix::file_error(errno);
    return false;
  }
  // mkstemp makes the file private until it is whole; `finish` then gives it
  // its owner and permissions.
  errno = 0;
  // The order matters: `finish` runs after the last write, and fsync after both, so contents and
  // permissions are on the disk before the rename lets anyone see them.
  bool ok = posix::write_all(fd, bytes) && finish(fd) && ::fsync(fd) == 0;
  // Saved before close can change errno.
  int failure = ok ? 0 : (errno == 0 ? ENOSPC : errno);
  // close can report a write that failed late, as on a network file system. An earlier failure
  // keeps its own reason.
  if (::close(fd) != 0 && ok) {
    ok = false;
    failure = errno;
  }
  // The one step that touches `path`: until it succeeds, readers find the old file whole.
  if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
    ok = false;
    failure = errno;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    error = posix::file_error(failure);
  }
  return ok;
}

}  // namespace posix

// fchmod sets the exact mode, whereas a mode given to open would be cut down by the umask.
bool replace_file(const std::string& path, std::span<const unsigned char> bytes, FileMode mode, FileError& error) {
  // For every reader, and a program for every user to run.
  return posix::replace_whole(
      path, bytes, [mode](int fd) { return ::fchmod(fd, mode == FileMode::program ? 0755 : 0644) == 0; }, error);
}

// ---- The standard streams --------------------------------------------------------

bool standard_output_is_terminal() { return ::isatty(STDOUT_FILENO) == 1; }

void write_standard_output(std::string_view bytes) { posix::write_all(STDOUT_FILENO, bytes); }
void write_standard_error(std::string_view bytes) { posix::write_all(STDERR_FILENO, bytes); }

}  // namespace wrenlow
