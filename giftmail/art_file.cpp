#include "giftmail/art_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "platform/dos_path.h"
#include "platform/files.h"

namespace wrenlow {

ArtFile& ArtFile::operator=(ArtFile&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = other.fd_;
    size_ = other.size_;
    failure_ = std::move(other.failure_);
    other.fd_ = -1;
  }
  return *this;
}

namespace {
// An art path lives in a buffer of 120 characters and a NUL; a longer one is
// no path the board could have installed.
constexpr std::size_t kMaxArtPath = 120;
}  // namespace

bool ArtFile::open(const std::string& dos_path, const std::string& board_dir) {
  close();
  failure_ = FileFailure{"cannot open the art", dos_path, "", ""};
  if (dos_path.size() > kMaxArtPath) {
    failure_.reason = "the path is longer than 120 characters";
    return false;
  }
  HostPath path = resolve_dos_path(dos_path, board_dir);
  if (!path.ok) {
    failure_.reason = path.error;
    return false;
  }
  failure_.host_path = path.path;
  int fd = open_regular_file(path.path, O_RDONLY);
  if (fd < 0) {
    failure_.reason = open_failure_reason(path.path, errno);
    return false;
  }
  struct stat info{};
  if (::fstat(fd, &info) != 0) {
    failure_.reason = system_reason(errno);
    ::close(fd);
    return false;
  }
  if (info.st_size > std::numeric_limits<std::int32_t>::max()) {
    failure_.reason = "larger than a packet can carry";
    ::close(fd);
    return false;
  }
  fd_ = fd;
  size_ = static_cast<std::int32_t>(info.st_size);
  return true;
}

std::optional<std::size_t> ArtFile::read_at(std::uint64_t offset, std::span<unsigned char> into,
                                            std::string& reason) const {
  for (;;) {
    ssize_t got = ::pread(fd_, into.data(), into.size(), static_cast<off_t>(offset));
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno == EINTR) continue;
    reason = system_reason(errno);
    return std::nullopt;
  }
}

void ArtFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace wrenlow
