// Loaded into the built door by the fault tests (LD_PRELOAD): with
// WRENLOW_FAULT_SHORT_READS=N, every pread of a regular file is first
// interrupted (EINTR) and then, tried again, gives at most N bytes, as a
// signal or a network file system may make it. Each read cut short is
// counted by a byte appended to the file WRENLOW_FAULT_SHORT_READS_SEEN
// names, so a test knows the fault reached the door. Every other pread is the
// system's.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

bool interrupt_next = true;

void note_cut_short() {
  const char* seen = std::getenv("WRENLOW_FAULT_SHORT_READS_SEEN");
  if (!seen) return;
  int fd = ::open(seen, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const ssize_t written = ::write(fd, "s", 1);
  static_cast<void>(written);  // a mark lost shows in the test as too few
  ::close(fd);
}

template <typename Offset>
ssize_t faulty_pread(ssize_t (*real)(int, void*, size_t, Offset), int fd, void* into, size_t count,
                     Offset offset) {
  const char* most_text = std::getenv("WRENLOW_FAULT_SHORT_READS");
  struct stat info {};
  if (!most_text || count == 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    return real(fd, into, count, offset);
  if (interrupt_next) {
    interrupt_next = false;
    errno = EINTR;
    return -1;
  }
  interrupt_next = true;
  const size_t most = std::strtoul(most_text, nullptr, 10);
  if (most == 0 || count <= most) return real(fd, into, count, offset);
  const ssize_t got = real(fd, into, most, offset);
  if (got > 0) note_cut_short();
  return got;
}

}  // namespace

extern "C" ssize_t pread(int fd, void* into, size_t count, off_t offset) {
  using Pread = ssize_t (*)(int, void*, size_t, off_t);
  static const Pread real = reinterpret_cast<Pread>(::dlsym(RTLD_NEXT, "pread"));
  return faulty_pread(real, fd, into, count, offset);
}

extern "C" ssize_t pread64(int fd, void* into, size_t count, off64_t offset) {
  using Pread64 = ssize_t (*)(int, void*, size_t, off64_t);
  static const Pread64 real = reinterpret_cast<Pread64>(::dlsym(RTLD_NEXT, "pread64"));
  return faulty_pread(real, fd, into, count, offset);
}
