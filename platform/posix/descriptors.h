#pragma once
// What the POSIX half shares between its files: waiting on a descriptor and
// wording errno.

#include <string>

#include "platform/files.h"

namespace wrenlow::posix {

/// Wait without a time limit until `fd` is ready for `events` (poll's
/// POLLIN, POLLOUT); false only when it cannot be waited for.
bool wait_until_ready(int fd, short events);

/// `error` (an errno value) as a FileError.
FileError file_error(int error);

/// Why opening `path` as a regular file failed, given the errno it left: a
/// file that is there but no regular file is said to be so.
FileError open_error(const std::string& path, int error);

}  // namespace wrenlow::posix
