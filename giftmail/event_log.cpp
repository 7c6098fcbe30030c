/*
 * Finishes each event line in memory with its log's own ending, then hands it on in one call and
 * drops the result.
 */
#include "giftmail/event_log.h"

#include "platform/dos_path.h"
#include "platform/files.h"

namespace wrenlow {

void FileEventLog::append(std::string_view line) {
  HostPath path = resolve_dos_path("WRENLOW.LOG", board_dir_);
  // The path is resolved anew for each line, so a failure here loses just this one.
  if (!path.ok) return;
  std::string whole(line);
  whole.push_back('\n');
  append_to_file(path.path, whole);
}

void WwivSysopLog::append(std::string_view line) {
  std::string whole = "   ";
  whole.append(line);
  whole.append("\r\n");
  append_to_file(path_, whole);
}

void StandardErrorLog::append(std::string_view line) {
  std::string whole(line);
  whole.push_back('\n');
  write_standard_error(whole);
}

}  // namespace wrenlow
