/*
 * Turns a path written the DOS way into a host path, matching names without regard to case where
 * needed. The path is split at either slash and rebuilt one component at a time from the root or
 * the board's directory; a component not found as written is looked up in the directory built so
 * far. Drive letters and empty paths are refused.
 */
#include "platform/dos_path.h"

#include <dirent.h>

#include <cctype>
#include <vector>

#include "platform/files.h"
#include "platform/letter_case.h"

namespace wrenlow {

namespace {

// The entry of `directory` that equals `name` but for case; the smallest such
// entry when there are several, so the choice never depends on readdir order.
std::string find_case_variant(const std::string& directory, const std::string& name) {
  DIR* listing = ::opendir(directory.empty() ? "/" : directory.c_str());
  if (listing == nullptr) return name;
  std::string best;
  while (const dirent* entry = ::readdir(listing)) {
    std::string_view candidate = entry->d_name;
    if (same_ignoring_case(candidate, name) && (best.empty() || candidate < best))
      best = std::string(candidate);
  }
  ::closedir(listing);
  // No match gives the name as written, so a file still to be made keeps its spelling.
  return best.empty() ? name : best;
}

std::vector<std::string> split_components(std::string_view path) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : path) {
    if (c == '\\' || c == '/') {
      if (!current.empty() && current != ".") parts.push_back(current);
      current.clear();
    } else {
      current.push_back(c);
    }
  }
  if (!current.empty() && current != ".") parts.push_back(current);
  return parts;
}

}  // namespace

HostPath resolve_dos_path(std::string_view dos_path, const std::string& board_dir) {
  HostPath result;
  if (dos_path.size() >= 2 && dos_path[1] == ':' &&
      std::isalpha(static_cast<unsigned char>(dos_path[0]))) {
    result.error = "cannot resolve the drive-letter path " + std::string(dos_path);
    return result;
  }
  if (dos_path.empty()) {
    result.error = "empty path";
    return result;
  }

  bool from_root = dos_path.front() == '\\' || dos_path.front() == '/';
  std::string path = from_root ? "" : board_dir;
  // With board_dir "/bbs", "\Data\A.TXT" starts from "" and may become "/data/a.txt", while
  // "Data\A.TXT" starts from "/bbs".
  for (const std::string& part : split_components(dos_path)) {
    std::string candidate = path + "/" + part;
    if (part != ".." && !path_exists(candidate))
      candidate = path + "/" + find_case_variant(path, part);
    path = std::move(candidate);
  }
  // A lone slash has no components and leaves the path empty.
  if (path.empty()) path = "/";
  result.ok = true;
  result.path = std::move(path);
  return result;
}

}  // namespace wrenlow
