#include "platform/event_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_path.h"
#include "platform/files.h"

namespace wrenlow {

namespace {

void append_whole_line(const std::string& path, std::string_view whole) {
  int fd = open_regular_file(path, O_WRONLY | O_APPEND | O_CREAT, 0644);
  if (fd < 0) return;
  // One write: a line split over two could have another door's line between.
  while (::write(fd, whole.data(), whole.size()) < 0 && errno == EINTR) {
  }
  ::close(fd);
}

}  // namespace

void FileEventLog::append(std::string_view line) {
  HostPath path = resolve_dos_path("WRENLOW.LOG", board_dir_);
  if (!path.ok) return;
  std::string whole(line);
  whole.push_back('\n');
  append_whole_line(path.path, whole);
}

void WwivSysopLog::append(std::string_view line) {
  std::string whole = "   ";
  whole.append(line);
  whole.append("\r\n");
  append_whole_line(path_, whole);
}

}  // namespace wrenlow
