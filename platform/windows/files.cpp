#include "platform/files.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/signal_hold.h"
#include "platform/windows/win32.h"

namespace wrenlow {

namespace {

HANDLE handle_of(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// ReadFile counts in DWORDs; a larger piece is read in several calls.
constexpr std::size_t kMostPerCall = 1u << 30;

bool is_wide_directory(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit too, so it is ruled out before
  // that bit is tested.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The error code is dropped, so callers never learn of a failed write.
void write_standard(DWORD which, std::string_view bytes) {
  DWORD ignored = 0;
  win32::write_all(GetStdHandle(which), bytes, ignored);
}

}  // namespace

// ---- File ----------------------------------------------------------------------

File File::open(const std::string& path, OpenFor purpose, FileError& error) {
  const std::wstring name = win32::wide(path);
  // Never in the board's way: its network software reads, renames and
  // deletes these files while the door has them open.
  DWORD access = GENERIC_READ;
  DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  DWORD disposition = OPEN_EXISTING;
  if (purpose == OpenFor::writing_new || purpose == OpenFor::writing_marked) {
    access = GENERIC_WRITE;
    // Nobody else writes into it; and while it is open for writing, a
    // clean-up that shares no writing cannot open it to delete it: that is
    // writing_marked's mark, which a killed process's handle takes with it.
    share = FILE_SHARE_READ | FILE_SHARE_DELETE;
    disposition = CREATE_NEW;
  } else if (purpose == OpenFor::appending) {
    access = FILE_APPEND_DATA | SYNCHRONIZE;  // each write lands whole at the end
    disposition = OPEN_ALWAYS;
  }
  HANDLE handle = CreateFileW(name.c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD failure = GetLastError();
    if (is_wide_directory(name)) error = FileError{FileErrorKind::not_a_file, "a directory, not a file"};
    else error = win32::file_error(failure);
    return File();
  }
  // A device (CON, NUL, COM1) or a pipe answers to a file's name too.
  if (GetFileType(handle) != FILE_TYPE_DISK) {
    CloseHandle(handle);
    error = FileError{FileErrorKind::not_a_file, "not a regular file"};
    return File();
  }
  return File(reinterpret_cast<std::intptr_t>(handle));
}

// Makes a single call, so the count may be less than the span holds; 0 for a non-empty span means
// the end of the file.
std::optional<std::size_t> File::read(std::span<unsigned char> into, FileError& error) {
  DWORD got = 0;
  if (!ReadFile(handle_of(handle_), into.data(), static_cast<DWORD>(std::min(into.size(), kMostPerCall)), &got,
                nullptr)) {
    error = win32::file_error(GetLastError());
    return std::nullopt;
  }
  return got;
}

// One ReadFile gives at most kMostPerCall bytes, and may give fewer (a
// network share) well before the end.
std::optional<std::size_t> File::read_at(std::uint64_t offset, std::span<unsigned char> into,
                                         FileError& error) {
  std::size_t filled = 0;
  while (filled < into.size()) {
    const std::uint64_t from = offset + filled;
    // The offset travels as two 32-bit halves: 0x100000010 gives Offset 0x10 and OffsetHigh 1. The
    // handle was not opened as overlapped, so the call still waits for its result.
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(from);
    at.OffsetHigh = static_cast<DWORD>(from >> 32);
    DWORD got = 0;
    if (!ReadFile(handle_of(handle_), into.data() + filled,
                  static_cast<DWORD>(std::min(into.size() - filled, kMostPerCall)), &got, &at)) {
      const DWORD failure = GetLastError();
      // Given an OVERLAPPED, a read starting at the end fails with this code instead of returning
      // 0 bytes. It is no error here: the shorter count tells the caller.
      if (failure == ERROR_HANDLE_EOF) break;
      error = win32::file_error(failure);
      return std::nullopt;
    }
    if (got == 0) break;
    filled += got;
  }
  return filled;
}

bool File::write_all(std::span<const unsigned char> bytes, FileError& error) {
  DWORD failure = 0;
  if (win32::write_all(handle_of(handle_), bytes, failure)) return true;
  error = win32::file_error(failure);
  return false;
}

bool File::write_at(std::uint64_t offset, std::span<const unsigned char> bytes, FileError& error) {
  while (!bytes.empty()) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD put = 0;
    if (!WriteFile(handle_of(handle_), bytes.data(), static_cast<DWORD>(std::min(bytes.size(), kMostPerCall)),
                   &put, &at)) {
      error = win32::file_error(GetLastError());
      return false;
    }
    // A write that succeeds with no bytes would keep this loop going forever, so it is reported as
    // a full disk.
    if (put == 0) {
      error = win32::file_error(ERROR_DISK_FULL);
      return false;
    }
    bytes = bytes.subspan(put);
    offset += put;
  }
  return true;
}

std::optional<std::uint64_t> File::size(FileError& error) const {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(handle_of(handle_), &size)) {
    error = win32::file_error(GetLastError());
    return std::nullopt;
  }
  return static_cast<std::uint64_t>(size.QuadPart);
}

std::optional<FileIdentity> File::identity(FileError& error) const {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(handle_of(handle_), &info)) {
    error = win32::file_error(GetLastError());
    return std::nullopt;
  }
  return FileIdentity{info.dwVolumeSerialNumber,
                      (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

// FlushFileBuffers needs write access, so this fails on a File opened for reading.
bool File::sync(FileError& error) {
  if (FlushFileBuffers(handle_of(handle_))) return true;
  error = win32::file_error(GetLastError());
  return false;
}

void File::close() {
  if (handle_ != kNoHandle) CloseHandle(handle_of(handle_));
  // Forgetting the handle makes a second close harmless; the system may have given the same value
  // to something else by then.
  handle_ = kNoHandle;
}

// ---- Whole files and paths -----------------------------------------------------

bool path_exists(const std::string& path) {
  return GetFileAttributesW(win32::wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

namespace {

/// The volume and the file's index on it, which together name one file.
std::optional<std::pair<DWORD, std::uint64_t>> file_identity(const std::string& path) {
  // Access 0 asks for attributes only, so a file others have open without sharing can still be
  // identified. The backup flag lets directories open too.
  HANDLE handle = CreateFileW(win32::wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = GetFileInformationByHandle(handle, &info) != 0;
  CloseHandle(handle);
  if (!known) return std::nullopt;
  return std::pair{info.dwVolumeSerialNumber, (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

}  // namespace

bool same_file(const std::string& a, const std::string& b) {
  std::optional<std::pair<DWORD, std::uint64_t>> first = file_identity(a);
  // Two paths that cannot be opened both give nullopt and would compare equal; the test of first
  // makes that false.
  return first && first == file_identity(b);
}

bool is_directory(const std::string& path) { return is_wide_directory(win32::wide(path)); }

bool make_directory(const std::string& path, FileError& error) {
  const std::wstring name = win32::wide(path);
  if (CreateDirectoryW(name.c_str(), nullptr)) return true;
  const DWORD failure = GetLastError();
  // A directory already there counts as made, but a file of that name is still an error.
  if (failure == ERROR_ALREADY_EXISTS && is_wide_directory(name)) return true;
  error = win32::file_error(failure);
  return false;
}

bool remove_file(const std::string& path, FileError& error) {
  if (DeleteFileW(win32::wide(path).c_str())) return true;
  error = win32::file_error(GetLastError());
  return false;
}

// Windows has no mode bits to give: any file named .exe runs.
bool replace_file(const std::string& path, std::span<const unsigned char> bytes, FileMode, FileError& error) {
  SignalHold hold;  // no temporary file may outlive a hang-up
  // Process 1234 replacing a.dat writes a.dat.1234.new, so two processes do not share a temporary
  // file. It lies beside the target, which keeps the move on one volume.
  const std::string temporary = path + "." + std::to_string(GetCurrentProcessId()) + ".new";
  File file = File::open(temporary, OpenFor::writing_new, error);
  if (!file.is_open()) return false;
  // The content is flushed before the move, so the target's name is not given to bytes still
  // waiting in the cache. Until then the old file is untouched.
  bool ok = file.write_all(bytes, error) && file.sync(error);
  file.close();
  const std::wstring from = win32::wide(temporary);
  if (ok && !MoveFileExW(from.c_str(), win32::wide(path).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    ok = false;
    error = win32::file_error(GetLastError());
  }
  // The result of this clean-up is ignored, so error still holds the failure that caused it.
  if (!ok) DeleteFileW(from.c_str());
  return ok;
}

// ---- The standard streams --------------------------------------------------------

void write_standard_output(std::string_view bytes) { write_standard(STD_OUTPUT_HANDLE, bytes); }

bool standard_output_is_terminal() {
  DWORD mode = 0;
  // GetConsoleMode works only on a console handle, so a pipe or a redirected file gives false.
  return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}
void write_standard_error(std::string_view bytes) { write_standard(STD_ERROR_HANDLE, bytes); }

}  // namespace wrenlow
