#include "platform/file_owner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

#include "platform/posix/descriptors.h"

namespace wrenlow {

namespace {

/// The permission bits chmod takes (set-id and sticky bits too).
constexpr mode_t kModeBits = 07777;

/// What `path` names once every symbolic link is followed, each relative
/// target read from its link's directory; nullopt, with `error` filled, on
/// a link that cannot be read or a loop of links.
std::optional<std::string> link_destination(const std::string& path, FileError& error) {
  std::string at = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return at;  // a new file takes the name
    std::vector<char> target(PATH_MAX + 1);
    const ssize_t length = ::readlink(at.c_str(), target.data(), target.size());
    if (length < 0 || static_cast<std::size_t>(length) >= target.size()) {
      error = posix::file_error(length < 0 ? errno : ENAMETOOLONG);
      return std::nullopt;
    }
    const std::string leads_to(target.data(), static_cast<std::size_t>(length));
    const std::size_t slash = at.rfind('/');
    at = leads_to.starts_with('/') || slash == std::string::npos ? leads_to : at.substr(0, slash + 1) + leads_to;
  }
  error = posix::file_error(ELOOP);
  return std::nullopt;
}

/// Gives the open file `fd` `owner`, changing only what differs: a user who
/// owns a file may keep it so, though not give it away.
bool give_open_file(int fd, const FileOwner& owner) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return false;
  if ((info.st_uid != owner.user || info.st_gid != owner.group) && ::fchown(fd, owner.user, owner.group) != 0)
    return false;
  // After the owner, which may clear the set-id bits.
  return ::fchmod(fd, static_cast<mode_t>(owner.mode) & kModeBits) == 0;
}

}  // namespace

std::optional<FileOwner> file_owner(const std::string& path, FileError& error) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    error = posix::file_error(errno);
    return std::nullopt;
  }
  return FileOwner{info.st_uid, info.st_gid, static_cast<std::uint32_t>(info.st_mode & kModeBits)};
}

bool may_give_owner(const FileOwner& owner) {
  const uid_t user = ::geteuid();
  if (user == 0) return true;
  if (owner.user != user) return false;
  if (owner.group == ::getegid()) return true;
  const int listed = ::getgroups(0, nullptr);
  if (listed <= 0) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(listed));
  const int count = ::getgroups(listed, groups.data());
  for (int i = 0; i < count; ++i)
    if (groups[static_cast<std::size_t>(i)] == owner.group) return true;
  return false;
}

bool give_owner(const std::string& path, const FileOwner& owner, FileError& error) {
  // Through a descriptor, as a replaced file is given its owner: the same
  // checks, and a directory opens for it as well as a file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  const bool ok = fd >= 0 && give_open_file(fd, owner);
  if (!ok) error = posix::file_error(errno);
  if (fd >= 0) ::close(fd);
  return ok;
}

bool replace_file_as(const std::string& path, std::span<const unsigned char> bytes, const FileOwner& owner,
                     FileError& error) {
  std::optional<std::string> destination = link_destination(path, error);
  if (!destination) return false;
  return posix::replace_whole(*destination, bytes, [&owner](int fd) { return give_open_file(fd, owner); }, error);
}

}  // namespace wrenlow
