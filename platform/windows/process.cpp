#include "platform/process.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, whose types it needs.
#include <shellapi.h>

#include <cstdio>
#include <vector>

#include "platform/windows/win32.h"

namespace wrenlow {

std::string_view executable_suffix() { return ".exe"; }

void prepare_door_process() {
  // Otherwise a critical error or crash could raise a dialog and wait for an answer.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

std::vector<std::string> program_arguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide_arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!wide_arguments) return {argv, argv + argc};
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(win32::narrow(wide_arguments[i]));
  LocalFree(wide_arguments);
  return arguments;
}

std::string own_program_path() {
  // The path may be longer than MAX_PATH; the buffer grows until it fits.
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    // A truncated path returns the full buffer size, so only a smaller length is whole; 260 of 260
    // means try 520.
    if (length < path.size()) return win32::narrow(std::wstring_view(path.data(), length));
    path.resize(path.size() * 2);
  }
}

std::string program_file_name(std::string_view name) { return std::string(name) + ".exe"; }

std::string command_here(std::string_view file) { return std::string(file); }

// No Windows path holds a double quote; /d changes the drive too.
std::string command_in(std::string_view dir, std::string_view file) {
  return "cd /d \"" + std::string(dir) + "\" && " + command_here(file);
}

}  // namespace wrenlow
