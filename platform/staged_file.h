#pragma once
// A file written whole under a name of its own that no other program looks
// for, then given its real name in the same directory without ever replacing
// what is there: a reader that finds it by its real name finds it complete.

#include <string>
#include <string_view>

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
  StagedFile(StagedFile&& other) noexcept : file_(std::move(other.file_)), path_(std::move(other.path_)) {
    other.path_.clear();
  }
  StagedFile& operator=(StagedFile&& other) noexcept {
    if (this != &other) {
      discard();
      file_ = std::move(other.file_);
      path_ = std::move(other.path_);
      other.path_.clear();
    }
    return *this;
  }
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  /// A new, empty file in the directory `in_directory` (its path and a
  /// separator) named `prefix`, six random letters or digits and `suffix`,
  /// never one that was there; not open, with `error` filled, when none can
  /// be made.
  static StagedFile create(const std::string& in_directory, std::string_view prefix, std::string_view suffix,
                           FileError& error);

  bool is_open() const { return file_.is_open(); }
  /// Its temporary path while not published.
  const std::string& path() const { return path_; }
  /// For writing its bytes until sync_and_close().
  File& file() { return file_; }
  /// The bytes on the disk, not only with the system; then closed.
  bool sync_and_close(FileError& error);

  /// Gives the closed file the name `target`, in the same directory, only
  /// when nothing has that name yet; `name_taken` leaves it as it was, to be
  /// tried under another name.
  Publish publish_as(const std::string& target, FileError& error);

  /// Closes and removes the file unless it was published.
  void discard();

 private:
  File file_;
  std::string path_;  // empty once published or removed
};

// ---- This host's half ----------------------------------------------------------

/// Renames the closed file `from` to `to` in the same directory in one step,
/// only when nothing has the name `to`: never replacing, never leaving both.
Publish rename_without_replacing(const std::string& from, const std::string& to, FileError& error);

/// The names made and removed in `directory` on the disk, not only with the
/// system.
bool sync_directory(const std::string& directory, FileError& error);

}  // namespace wrenlow
