/*
 * Converts text between UTF-8 and the UTF-16 of the wide API, writes whole buffers to a handle and
 * puts Win32 error codes into words. Both conversions make the same two calls: one with no output
 * buffer to measure, one to fill a string of exactly that size. write_all hands back a raw code
 * through its `error` argument, in the form file_error takes, so a caller can chain the two.
 */
#include "platform/windows/win32.h"

#include <algorithm>

namespace wrenlow::win32 {

std::wstring wide(std::string_view text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  UINT code_page = CP_UTF8;
  int needed = MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
  // Strict decoding fails on malformed UTF-8. In "caf\xE9" the last byte opens a three-byte
  // sequence that never comes, so the four bytes are measured again as ANSI text.
  if (needed <= 0) {
    code_page = CP_ACP;
    needed = MultiByteToWideChar(code_page, 0, text.data(), length, nullptr, 0);
  }
  std::wstring out(static_cast<std::size_t>(needed > 0 ? needed : 0), L'\0');
  // The length is passed explicitly, so no terminator is counted or written. If both measurements
  // fail, the result is empty, as for empty input.
  if (needed > 0) MultiByteToWideChar(code_page, 0, text.data(), length, out.data(), needed);
  return out;
}

std::string narrow(std::wstring_view text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int needed = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(needed > 0 ? needed : 0), '\0');
  if (needed > 0) WideCharToMultiByte(CP_UTF8, 0, text.data(), length, out.data(), needed, nullptr, nullptr);
  return out;
}

bool write_all(HANDLE handle, std::span<const unsigned char> bytes, DWORD& error) {
  // WriteFile counts in DWORDs; a larger piece goes in several calls.
  constexpr std::size_t kMostPerCall = 1u << 30;
  while (!bytes.empty()) {
    DWORD put = 0;
    // Without the cap, the cast would turn a buffer of exactly 4 GiB into a request for 0 bytes.
    if (!WriteFile(handle, bytes.data(), static_cast<DWORD>(std::min(bytes.size(), kMostPerCall)), &put,
                   nullptr)) {
      error = GetLastError();
      return false;
    }
    // A call that succeeds but takes nothing would repeat forever; reported as a full disk, it
    // becomes no_space in file_error.
    if (put == 0) {
      error = ERROR_DISK_FULL;
      return false;
    }
    bytes = bytes.subspan(put);
  }
  return true;
}

bool write_all(HANDLE handle, std::string_view bytes, DWORD& error) {
  return write_all(handle, std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()), error);
}

FileError file_error(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_DRIVE:
      return FileError{FileErrorKind::not_found, "No such file or directory"};
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return FileError{FileErrorKind::exists, "File exists"};
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_FILE_TOO_LARGE:
      return FileError{FileErrorKind::no_space, "No space left on device"};
    case ERROR_ACCESS_DENIED:
      return FileError{FileErrorKind::other, "Permission denied"};
    case ERROR_WRITE_PROTECT:
      return FileError{FileErrorKind::other, "Read-only file system"};
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return FileError{FileErrorKind::other, "in use by another program"};
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
      return FileError{FileErrorKind::not_found, "not a valid file name"};
    default:
      break;
  }
  char* text = nullptr;
  // The system allocates this buffer, so LocalFree releases it once the text is copied. Inserts
  // are ignored because no arguments are passed to fill a %1.
  DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                    FORMAT_MESSAGE_IGNORE_INSERTS,
                                nullptr, error, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                                reinterpret_cast<char*>(&text), 0, nullptr);
  std::string reason = length > 0 && text != nullptr ? std::string(text, length) : "";
  if (text != nullptr) LocalFree(text);
  // One line, without the full stop and line end Windows adds.
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.' ||
                             reason.back() == ' '))
    reason.pop_back();
  for (char& c : reason)
    if (c == '\r' || c == '\n') c = ' ';
  if (reason.empty()) reason = "Windows error " + std::to_string(error);
  return FileError{FileErrorKind::other, reason};
}

}  // namespace wrenlow::win32
