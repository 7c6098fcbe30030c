#pragma once
// A file read from its start a piece at a time, never held whole.

#include <cstddef>
#include <functional>
#include <span>
#include <string>

namespace wrenlow {

struct StreamRead {
  bool ok = false;
  std::string reason;  // why not, when !ok
};

/// Hands the regular file at `path` to `take` in pieces of at most
/// `piece_size` bytes, in order, until its end or until `take` returns false
/// (still ok). Fails when it is no regular file or cannot be opened or read.
StreamRead read_file_in_pieces(const std::string& path, std::size_t piece_size,
                               const std::function<bool(std::span<const unsigned char>)>& take);

}  // namespace wrenlow
