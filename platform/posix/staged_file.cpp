#include "platform/staged_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "platform/posix/descriptors.h"

namespace wrenlow {

namespace {
// A clean-up holds a file it looks at for a moment only; a writer waits for
// it at most this many times a millisecond.
constexpr int kMarkTries = 500;
// A writer's file is empty and unmarked for a moment after it is made: an
// empty one made this recently may be such a file.
constexpr std::time_t kJustMadeSeconds = 60;

bool same_identity(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

void wait_a_millisecond() {
  timespec pause{0, 1'000'000};
  ::nanosleep(&pause, nullptr);
}

struct Closing {
  int fd;
  ~Closing() { ::close(fd); }
};
}  // namespace

// The mark is a whole-file flock: it belongs to the open file, and goes when
// the last descriptor of it closes, however the process ends. (A record lock
// would go with the first close of any descriptor of the file in the process.)
bool posix::mark_being_written(int fd, const std::string& path, FileError& error) {
  int tries = 0;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // A file system without locks: a clean-up cannot lock it either, and
    // leaves it alone.
    if (errno != EWOULDBLOCK) return true;
    if (++tries == kMarkTries) {
      error = FileError{FileErrorKind::exists, "held by another process as soon as it was made"};
      return false;
    }
    wait_a_millisecond();
  }
  // A clean-up may have removed the file between its making and the lock.
  struct stat held {};
  struct stat named {};
  if (::fstat(fd, &held) != 0 || ::lstat(path.c_str(), &named) != 0 || !same_identity(held, named)) {
    error = FileError{FileErrorKind::exists, "removed by a clean-up as soon as it was made"};
    return false;
  }
  return true;
}

Abandoned remove_if_abandoned(const std::string& path, std::uint64_t& bytes, FileError& error) {
  const int fd = posix::open_regular_file(path, O_RDONLY | O_NOFOLLOW);
  if (fd < 0) {
    if (errno == ENOENT) return Abandoned::gone;
    error = errno == ELOOP ? FileError{FileErrorKind::not_a_file, "a symbolic link, not a file"}
                           : posix::open_error(path, errno);
    return Abandoned::failed;
  }
  Closing closing{fd};
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return Abandoned::being_written;
    error = posix::file_error(errno);
    error.reason = "cannot tell whether it is being written: " + error.reason;
    return Abandoned::failed;
  }
  // Held now, so no writer can mark it; but the name may be another file's
  // by now (a writer published this one, a new one took its name).
  struct stat held {};
  struct stat named {};
  if (::fstat(fd, &held) != 0 || ::lstat(path.c_str(), &named) != 0 || !same_identity(held, named))
    return Abandoned::gone;
  // Its writer may have made it and not marked it yet.
  if (held.st_size == 0 && std::time(nullptr) - held.st_mtime < kJustMadeSeconds) return Abandoned::being_written;
  if (::unlink(path.c_str()) != 0) {
    error = posix::file_error(errno);
    return Abandoned::failed;
  }
  bytes = static_cast<std::uint64_t>(held.st_size);
  return Abandoned::removed;
}

Publish rename_without_replacing(File&, const std::string& from, const std::string& to, FileError& error) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return Publish::published;
  if (errno == EEXIST) return Publish::name_taken;
  // Kernels and file systems without it (NFS) still have link().
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP && errno != EOPNOTSUPP) {
    error = posix::file_error(errno);
    return Publish::failed;
  }
#endif
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return Publish::published;
  }
  if (errno == EEXIST) return Publish::name_taken;
  error = posix::file_error(errno);
  return Publish::failed;
}

bool StagedFile::withdraw(const std::string& target) {
  // The file is still open, so its inode is no other file's, even once the
  // network software has removed it. POSIX cannot unlink by descriptor: the
  // name is checked, then removed.
  struct stat info {};
  if (::lstat(target.c_str(), &info) != 0) return false;
  if (FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)} != identity_)
    return false;
  return ::unlink(target.c_str()) == 0;
}

DirectorySync DirectorySync::open(const std::string& directory, FileError& error) {
  DirectorySync names;
  // fsync wants a descriptor, and a directory opens for reading only.
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) error = posix::file_error(errno);
  else names.handle_ = fd;
  return names;
}

bool DirectorySync::sync(FileError& error) {
  // Some file systems cannot sync a directory; only a real failure counts.
  if (::fsync(static_cast<int>(handle_)) == 0 || errno == EINVAL || errno == EROFS) return true;
  error = posix::file_error(errno);
  return false;
}

void DirectorySync::close() {
  if (handle_ != kNoHandle) ::close(static_cast<int>(handle_));
  handle_ = kNoHandle;
}

}  // namespace wrenlow
