/*
 * Reads a file through one reused buffer and hands each filled part to a callback.
 */
#include "platform/file_stream.h"

#include <vector>

#include "platform/files.h"

namespace wrenlow {

StreamRead read_file_in_pieces(const std::string& path, std::size_t piece_size,
                               const std::function<bool(std::span<const unsigned char>)>& take) {
  StreamRead read;
  FileError error;
  File file = File::open(path, OpenFor::reading, error);
  if (!file.is_open()) {
    read.reason = error.reason;
    return read;
  }
  std::vector<unsigned char> piece(piece_size);
  for (;;) {
    std::optional<std::size_t> got = file.read(piece, error);
    if (!got) {
      read.reason = error.reason;
      return read;
    }
    // The file's end and a false from take both leave ok true; an empty file never calls take. The
    // next read overwrites the bytes take was given.
    if (*got == 0 || !take(std::span<const unsigned char>(piece.data(), *got))) break;
  }
  read.ok = true;
  return read;
}

}  // namespace wrenlow
