/*
 * Lists the names in a directory and tells the year a regular file was last modified. A listing
 * counts as ok only once readdir has reached the end without an error; a failure partway leaves a
 * reason and no names.
 */
#include "platform/directory.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <memory>

#include "platform/posix/descriptors.h"

namespace wrenlow {

namespace {
struct CloseDirectory {
  void operator()(DIR* dir) const { ::closedir(dir); }
};
}  // namespace

DirectoryListing list_directory(const std::string& path) {
  DirectoryListing listing;
  // Closed however the listing ends, an exception from a name's copy too.
  std::unique_ptr<DIR, CloseDirectory> dir(::opendir(path.c_str()));
  if (!dir) {
    listing.reason = posix::file_error(errno).reason;
    return listing;
  }
  for (;;) {
    // readdir returns null both at the end and on a failure, and touches errno only on a failure,
    // so clearing it first tells the two apart.
    errno = 0;
    dirent* entry = ::readdir(dir.get());
    if (!entry) break;
    std::string name = entry->d_name;
    if (name != "." && name != "..") listing.names.push_back(std::move(name));
  }
  // Taken before the reset, since closedir may change errno.
  const int error = errno;
  dir.reset();
  if (error != 0) {
    listing.names.clear();
    listing.reason = posix::file_error(error).reason;
    return listing;
  }
  listing.ok = true;
  return listing;
}

std::optional<int> modification_year(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  std::tm parts{};
  std::time_t modified = info.st_mtime;
  if (!::localtime_r(&modified, &parts)) return std::nullopt;
  // tm_year counts from 1900: 124 gives 2024, by the local time zone.
  return parts.tm_year + 1900;
}

}  // namespace wrenlow
