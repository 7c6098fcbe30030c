#pragma once
// The door's process as the board starts it, set up once before anything
// else; and programs as this system names and starts them.

#include <string>
#include <string_view>
#include <vector>

namespace wrenlow {

/// What a program's file name ends with here: "" on POSIX, ".exe" on
/// Windows, so the door names itself as a sysop types it.
std::string_view executable_suffix();

/// POSIX: a full disk or a file-size limit shows as a failed write that can
/// be undone, not as a signal that kills the door mid-write. Windows: no
/// error box waits for a click that no caller can give, and the C library's
/// standard streams translate no line end or Ctrl-Z.
void prepare_door_process();

/// The program's command line, its own name first, each argument in UTF-8
/// as every path here is held: on POSIX `argv` as given; on Windows read
/// afresh in UTF-16, since the narrow `argv` loses every letter outside the
/// ANSI code page.
std::vector<std::string> program_arguments(int argc, char** argv);

/// The file this program was started from; empty when the system cannot say.
std::string own_program_path();

/// The file of the program `name` on this system: "wrenlow", or
/// "wrenlow.exe" on Windows.
std::string program_file_name(std::string_view name);

/// The command line that starts the program file `file` from the current
/// directory: "./wrenlow" (a POSIX shell looks only in PATH), or
/// "wrenlow.exe" on Windows, which looks in the current directory first.
std::string command_here(std::string_view file);

/// The one shell command that starts the program file `file` in the
/// directory `dir`: "cd '/bbs' && ./wrenlow" for a POSIX shell, or
/// cd /d "C:\BBS" && wrenlow.exe for Windows' command prompt.
std::string command_in(std::string_view dir, std::string_view file);

}  // namespace wrenlow
