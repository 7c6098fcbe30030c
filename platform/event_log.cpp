#include "platform/event_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_path.h"
#include "platform/files.h"

namespace wrenlow {

void FileEventLog::append(std::string_view line) {
  HostPath path = resolve_dos_path("WRENLOW.LOG", board_dir_);
  if (!path.ok) return;
  int fd = open_regular_file(path.path, O_WRONLY | O_APPEND | O_CREAT, 0644);
  if (fd < 0) return;
  std::string whole(line);
  whole.push_back('\n');
  // One write: a line split over two could have another door's line between.
  while (::write(fd, whole.data(), whole.size()) < 0 && errno == EINTR) {
  }
  ::close(fd);
}

}  // namespace wrenlow
