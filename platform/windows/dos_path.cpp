#include "platform/dos_path.h"

#include <cctype>

#include "platform/letter_case.h"
#include "platform/windows/win32.h"

namespace wrenlow {

namespace {

/// The name `part` has on the disk inside `directory` (a path or empty),
/// which may differ from `part` in letter case; `part` itself when there is
/// none. The door names the files it makes after the board's own in case.
std::string name_on_disk(const std::string& directory, const std::string& part) {
  if (part == ".." || part.find_first_of("*?") != std::string::npos) return part;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(win32::wide(directory + part).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return part;
  FindClose(search);
  std::string name = win32::narrow(found.cFileName);
  // Only ever a change of case, never a short 8.3 name or another file.
  return same_ignoring_case(name, part) ? name : part;
}

}  // namespace

// Windows takes a board's paths as the board writes them: either separator,
// any letter case (its file systems ignore it), drive letters and shares.
// The separators are made one kind, so messages show one path form, and
// each name there is on the disk takes its letter case from there.
HostPath resolve_dos_path(std::string_view dos_path, const std::string& board_dir) {
  HostPath result;
  if (dos_path.empty()) {
    result.error = "empty path";
    return result;
  }
  // An extended path (\\?\Z:\...) or a device path (\\.\Z:\...) is handed
  // to the system as written: it parses no separators, dots or drives in them.
  if (dos_path.starts_with("\\\\?\\") || dos_path.starts_with("\\\\.\\")) {
    result.ok = true;
    result.path = std::string(dos_path);
    return result;
  }
  auto separator = [](char c) { return c == '\\' || c == '/'; };

  std::string path;
  std::string_view rest = dos_path;
  if (dos_path.size() >= 2 && dos_path[1] == ':' && std::isalpha(static_cast<unsigned char>(dos_path[0]))) {
    path = std::string(dos_path.substr(0, 2));  // "C:", then the rest from its root or its current directory
    rest.remove_prefix(2);
    if (!rest.empty() && separator(rest.front())) path.push_back('\\');
  } else if (dos_path.size() >= 2 && separator(dos_path[0]) && separator(dos_path[1])) {
    path = "\\\\";  // \\server\share
  } else if (separator(dos_path.front())) {
    path = "\\";
  } else {
    path = board_dir;
  }

  std::string part;
  auto add = [&]() {
    if (!part.empty() && part != ".") {
      if (!path.empty() && !separator(path.back()) && path.back() != ':') path.push_back('\\');
      path += name_on_disk(path, part);
    }
    part.clear();
  };
  for (char c : rest) {
    if (separator(c)) add();
    else part.push_back(c);
  }
  add();
  if (path.empty()) path = ".";
  result.ok = true;
  result.path = std::move(path);
  return result;
}

}  // namespace wrenlow
