/*
 * Finds where the art in a file ends and hands its bytes out in pieces. open() resolves the DOS
 * path, opens the file and lets art_end() read its last bytes, which art_length() judges without
 * file access of its own. read() does not consult size_: its caller passes the end, so that must
 * come from size() or art_end() first. When open() fails, the file is left closed and failure_
 * holds the reason.
 */
#include "giftmail/art_file.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/dos_path.h"

namespace wrenlow {

namespace {

// An art path lives in a buffer of 120 characters and a NUL; a longer one is
// no path the board could have installed.
constexpr std::size_t kMaxArtPath = 120;

// The SAUCE record and the comment block before it.
constexpr std::size_t kSauceSize = 128;
constexpr std::string_view kSauceId = "SAUCE00";
constexpr std::size_t kSauceCommentsOffset = 104;  // one byte: the comment block's lines
constexpr std::string_view kCommentId = "COMNT";
constexpr std::size_t kCommentLine = 64;
constexpr unsigned char kCtrlZ = 0x1A;

/// Whether `bytes` hold `id` from `at` on.
bool holds_at(std::span<const unsigned char> bytes, std::size_t at, std::string_view id) {
  if (at + id.size() > bytes.size()) return false;
  for (std::size_t i = 0; i < id.size(); ++i)
    if (bytes[at + i] != static_cast<unsigned char>(id[i])) return false;
  return true;
}

}  // namespace

std::uint64_t art_length(std::span<const unsigned char> file_end, std::uint64_t file_size) {
  if (file_end.size() > file_size) file_end = file_end.last(static_cast<std::size_t>(file_size));
  const std::uint64_t window_start = file_size - file_end.size();
  std::size_t end = file_end.size();
  auto skip_ctrl_z = [&] {
    while (end > 0 && file_end[end - 1] == kCtrlZ) --end;
  };
  auto record_ends_at = [&](std::size_t at) {
    return at >= kSauceSize && holds_at(file_end, at - kSauceSize, kSauceId);
  };

  // The record is looked for first because its own last byte may be 0x1A; skipping at once would
  // cut into it and hide it.
  if (!record_ends_at(end)) skip_ctrl_z();  // a transfer's padding after the record
  if (record_ends_at(end)) {
    const std::size_t lines = file_end[end - kSauceSize + kSauceCommentsOffset];
    end -= kSauceSize;
    // With 300 bytes of art, a Ctrl-Z, two comment lines and a record, end goes from 562 to 434,
    // then by a block of 5 + 2 * 64 = 133 to 301, and past the Ctrl-Z to 300. Testing end >= block
    // first keeps the unsigned subtraction from wrapping.
    const std::size_t block = kCommentId.size() + lines * kCommentLine;
    if (lines > 0 && end >= block && holds_at(file_end, end - block, kCommentId)) end -= block;
    skip_ctrl_z();
  }
  return window_start + end;
}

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
  file_ = File::open(path.path, OpenFor::reading, error);
  // art_end() runs only on an open file, so a failed open keeps its own reason in error.
  std::optional<std::uint64_t> end = file_.is_open() ? art_end(error) : std::nullopt;
  if (!end) {
    close();
    failure_.reason = error.reason;
    return false;
  }
  // Guards the cast below: 2147483647 bytes still fit, one more is refused.
  if (*end > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
    close();
    failure_.reason = "larger than a packet can carry";
    return false;
  }
  size_ = static_cast<std::int32_t>(*end);
  return true;
}

std::optional<std::uint64_t> ArtFile::art_end(FileError& error) {
  std::optional<std::uint64_t> size = file_.size(error);
  if (!size) return std::nullopt;
  std::vector<unsigned char> window(static_cast<std::size_t>(std::min<std::uint64_t>(*size, kArtEndWindow)));
  const std::uint64_t window_start = *size - window.size();
  std::optional<std::size_t> filled = file_.read_at(window_start, window, error);
  if (!filled) return std::nullopt;
  window.resize(*filled);  // shortened meanwhile: what was read is the end
  return art_length(window, window_start + *filled);
}

std::optional<std::size_t> ArtFile::read(std::uint64_t at, std::uint64_t end, std::span<unsigned char> into,
                                         FileError& error) {
  if (at >= end) return 0;
  // The check above keeps end - at from wrapping: at 4090 with end 4100, a 64-byte buffer is cut
  // to 10.
  if (end - at < into.size()) into = into.first(static_cast<std::size_t>(end - at));
  std::optional<std::size_t> got = file_.read_at(at, into, error);
  if (!got) return std::nullopt;
  // Whether a last 0x03 is a colour code depends on the byte after it.
  std::optional<unsigned char> next;
  // The byte looked at is not counted in got, so the next read still delivers it. At the art's end
  // next stays empty, and what follows the art has no say.
  if (*got > 0 && into[*got - 1] == 0x03 && at + *got < end) {
    unsigned char after = 0;
    std::optional<std::size_t> one = file_.read_at(at + *got, std::span<unsigned char>(&after, 1), error);
    if (!one) return std::nullopt;
    if (*one == 1) next = after;
  }
  stand_in_glyphs(into.data(), *got, next);
  return got;
}

}  // namespace wrenlow
