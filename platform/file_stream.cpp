#include "platform/file_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/file_failure.h"
#include "platform/files.h"

namespace wrenlow {

StreamRead read_file_in_pieces(const std::string& path, std::size_t piece_size,
                               const std::function<bool(std::span<const unsigned char>)>& take) {
  StreamRead read;
  int fd = open_regular_file(path, O_RDONLY);
  if (fd < 0) {
    read.reason = open_failure_reason(path, errno);
    return read;
  }
  std::vector<unsigned char> piece(piece_size);
  for (;;) {
    ssize_t got = ::read(fd, piece.data(), piece.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      read.reason = system_reason(errno);
      ::close(fd);
      return read;
    }
    if (got == 0 || !take(std::span<const unsigned char>(piece.data(), static_cast<std::size_t>(got)))) break;
  }
  ::close(fd);
  read.ok = true;
  return read;
}

}  // namespace wrenlow
