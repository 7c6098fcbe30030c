#include "giftmail/art_file.h"

#include <limits>

#include "platform/dos_path.h"

namespace wrenlow {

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
  FileError error;
  File file = File::open(path.path, OpenFor::reading, error);
  std::optional<std::uint64_t> size = file.is_open() ? file.size(error) : std::nullopt;
  if (!size) {
    failure_.reason = error.reason;
    return false;
  }
  if (*size > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
    failure_.reason = "larger than a packet can carry";
    return false;
  }
  file_ = std::move(file);
  size_ = static_cast<std::int32_t>(*size);
  return true;
}

}  // namespace wrenlow
