#pragma once
// Board files name paths the DOS way: backslashes, relative to the board
// directory, any letter case. These turn such a path into one for this host.

#include <string>
#include <string_view>

namespace wrenlow {

struct HostPath {
  bool ok = false;
  std::string path;   // usable host path when ok
  std::string error;  // why not, naming the path, when !ok
};

/// Resolve `dos_path` below `board_dir`. Backslashes become slashes; each
/// component that does not exist as written is matched case-insensitively
/// against its directory's entries, and kept as written when nothing matches
/// (so a new file gets the name as written). A leading separator means the
/// host's root. Drive letters cannot be resolved here and give an error.
HostPath resolve_dos_path(std::string_view dos_path, const std::string& board_dir = ".");

/// `name` inside the directory `dir` as a sysop wrote it: a separator goes
/// between them unless `dir` already ends in one (or is empty, the board
/// directory itself).
std::string join_dos_path(std::string_view dir, std::string_view name);

/// A path's last component, and its directory with the separator after it
/// (empty for a bare name): '/' and '\\' both separate.
std::string last_path_component(std::string_view path);
std::string directory_part(std::string_view path);

}  // namespace wrenlow
