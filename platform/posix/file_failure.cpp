/*
 * Words errno values for messages; a failed open gets the more exact reasons of posix::open_error.
 */
#include "platform/file_failure.h"

#include <cstring>

#include "platform/posix/descriptors.h"

namespace wrenlow {

std::string system_reason(int error) { return std::strerror(error); }

std::string open_failure_reason(const std::string& path, int error) {
  return posix::open_error(path, error).reason;
}

}  // namespace wrenlow
