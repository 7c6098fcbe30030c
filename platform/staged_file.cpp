#include "platform/staged_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

#include "platform/file_failure.h"

namespace wrenlow {

namespace {

constexpr int kNameTries = 100;

int fd_of(std::intptr_t handle) { return static_cast<int>(handle); }

// Some file systems and devices cannot sync; only a real failure counts.
bool synced(int result) { return result == 0 || errno == EINVAL || errno == EROFS; }

bool fail(std::string& reason) {
  reason = system_reason(errno);
  return false;
}

}  // namespace

StagedFile StagedFile::create(const std::string& directory, std::string_view prefix, std::string_view suffix,
                              std::string& reason) {
  static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::mt19937 random(seed());
  std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
  const std::string in = directory.empty() || directory.back() == '/' ? directory : directory + "/";
  StagedFile file;
  for (int attempt = 0; attempt < kNameTries; ++attempt) {
    std::string path = in + std::string(prefix);
    for (int i = 0; i < 6; ++i) path.push_back(kLetters[pick(random)]);
    path += suffix;
    // O_EXCL: never a file, or a link, that is there already.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      file.handle_ = fd;
      file.path_ = std::move(path);
      return file;
    }
    if (errno != EEXIST) {
      fail(reason);
      return file;
    }
  }
  reason = "no free temporary name after " + std::to_string(kNameTries) + " tries";
  return file;
}

bool StagedFile::write_all(std::span<const unsigned char> bytes, std::string& reason) {
  while (!bytes.empty()) {
    ssize_t put = ::write(fd_of(handle_), bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put == 0) errno = ENOSPC;
    if (put <= 0) return fail(reason);
    bytes = bytes.subspan(static_cast<std::size_t>(put));
  }
  return true;
}

bool StagedFile::write_all(std::string_view bytes, std::string& reason) {
  return write_all(std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()), reason);
}

bool StagedFile::write_at(std::uint64_t offset, std::span<const unsigned char> bytes, std::string& reason) {
  while (!bytes.empty()) {
    ssize_t put = ::pwrite(fd_of(handle_), bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (put < 0 && errno == EINTR) continue;
    if (put == 0) errno = ENOSPC;
    if (put <= 0) return fail(reason);
    bytes = bytes.subspan(static_cast<std::size_t>(put));
    offset += static_cast<std::uint64_t>(put);
  }
  return true;
}

bool StagedFile::sync_and_close(std::string& reason) {
  const int fd = fd_of(handle_);
  handle_ = kNoHandle;
  bool ok = synced(::fsync(fd)) || fail(reason);
  // A network file system may tell of a failed write only at the close.
  if (::close(fd) != 0 && ok && errno != EINTR) ok = fail(reason);
  return ok;
}

Publish StagedFile::publish_as(const std::string& target, std::string& reason) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
    path_.clear();
    return Publish::published;
  }
  if (errno == EEXIST) return Publish::name_taken;
  // Kernels and file systems without it (NFS) still have link().
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP && errno != EOPNOTSUPP) {
    fail(reason);
    return Publish::failed;
  }
#endif
  if (::link(path_.c_str(), target.c_str()) == 0) {
    ::unlink(path_.c_str());
    path_.clear();
    return Publish::published;
  }
  if (errno == EEXIST) return Publish::name_taken;
  fail(reason);
  return Publish::failed;
}

void StagedFile::discard() {
  if (is_open()) ::close(fd_of(handle_));
  handle_ = kNoHandle;
  if (!path_.empty()) ::unlink(path_.c_str());
  path_.clear();
}

bool sync_directory(const std::string& directory, std::string& reason) {
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return fail(reason);
  bool ok = synced(::fsync(fd)) || fail(reason);
  ::close(fd);
  return ok;
}

void remove_file(const std::string& path) { ::unlink(path.c_str()); }

}  // namespace wrenlow
