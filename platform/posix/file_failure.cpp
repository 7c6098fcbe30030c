#include "platform/file_failure.h"

#include <sys/stat.h>

#include <cstring>

namespace wrenlow {

std::string system_reason(int error) { return std::strerror(error); }

std::string open_failure_reason(const std::string& path, int error) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return "a directory, not a file";
    if (!S_ISREG(info.st_mode)) return "not a regular file";
  }
  return system_reason(error);
}

}  // namespace wrenlow
