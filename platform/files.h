#pragma once
// Whole-file helpers over POSIX calls.

#include <cstddef>
#include <sys/types.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wrenlow {

/// Open `path` with `flags` (O_CLOEXEC added), or -1. Only a regular file
/// will do: a FIFO or device in a board file's place could block the door for
/// ever, and a directory has no bytes to read. On failure errno is what open
/// or fstat left; open_failure_reason() (platform/file_failure.h) words it,
/// a file that is there but no regular file included.
int open_regular_file(const std::string& path, int flags, mode_t mode = 0644);

/// Wait without a time limit until `fd` is ready for `events` (poll's
/// POLLIN, POLLOUT); false only when it cannot be waited for.
bool wait_until_ready(int fd, short events);

/// Write every byte to `fd`, going on after signals and short writes; false
/// when a write fails.
bool write_all(int fd, std::span<const unsigned char> bytes);
bool write_all(int fd, std::string_view bytes);

/// At most `max_bytes` from the start of the file; nullopt, with errno set,
/// when it cannot be opened or read.
std::optional<std::vector<unsigned char>> read_file_start(const std::string& path,
                                                          std::size_t max_bytes);

/// What reading a board file gave: its first bytes, or why not.
struct BoardFileRead {
  std::optional<std::vector<unsigned char>> bytes;
  /// There is no such file (nor a directory on its way to it), which is not
  /// the same as a file that is there but cannot be read.
  bool missing = false;
  std::string reason;  // why not, in words, when there are no bytes
};

/// At most `max_bytes` from the start of the regular file at `path`.
BoardFileRead read_board_file(const std::string& path, std::size_t max_bytes);

/// Something, of any kind, is at `path`.
bool path_exists(const std::string& path);

/// Put `bytes` in place as the whole of `path`, or leave `path` untouched:
/// written to a temporary file beside it, synced, then renamed over it.
bool replace_file(const std::string& path, std::span<const unsigned char> bytes);

}  // namespace wrenlow
