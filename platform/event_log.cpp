/*
 * Gives each line its ending, and the WWIV log its indent, before a single write call. The two
 * file logs share append_whole_line, which opens and closes the file for each line.
 */
#include "platform/event_log.h"

#include "platform/dos_path.h"
#include "platform/files.h"

namespace wrenlow {

namespace {

void append_whole_line(const std::string& path, std::string_view whole) {
  FileError error;
  File log = File::open(path, OpenFor::appending, error);
  if (!log.is_open()) return;
  // One write: a line split over two could have another door's line between.
  log.write_all(whole, error);
}

}  // namespace

void FileEventLog::append(std::string_view line) {
  // Looked up anew for each line, so a log created since the last one is found.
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

void StandardErrorLog::append(std::string_view line) {
  std::string whole(line);
  whole.push_back('\n');
  write_standard_error(whole);
}

}  // namespace wrenlow
