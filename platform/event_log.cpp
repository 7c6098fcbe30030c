#include "platform/event_log.h"

#include "platform/dos_path.h"
#include "platform/files.h"

namespace wrenlow {

void FileEventLog::append(std::string_view line) {
  HostPath path = resolve_dos_path("WRENLOW.LOG", board_dir_);
  if (!path.ok) return;
  FileError error;
  File log = File::open(path.path, OpenFor::appending, error);
  if (!log.is_open()) return;
  std::string whole(line);
  whole.push_back('\n');
  // One write: a line split over two could have another door's line between.
  log.write_all(whole, error);
}

}  // namespace wrenlow
