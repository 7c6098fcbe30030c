#pragma once
// A gift's art file, held open from the moment its size is taken until the
// packet writer has copied it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/file_failure.h"

namespace wrenlow {

class ArtFile {
 public:
  ArtFile() = default;
  ~ArtFile() { close(); }
  ArtFile(ArtFile&& other) noexcept
      : fd_(other.fd_), size_(other.size_), failure_(std::move(other.failure_)) {
    other.fd_ = -1;
  }
  ArtFile& operator=(ArtFile&& other) noexcept;
  ArtFile(const ArtFile&) = delete;
  ArtFile& operator=(const ArtFile&) = delete;

  /// Open the art file at DOS path `dos_path` below `board_dir` read-only and
  /// take its size. Fails for a path longer than the 120 characters an art
  /// path may have, and for anything but a regular file whose size fits the
  /// packet's signed 32-bit count; failure() then says why.
  bool open(const std::string& dos_path, const std::string& board_dir);
  /// Why the last open() failed; while open, the file's names for any later
  /// failure to read it.
  const FileFailure& failure() const { return failure_; }
  bool is_open() const { return fd_ >= 0; }
  /// Size in bytes when opened.
  std::int32_t size() const { return size_; }
  int fd() const { return fd_; }
  /// Bytes from `offset` on into `into`: how many, 0 at the end; nullopt,
  /// with `reason` filled, when the file cannot be read.
  std::optional<std::size_t> read_at(std::uint64_t offset, std::span<unsigned char> into,
                                     std::string& reason) const;
  void close();

 private:
  int fd_ = -1;
  std::int32_t size_ = 0;
  FileFailure failure_;
};

}  // namespace wrenlow
