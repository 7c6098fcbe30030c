#pragma once
// What the POSIX half shares between its files, and lends to the POSIX-only
// tools: descriptors, waiting on one, and wording errno.

#include <sys/types.h>

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace wrenlow::posix {

/// Open `path` with `flags` (O_CLOEXEC added), or -1, regular files only; on
/// failure errno is what open or fstat left.
int open_regular_file(const std::string& path, int flags, mode_t mode = 0644);

/// Write every byte to `fd`, going on after signals and short writes (and
/// waiting where `fd` is non-blocking); false when a write fails.
bool write_all(int fd, std::span<const unsigned char> bytes);
bool write_all(int fd, std::string_view bytes);

/// Wait without a time limit until `fd` is ready for `events` (poll's
/// POLLIN, POLLOUT); false only when it cannot be waited for.
bool wait_until_ready(int fd, short events);

/// Marks the new file `fd`, made at `path`, as being written until `fd` is
/// closed (OpenFor::writing_marked); false, with `error`, when a clean-up
/// holds or has removed it.
bool mark_being_written(int fd, const std::string& path, FileError& error);

/// Puts `bytes` in place as the whole of `path` or leaves it untouched:
/// written to a private temporary file beside it, handed to `finish` (false,
/// with errno set, when that fails), synced, then renamed over it.
bool replace_whole(const std::string& path, std::span<const unsigned char> bytes,
                   const std::function<bool(int fd)>& finish, FileError& error);

/// `error` (an errno value) as a FileError.
FileError file_error(int error);

/// Why opening `path` as a regular file failed, given the errno it left: a
/// file that is there but no regular file is said to be so.
FileError open_error(const std::string& path, int error);

}  // namespace wrenlow::posix
