#pragma once
// What a directory holds and when its files were changed.

#include <optional>
#include <string>
#include <vector>

namespace wrenlow {

struct DirectoryListing {
  bool ok = false;
  std::vector<std::string> names;  // every entry but "." and "..", in no order
  std::string reason;              // why not, when !ok
};

DirectoryListing list_directory(const std::string& path);

/// The calendar year, in local time, in which the regular file at `path` was
/// last modified; nullopt when it is not there or no regular file.
std::optional<int> modification_year(const std::string& path);

}  // namespace wrenlow
