#pragma once
// A file written whole under a name of its own that no other program looks
// for, then given its real name in the same directory without ever replacing
// what is there: a reader that finds it by its real name finds it complete.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace wrenlow {

enum class Publish {
  published,
  name_taken,  // something (a file, directory, link...) already has the name
  failed,
};

/// A new file being written; removed when destroyed unless published.
class StagedFile {
 public:
  StagedFile() = default;
  ~StagedFile() { discard(); }
  StagedFile(StagedFile&& other) noexcept
      : file_(std::move(other.file_)), path_(std::move(other.path_)), identity_(other.identity_) {
    other.path_.clear();
  }
  StagedFile& operator=(StagedFile&& other) noexcept {
    if (this != &other) {
      discard();
      file_ = std::move(other.file_);
      path_ = std::move(other.path_);
      identity_ = other.identity_;
      other.path_.clear();
    }
    return *this;
  }
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  /// A new, empty file in the directory `in_directory` (its path and a
  /// separator) named `prefix`, six random letters or digits and `suffix`,
  /// never one that was there, marked as being written while it is open
  /// (OpenFor::writing_marked); not open, with `error` filled, when none can
  /// be made.
  static StagedFile create(const std::string& in_directory, std::string_view prefix, std::string_view suffix,
                           FileError& error);

  bool is_open() const { return file_.is_open(); }
  /// Its temporary path while not published.
  const std::string& path() const { return path_; }
  /// For writing its bytes until sync().
  File& file() { return file_; }
  /// The bytes on the disk, not only with the system.
  bool sync(FileError& error) { return file_.sync(error); }

  /// Gives the synced file the name `target`, in the same directory, only
  /// when nothing has that name yet; `name_taken` leaves it as it was, to be
  /// tried under another name.
  Publish publish_as(const std::string& target, FileError& error);

  /// Takes back the name `target` it was published as, while that name is
  /// still this file; false, touching nothing, once the name is gone or
  /// another file's (a reader took this one, another writer used the name).
  /// (This host's half.)
  bool withdraw(const std::string& target);

  /// Closes and removes the file unless it was published.
  void discard();

 private:
  File file_;
  std::string path_;  // empty once published or removed
  FileIdentity identity_;
};

/// A file that a StagedFile's writer left behind, never published nor
/// removed: the writer was killed while writing it.
struct AbandonedFile {
  std::string name;         // in its directory
  bool removed = false;
  std::uint64_t bytes = 0;  // its size, when removed
  std::string reason;       // why it could not be, when not removed
  bool operator==(const AbandonedFile&) const = default;
};

/// Removes from the directory `in_directory` (its path and a separator) each
/// file named as StagedFile::create names them with `prefix` and `suffix`
/// that no StagedFile, in this process or another, has open any more; names
/// no other file, and no directory, link or device under such a name. Each
/// one found is in the list, removed or why not; a directory that cannot be
/// read has none.
std::vector<AbandonedFile> remove_abandoned_files(const std::string& in_directory, std::string_view prefix,
                                                  std::string_view suffix);

/// A directory held open from before a name is made in it until that name
/// is on the disk: a directory that cannot be synced is known before
/// anything is written there. Closed when destroyed.
class DirectorySync {
 public:
  /// `directory` opened for syncing; not open, with `error` filled, when it
  /// cannot be (missing, or one this user may write in but not read).
  static DirectorySync open(const std::string& directory, FileError& error);

  DirectorySync() = default;
  ~DirectorySync() { close(); }
  DirectorySync(DirectorySync&& other) noexcept : handle_(other.handle_) { other.handle_ = kNoHandle; }
  DirectorySync& operator=(DirectorySync&& other) noexcept {
    if (this != &other) {
      close();
      handle_ = other.handle_;
      other.handle_ = kNoHandle;
    }
    return *this;
  }
  DirectorySync(const DirectorySync&) = delete;
  DirectorySync& operator=(const DirectorySync&) = delete;

  bool is_open() const { return handle_ != kNoHandle; }
  /// The names made and removed in the directory on the disk, not only with
  /// the system. (This host's half, with open.)
  bool sync(FileError& error);

 private:
  // A POSIX descriptor or a Windows HANDLE; -1 is neither's valid value.
  static constexpr std::intptr_t kNoHandle = -1;
  void close();
  std::intptr_t handle_ = kNoHandle;
};

// ---- This host's half ----------------------------------------------------------

enum class Abandoned {
  removed,
  being_written,  // a StagedFile has it open: left as it is
  gone,           // no longer there, or no longer the file that was
  failed,
};

/// The file at `path` removed, unless a file opened OpenFor::writing_marked
/// has it open; `bytes` its size then. Never removes a file that took the
/// name meanwhile, nor anything but a regular file. (POSIX: an empty file
/// made within the last minute is left too, as its writer may not have
/// marked it yet.)
Abandoned remove_if_abandoned(const std::string& path, std::uint64_t& bytes, FileError& error);

/// Renames `file`, open at `from`, to `to` in the same directory in one
/// step, only when nothing has the name `to`: never replacing, never leaving
/// both. POSIX keeps it open, so that no new file can take its inode; Windows
/// closes it first, as a reader there may refuse a file open for writing, and
/// its file index is not given to another file.
Publish rename_without_replacing(File& file, const std::string& from, const std::string& to, FileError& error);

}  // namespace wrenlow
