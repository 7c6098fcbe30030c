#pragma once
// A gift's art file, held open from the moment its size is taken until the
// packet writer has copied it; and which of its bytes are the art, the same
// for the preview and for the packet.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "giftmail/glyph_stand_ins.h"
#include "platform/file_failure.h"
#include "platform/files.h"

namespace wrenlow {

// ---- Which bytes are the art --------------------------------------------------
// ANSI editors end a file with Ctrl-Z, an optional comment block ("COMNT"
// and lines of 64 bytes) and a 128-byte SAUCE record that begins "SAUCE00"
// and holds NULs. None of that is art; nor is a Ctrl-Z that ends a file
// without a record, alone or as padding added by a transfer.

/// How many of a file's last bytes art_length() looks at: a record, the
/// longest comment block its one-byte count can give, the Ctrl-Z before them
/// and some padding after.
inline constexpr std::size_t kArtEndWindow = 20 * 1024;

/// Where the art ends in a file of `file_size` bytes whose last bytes are
/// `file_end` (at most file_size of them): before the Ctrl-Z bytes that end
/// it, and before a SAUCE record that then ends it, with the comment block
/// just before the record where its count says and the Ctrl-Z bytes before
/// those. A record not at the end, a file shorter than a record, and a count
/// whose block is not there leave the bytes in question art.
std::uint64_t art_length(std::span<const unsigned char> file_end, std::uint64_t file_size);

// ---- The file -------------------------------------------------------------------

class ArtFile {
 public:
  /// Open the art file at DOS path `dos_path` below `board_dir` read-only and
  /// find where its art ends. Fails for a path longer than the 120 characters
  /// an art path may have, for anything but a regular file, for one that
  /// cannot be read, and for art that does not fit the packet's signed 32-bit
  /// count; failure() then says why.
  bool open(const std::string& dos_path, const std::string& board_dir);
  /// Why the last open() failed; while open, the file's names for any later
  /// failure to read it.
  const FileFailure& failure() const { return failure_; }
  bool is_open() const { return file_.is_open(); }
  /// Bytes of art, as art_end() gave them when opened.
  std::int32_t size() const { return size_; }
  /// Where the art ends in the file as it is now, which may have changed
  /// since it was opened.
  std::optional<std::uint64_t> art_end(FileError& error);
  /// The art from byte `at` on as it is shown and sent: no byte from `end`
  /// on, each byte a reader acts on as its stand-in (glyph_stand_ins.h). How
  /// many bytes were put in `into`: all it holds but where the art (or the
  /// file) ends first; 0 at the end.
  std::optional<std::size_t> read(std::uint64_t at, std::uint64_t end, std::span<unsigned char> into,
                                  FileError& error);
  void close() { file_.close(); }

 private:
  File file_;
  std::int32_t size_ = 0;
  FileFailure failure_;
};

}  // namespace wrenlow
