// Loaded into the built door by the fault tests (LD_PRELOAD): fsync on a
// directory fails with EIO, as a failing disk makes it, when
// WRENLOW_FAULT_DIRECTORY_SYNC asks for it. Before failing it can act out
// what may happen to a gift between its rename and that sync:
//   eio       the sync fails, nothing else;
//   taken     the network software has taken every p*.net there;
//   replaced  it has, and another door has published its own gift under the
//             same name ("another door's gift").
// Every other fsync is the system's.

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool is_outbound_name(const char* name) {
  const std::size_t length = std::strlen(name);
  return (name[0] == 'p' || name[0] == 'P') && length >= 5 && strcasecmp(name + length - 4, ".net") == 0;
}

std::vector<std::string> outbound_names(int directory) {
  std::vector<std::string> names;
  DIR* listing = ::fdopendir(::dup(directory));
  if (!listing) return names;
  while (dirent* entry = ::readdir(listing))
    if (is_outbound_name(entry->d_name)) names.push_back(entry->d_name);
  ::closedir(listing);
  return names;
}

void act_out(int directory, const std::string& what) {
  if (what != "taken" && what != "replaced") return;
  for (const std::string& name : outbound_names(directory)) {
    ::unlinkat(directory, name.c_str(), 0);
    if (what != "replaced") continue;
    int other = ::openat(directory, name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (other < 0) continue;
    static constexpr char kOtherGift[] = "another door's gift";
    const ssize_t written = ::write(other, kOtherGift, sizeof kOtherGift - 1);
    static_cast<void>(written);  // a short one shows in the test as a changed gift
    ::close(other);
  }
}

}  // namespace

extern "C" int fsync(int fd) {
  using Fsync = int (*)(int);
  static const Fsync real_fsync = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
  const char* fault = std::getenv("WRENLOW_FAULT_DIRECTORY_SYNC");
  struct stat info {};
  if (!fault || ::fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode)) return real_fsync(fd);
  act_out(fd, fault);
  errno = EIO;
  return -1;
}
