#pragma once
// A gift's art file, held open from the moment its size is taken until the
// packet writer has copied it.

#include <cstdint>
#include <string>

#include "platform/file_failure.h"
#include "platform/files.h"

namespace wrenlow {

class ArtFile {
 public:
  /// Open the art file at DOS path `dos_path` below `board_dir` read-only and
  /// take its size. Fails for a path longer than the 120 characters an art
  /// path may have, and for anything but a regular file whose size fits the
  /// packet's signed 32-bit count; failure() then says why.
  bool open(const std::string& dos_path, const std::string& board_dir);
  /// Why the last open() failed; while open, the file's names for any later
  /// failure to read it.
  const FileFailure& failure() const { return failure_; }
  bool is_open() const { return file_.is_open(); }
  /// Size in bytes when opened.
  std::int32_t size() const { return size_; }
  File& file() { return file_; }
  void close() { file_.close(); }

 private:
  File file_;
  std::int32_t size_ = 0;
  FileFailure failure_;
};

}  // namespace wrenlow
