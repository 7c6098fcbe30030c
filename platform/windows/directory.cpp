/*
 * Lists the names in a directory and finds the year a file was last written. Failure shows in the
 * result: a reason with no names, or nullopt.
 */
#include "platform/directory.h"

#include "platform/windows/win32.h"

namespace wrenlow {

DirectoryListing list_directory(const std::string& path) {
  DirectoryListing listing;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(win32::wide(path + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    listing.reason = win32::file_error(GetLastError()).reason;
    return listing;
  }
  DWORD failure = 0;
  for (;;) {
    std::string name = win32::narrow(found.cFileName);
    if (name != "." && name != "..") listing.names.push_back(std::move(name));
    if (!FindNextFileW(search, &found)) {
      failure = GetLastError();
      break;
    }
  }
  FindClose(search);
  // Any end but the ordinary one drops the names already gathered, so the caller gets the whole
  // list or none.
  if (failure != ERROR_NO_MORE_FILES) {
    listing.names.clear();
    listing.reason = win32::file_error(failure).reason;
    return listing;
  }
  listing.ok = true;
  return listing;
}

std::optional<int> modification_year(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA info{};
  if (!GetFileAttributesExW(win32::wide(path).c_str(), GetFileExInfoStandard, &info) ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0)
    return std::nullopt;
  // The year is the local one: 23:30 UTC on 31 December already counts as next year one hour east.
  SYSTEMTIME utc{};
  SYSTEMTIME local{};
  if (!FileTimeToSystemTime(&info.ftLastWriteTime, &utc) || !SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local))
    return std::nullopt;
  return local.wYear;
}

}  // namespace wrenlow
