#include "platform/dos_path.h"

#include <cctype>

namespace wrenlow {

// Windows takes a board's paths as the board writes them: either separator,
// any letter case (its file systems ignore it), drive letters and shares.
// Only the separators are made one kind, so messages show one path form.
HostPath resolve_dos_path(std::string_view dos_path, const std::string& board_dir) {
  HostPath result;
  if (dos_path.empty()) {
    result.error = "empty path";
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
      path += part;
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
