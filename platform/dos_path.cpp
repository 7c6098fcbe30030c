/*
 * Joins and splits paths as text alone, without looking at the disk.
 */
#include "platform/dos_path.h"

namespace wrenlow {

std::string join_dos_path(std::string_view dir, std::string_view name) {
  std::string path(dir);
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path.push_back('\\');
  path.append(name);
  return path;
}

std::string last_path_component(std::string_view path) {
  // Without a separator, npos + 1 wraps to 0 and the whole path is kept.
  return std::string(path.substr(path.find_last_of("/\\") + 1));
}

std::string directory_part(std::string_view path) {
  return std::string(path.substr(0, path.find_last_of("/\\") + 1));
}

}  // namespace wrenlow
