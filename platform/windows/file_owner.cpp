#include "platform/file_owner.h"

#include "platform/windows/win32.h"

namespace wrenlow {

// A new file takes its directory's access list, which is as near as Windows
// comes to a board's owner: nothing is told but whether the file is there,
// and nothing is to give.

std::optional<FileOwner> file_owner(const std::string& path, FileError& error) {
  if (GetFileAttributesW(win32::wide(path).c_str()) != INVALID_FILE_ATTRIBUTES) return FileOwner{};
  error = win32::file_error(GetLastError());
  return std::nullopt;
}

bool may_give_owner(const FileOwner&) { return true; }

bool give_owner(const std::string&, const FileOwner&, FileError&) { return true; }

bool replace_file_as(const std::string& path, std::span<const unsigned char> bytes, const FileOwner&,
                     FileError& error) {
  return replace_file(path, bytes, FileMode::data, error);
}

}  // namespace wrenlow
