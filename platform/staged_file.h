#pragma once
// A file written whole under a name of its own that no other program looks
// for, then given its real name in the same directory without ever replacing
// what is there: a reader that finds it by its real name finds it complete.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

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
  StagedFile(StagedFile&& other) noexcept { take(other); }
  StagedFile& operator=(StagedFile&& other) noexcept {
    if (this != &other) {
      discard();
      take(other);
    }
    return *this;
  }
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  /// A new, empty file in `directory` named `prefix`, six random letters or
  /// digits and `suffix`, never one that was there; not open, with `reason`
  /// filled, when none can be made.
  static StagedFile create(const std::string& directory, std::string_view prefix, std::string_view suffix,
                           std::string& reason);

  bool is_open() const { return handle_ != kNoHandle; }
  /// Its temporary path while not published.
  const std::string& path() const { return path_; }

  /// Every byte at the end of what is written so far.
  bool write_all(std::span<const unsigned char> bytes, std::string& reason);
  bool write_all(std::string_view bytes, std::string& reason);
  /// Bytes over those already written at `offset`.
  bool write_at(std::uint64_t offset, std::span<const unsigned char> bytes, std::string& reason);
  /// The bytes on the disk, not only with the system; then closed. Nothing
  /// more can be written.
  bool sync_and_close(std::string& reason);

  /// Gives the closed file the name `target`, in the same directory, only
  /// when nothing has that name yet; `name_taken` leaves it as it was, to be
  /// tried under another name.
  Publish publish_as(const std::string& target, std::string& reason);

  /// Closes and removes the file unless it was published.
  void discard();

 private:
  // A POSIX descriptor or a Windows HANDLE; -1 is neither's valid value.
  static constexpr std::intptr_t kNoHandle = -1;
  void take(StagedFile& other) {
    handle_ = other.handle_;
    path_ = std::move(other.path_);
    other.handle_ = kNoHandle;
    other.path_.clear();
  }
  std::intptr_t handle_ = kNoHandle;
  std::string path_;  // empty once published or removed
};

/// The names made and removed in `directory` on the disk, not only with the
/// system.
bool sync_directory(const std::string& directory, std::string& reason);

/// Removes the file at `path` (a published one the caller must not count on).
void remove_file(const std::string& path);

}  // namespace wrenlow
