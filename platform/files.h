#pragma once
// Files, the same on every host: a regular file opened for one purpose, read
// and written in whole pieces, and why it failed in the system's own words.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wrenlow {

// ---- Failures ----------------------------------------------------------------

/// What went wrong, as far as anyone above the platform needs to tell apart.
enum class FileErrorKind {
  none,
  not_found,   // no such file, or no such directory on the way to it
  exists,      // a file to be made new is there already
  not_a_file,  // a directory, device or pipe where a regular file should be
  no_space,    // the disk, or the door's share of it, is full
  other,
};

struct FileError {
  FileErrorKind kind = FileErrorKind::none;
  /// The system's reason ("No such file or directory"), or why else.
  std::string reason;
};

// ---- Open files --------------------------------------------------------------

/// Which file a file is on its disk, whatever it is named: on POSIX its
/// device and inode, on Windows its volume and file index.
struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t file = 0;
  bool operator==(const FileIdentity&) const = default;
};

enum class OpenFor {
  /// An existing file, read only; other programs may read, write, rename or
  /// delete it meanwhile.
  reading,
  /// A file made by this call, never one that is there already (`exists`);
  /// other programs may read it but not write it.
  writing_new,
  /// As writing_new, and marked as being written for as long as it is open,
  /// by a mark that no killed process leaves behind: remove_if_abandoned
  /// (staged_file.h) leaves such a file alone. `exists` too when another
  /// process's clean-up took the new file before it could be marked.
  writing_marked,
  /// Made when missing; every write goes whole to the end, even when other
  /// processes append to it at the same time.
  appending,
};

/// One regular file, open for one purpose; closed when destroyed. Only a
/// regular file will do: a FIFO or device in a board file's place could
/// block the door for ever, and a directory has no bytes to read.
class File {
 public:
  File() = default;
  ~File() { close(); }
  File(File&& other) noexcept : handle_(other.handle_) { other.handle_ = kNoHandle; }
  File& operator=(File&& other) noexcept {
    if (this != &other) {
      close();
      handle_ = other.handle_;
      other.handle_ = kNoHandle;
    }
    return *this;
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  /// The file at `path` opened for `purpose`; not open, with `error` filled,
  /// when it cannot be had.
  static File open(const std::string& path, OpenFor purpose, FileError& error);

  bool is_open() const { return handle_ != kNoHandle; }
  /// Bytes from the current position into `into`: how many, 0 at the end.
  std::optional<std::size_t> read(std::span<unsigned char> into, FileError& error);
  /// Fills `into` from the current position; false at an end before it is
  /// full (`error` left alone) or at a failure.
  bool read_whole(std::span<unsigned char> into, FileError& error);
  /// Bytes from `offset` on, as many as `into` holds: fewer only where the
  /// file ends. Where the position is afterwards differs by host (Windows
  /// moves it past them), so callers of these do not rely on it.
  std::optional<std::size_t> read_at(std::uint64_t offset, std::span<unsigned char> into, FileError& error);
  /// Every byte, going on after short writes.
  bool write_all(std::span<const unsigned char> bytes, FileError& error);
  bool write_all(std::string_view bytes, FileError& error);
  /// Every byte at `offset` on.
  bool write_at(std::uint64_t offset, std::span<const unsigned char> bytes, FileError& error);
  std::optional<std::uint64_t> size(FileError& error) const;
  /// Which file this is on its disk, however it is named now or later.
  std::optional<FileIdentity> identity(FileError& error) const;
  /// The file's bytes on the disk, not just with the system.
  bool sync(FileError& error);
  void close();

 private:
  // A POSIX descriptor or a Windows HANDLE; -1 is neither's valid value.
  static constexpr std::intptr_t kNoHandle = -1;
  explicit File(std::intptr_t handle) : handle_(handle) {}
  std::intptr_t handle_ = kNoHandle;
};

// ---- Whole files and paths ---------------------------------------------------

/// Whether anything is at `path` (a file, directory or link, even a broken one).
bool path_exists(const std::string& path);

/// Whether `a` and `b` name the same file (one file under two names, or by
/// a link); false when either is not there.
bool same_file(const std::string& a, const std::string& b);

/// Whether `path` is a directory, or a link to one.
bool is_directory(const std::string& path);

/// Makes the directory `path` in a directory that is there; true when `path`
/// is a directory now, whether made here or there already.
bool make_directory(const std::string& path, FileError& error);

/// Removes the file at `path`; false, with why, when it could not be.
bool remove_file(const std::string& path, FileError& error);
inline bool remove_file(const std::string& path) {
  FileError ignored;
  return remove_file(path, ignored);
}

/// At most `max_bytes` from the start of the file; nullopt, with `error`
/// filled, when it cannot be opened or read.
std::optional<std::vector<unsigned char>> read_file_start(const std::string& path, std::size_t max_bytes,
                                                          FileError& error);

/// Every byte of the regular file at `path`; nullopt, with `error` filled,
/// when it cannot be opened or read.
std::optional<std::vector<unsigned char>> read_whole_file(const std::string& path, FileError& error);

/// What reading a board file gave: its first bytes, or why not.
struct BoardFileRead {
  std::optional<std::vector<unsigned char>> bytes;
  /// There is no such file (nor a directory on its way to it), which is not
  /// the same as a file that is there but cannot be read.
  bool missing = false;
  std::string reason;  // why not, in words, when there are no bytes
};

/// At most `max_bytes` from the start of the regular file at `path`.
BoardFileRead read_board_file(const std::string& path, std::size_t max_bytes);

enum class FileMode {
  data,     // for every user to read (0644)
  program,  // for every user to run (0755)
};

/// Put `bytes` in place as the whole of `path`, or leave `path` untouched:
/// written to a private temporary file beside it, synced, given `mode`, then
/// renamed over it, so a reader (or a running program) never meets half of
/// it. False, with why, when it could not be.
bool replace_file(const std::string& path, std::span<const unsigned char> bytes, FileMode mode, FileError& error);
inline bool replace_file(const std::string& path, std::span<const unsigned char> bytes) {
  FileError ignored;
  return replace_file(path, bytes, FileMode::data, ignored);
}

/// `bytes` added at the end of `path`, made when it is not there, in one
/// write: lines appended so by programs on several nodes never mix. False
/// when it could not be.
bool append_to_file(const std::string& path, std::string_view bytes);

// ---- The standard streams ----------------------------------------------------

/// Every byte to standard output or standard error, untranslated; failures
/// are ignored (nobody is left to tell).
void write_standard_output(std::string_view bytes);
void write_standard_error(std::string_view bytes);

/// Whether standard output is a terminal (a console on Windows), not a pipe
/// or a file.
bool standard_output_is_terminal();

}  // namespace wrenlow
