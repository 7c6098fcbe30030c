#include "platform/staged_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/posix/descriptors.h"

namespace wrenlow {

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
