/*
 * Builds whole reads and text writes on File's single calls. One read may bring fewer bytes than
 * asked for, so the readers loop until they have enough, meet the end (a read of 0 bytes) or fail.
 */
#include "platform/files.h"

namespace wrenlow {

bool File::write_all(std::string_view bytes, FileError& error) {
  return write_all(std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()), error);
}

// An end before `into` is full counts as failure, and the bytes read by then stay in it.
bool File::read_whole(std::span<unsigned char> into, FileError& error) {
  while (!into.empty()) {
    std::optional<std::size_t> got = read(into, error);
    if (!got || *got == 0) return false;
    into = into.subspan(*got);
  }
  return true;
}

std::optional<std::vector<unsigned char>> read_file_start(const std::string& path, std::size_t max_bytes,
                                                          FileError& error) {
  File file = File::open(path, OpenFor::reading, error);
  if (!file.is_open()) return std::nullopt;
  std::vector<unsigned char> bytes(max_bytes);
  std::size_t have = 0;
  // A longer file is cut at max_bytes without an error.
  while (have < max_bytes) {
    std::optional<std::size_t> got = file.read(std::span(bytes).subspan(have), error);
    if (!got) return std::nullopt;
    if (*got == 0) break;
    have += *got;
  }
  bytes.resize(have);
  return bytes;
}

std::optional<std::vector<unsigned char>> read_whole_file(const std::string& path, FileError& error) {
  File file = File::open(path, OpenFor::reading, error);
  if (!file.is_open()) return std::nullopt;
  std::optional<std::uint64_t> size = file.size(error);
  if (!size) return std::nullopt;
  // Read to the end, whatever the size was a moment ago.
  std::vector<unsigned char> bytes(static_cast<std::size_t>(*size) + 1);
  std::size_t have = 0;
  for (;;) {
    // The spare byte lets a file of unchanged size end without growing the buffer: 10 bytes fill
    // 10 of 11, and the next read gives 0. Growing a full buffer keeps the span from being empty,
    // so 0 means the end.
    if (have == bytes.size()) bytes.resize(bytes.size() * 2);
    std::optional<std::size_t> got = file.read(std::span(bytes).subspan(have), error);
    if (!got) return std::nullopt;
    if (*got == 0) break;
    have += *got;
  }
  bytes.resize(have);
  return bytes;
}

BoardFileRead read_board_file(const std::string& path, std::size_t max_bytes) {
  BoardFileRead read;
  FileError error;
  read.bytes = read_file_start(path, max_bytes, error);
  if (!read.bytes) {
    // Lets the caller tell an absent file from one that failed otherwise.
    read.missing = error.kind == FileErrorKind::not_found;
    read.reason = error.reason;
  }
  return read;
}

bool append_to_file(const std::string& path, std::string_view bytes) {
  FileError error;
  File file = File::open(path, OpenFor::appending, error);
  return file.is_open() && file.write_all(bytes, error);
}

}  // namespace wrenlow
