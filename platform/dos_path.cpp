/*
 * Joins a directory and a file name, adding a backslash only where one is needed.
 */
#include "platform/dos_path.h"

namespace wrenlow {

std::string join_dos_path(std::string_view dir, std::string_view name) {
  std::string path(dir);
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path.push_back('\\');
  path.append(name);
  return path;
}

}  // namespace wrenlow
