#include "platform/staged_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/posix/descriptors.h"

namespace wrenlow {

Publish rename_without_replacing(const std::string& from, const std::string& to, FileError& error) {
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

bool sync_directory(const std::string& directory, FileError& error) {
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = posix::file_error(errno);
    return false;
  }
  // Some file systems cannot sync a directory; only a real failure counts.
  bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
  if (!ok) error = posix::file_error(errno);
  ::close(fd);
  return ok;
}

}  // namespace wrenlow
