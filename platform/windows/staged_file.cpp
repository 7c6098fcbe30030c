#include "platform/staged_file.h"

#include "platform/windows/win32.h"

namespace wrenlow {

Publish rename_without_replacing(File& file, const std::string& from, const std::string& to, FileError& error) {
  const std::wstring target = win32::wide(to);
  // No MOVEFILE_REPLACE_EXISTING: a name that is taken stays as it is. Write
  // through: the call returns once the new name is on the disk. The file
  // stays open (it shares deleting, so it may be renamed) until it has its
  // name: closed, it would be a leftover that another door's start removes.
  if (MoveFileExW(win32::wide(from).c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
    file.close();
    return Publish::published;
  }
  const DWORD failure = GetLastError();
  // A directory in the way is refused as access denied, not as a name taken.
  if (failure == ERROR_ALREADY_EXISTS || failure == ERROR_FILE_EXISTS ||
      GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES)
    return Publish::name_taken;
  error = win32::file_error(failure);
  return Publish::failed;
}

bool StagedFile::withdraw(const std::string& target) {
  // Opened, checked and deleted through one handle: no other file can take
  // the name in between.
  HANDLE named = CreateFileW(win32::wide(target).c_str(), DELETE | FILE_READ_ATTRIBUTES,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                             FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (named == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  bool ours = GetFileInformationByHandle(named, &info) &&
              FileIdentity{info.dwVolumeSerialNumber,
                           (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow} == identity_;
  FILE_DISPOSITION_INFO remove{TRUE};
  ours = ours && SetFileInformationByHandle(named, FileDispositionInfo, &remove, sizeof remove);
  CloseHandle(named);
  return ours;
}

Abandoned remove_if_abandoned(const std::string& path, std::uint64_t& bytes, FileError& error) {
  // Its writer has it open for writing, sharing no writing: an open that
  // shares none either is refused while it does. Checked and deleted
  // through one handle, so no file that took the name meanwhile is touched.
  HANDLE held = CreateFileW(win32::wide(path).c_str(), DELETE | FILE_READ_ATTRIBUTES,
                            FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                            FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (held == INVALID_HANDLE_VALUE) {
    const DWORD failure = GetLastError();
    if (failure == ERROR_SHARING_VIOLATION) return Abandoned::being_written;
    if (failure == ERROR_FILE_NOT_FOUND || failure == ERROR_PATH_NOT_FOUND) return Abandoned::gone;
    error = win32::file_error(failure);
    return Abandoned::failed;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  Abandoned done = Abandoned::removed;
  if (!GetFileInformationByHandle(held, &info)) {
    error = win32::file_error(GetLastError());
    done = Abandoned::failed;
  } else if ((info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
    error = FileError{FileErrorKind::not_a_file, "not a regular file"};
    done = Abandoned::failed;
  } else {
    FILE_DISPOSITION_INFO remove{TRUE};
    if (SetFileInformationByHandle(held, FileDispositionInfo, &remove, sizeof remove)) {
      bytes = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    } else {
      error = win32::file_error(GetLastError());
      done = Abandoned::failed;
    }
  }
  CloseHandle(held);
  return done;
}

DirectorySync DirectorySync::open(const std::string& directory, FileError& error) {
  // Windows has no call that flushes a directory's names (FlushFileBuffers
  // takes a file, or a whole volume with administrator rights); the rename
  // is written through instead, and NTFS journals it. The handle asks for no
  // access: it only holds the directory, which must be there.
  DirectorySync names;
  HANDLE handle = CreateFileW(win32::wide(directory).c_str(), 0,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) error = win32::file_error(GetLastError());
  else names.handle_ = reinterpret_cast<std::intptr_t>(handle);
  return names;
}

bool DirectorySync::sync(FileError&) { return true; }

void DirectorySync::close() {
  if (handle_ != kNoHandle) CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = kNoHandle;
}

}  // namespace wrenlow
