#include "platform/staged_file.h"

#include "platform/windows/win32.h"

namespace wrenlow {

Publish rename_without_replacing(const std::string& from, const std::string& to, FileError& error) {
  const std::wstring target = win32::wide(to);
  // No MOVEFILE_REPLACE_EXISTING: a name that is taken stays as it is. Write
  // through: the call returns once the new name is on the disk.
  if (MoveFileExW(win32::wide(from).c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) return Publish::published;
  const DWORD failure = GetLastError();
  // A directory in the way is refused as access denied, not as a name taken.
  if (failure == ERROR_ALREADY_EXISTS || failure == ERROR_FILE_EXISTS ||
      GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES)
    return Publish::name_taken;
  error = win32::file_error(failure);
  return Publish::failed;
}

bool sync_directory(const std::string&, FileError&) {
  // Windows has no call that flushes a directory's names (FlushFileBuffers
  // takes a file, or a whole volume with administrator rights); the rename
  // above is written through instead, and NTFS journals it.
  return true;
}

}  // namespace wrenlow
