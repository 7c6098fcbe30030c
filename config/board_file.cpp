/*
 * Words the line saying where a file was sought, falling back on its DOS path.
 */
#include "config/board_file.h"

namespace wrenlow {

std::string looked_at(const HostPath& path, std::string_view dos_path, const std::string& reason) {
  if (!path.ok) return "Looked for it at " + std::string(dos_path) + ": " + path.error + "\n";
  return "Looked for it at " + path.path + ": " + reason + "\n";
}

}  // namespace wrenlow
