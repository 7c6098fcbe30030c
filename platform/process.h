#pragma once
// The door's process as the board starts it, set up once before anything else.

#include <string_view>

namespace wrenlow {

/// What a program's file name ends with here: "" on POSIX, ".exe" on
/// Windows, so the door names itself as a sysop types it.
std::string_view executable_suffix();

/// POSIX: a full disk or a file-size limit shows as a failed write that can
/// be undone, not as a signal that kills the door mid-write. Windows: no
/// error box waits for a click that no caller can give, and the C library's
/// standard streams translate no line end or Ctrl-Z.
void prepare_door_process();

}  // namespace wrenlow
