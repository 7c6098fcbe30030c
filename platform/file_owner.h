#pragma once
// Who a board's files belong to. A file put on a board keeps the owner,
// group and permissions the board gave it, so the board's own user (who
// runs WWIV and wwivconfig) can go on changing it whoever installed it; a
// file reached by a symbolic link is changed where the link leads.
// Windows keeps these in access lists that a new file takes from its
// directory: there the owner is not told, and always given.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/files.h"

namespace wrenlow {

struct FileOwner {
  std::uint32_t user = 0;
  std::uint32_t group = 0;
  std::uint32_t mode = 0;  // the permission bits, 0644 and the like
  bool operator==(const FileOwner&) const = default;
};

/// The owner, group and permissions of what `path` names, a link followed;
/// nullopt, with `error` filled, when it cannot be told.
std::optional<FileOwner> file_owner(const std::string& path, FileError& error);

/// Whether this process may give a file `owner`'s user and group: as root,
/// or as that user in that group.
bool may_give_owner(const FileOwner& owner);

/// Gives the file or directory `path` `owner`'s user, group and mode.
bool give_owner(const std::string& path, const FileOwner& owner, FileError& error);

/// replace_file, and the new file has `owner`'s user, group and mode before
/// it takes the name. Where `path` is a symbolic link (or a chain of them),
/// the link stays and the file it leads to is the one replaced.
bool replace_file_as(const std::string& path, std::span<const unsigned char> bytes, const FileOwner& owner,
                     FileError& error);

}  // namespace wrenlow
