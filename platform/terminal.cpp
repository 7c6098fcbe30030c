#include "platform/terminal.h"

#include <cstring>

namespace wrenlow {

namespace {
// Large art goes out in chunks of this size, not a system call per byte.
constexpr std::size_t kFlushThreshold = 64 * 1024;
constexpr std::size_t kSlice = 16 * 1024;
// A translation may grow what it is given (colour codes into SGR
// sequences); a piece at a time, the scratch space stays small however large
// the write.
constexpr std::size_t kTranslatedPiece = 4096;
}  // namespace

void Terminal::write(std::string_view bytes) {
  if (!translation_) {
    write_line_ends(bytes);
    return;
  }
  while (!bytes.empty()) {
    std::string_view piece = bytes.substr(0, kTranslatedPiece);
    bytes.remove_prefix(piece.size());
    translated_piece_.clear();
    translation_->translate(piece, translated_piece_);
    write_line_ends(translated_piece_);
  }
}

void Terminal::write_line_ends(std::string_view bytes) {
  // The buffer holds what waits to be flushed plus one slice translated at its
  // worst (every byte an LF), so it stays small and warm in the cache however
  // large the write: art of many megabytes passes through here.
  if (pending_.size() < kFlushThreshold + 2 * kSlice) pending_.resize(kFlushThreshold + 2 * kSlice);
  while (!bytes.empty()) {
    std::string_view slice = bytes.substr(0, kSlice);
    bytes.remove_prefix(slice.size());
    char* out = pending_.data() + pending_used_;
    const char* in = slice.data();
    const char* const end = in + slice.size();
    while (in < end) {
      const void* found = std::memchr(in, '\n', static_cast<std::size_t>(end - in));
      const char* lf = found ? static_cast<const char*>(found) : end;
      std::memcpy(out, in, static_cast<std::size_t>(lf - in));
      out += lf - in;
      if (lf == end) break;
      *out++ = '\r';
      *out++ = '\n';
      in = lf + 1;
    }
    pending_used_ = static_cast<std::size_t>(out - pending_.data());
    if (pending_used_ >= kFlushThreshold) flush();
  }
}

void Terminal::flush() {
  if (pending_used_ == 0) return;
  send(std::string_view(pending_.data(), pending_used_));
  pending_used_ = 0;
}

void Terminal::finish() {
  if (translation_) write_line_ends(translation_->finish());
  flush();
}

unsigned char Terminal::getch() {
  flush();
  unsigned char byte = 0;
  for (;;) {
    if (!read_byte(byte)) throw CallerGone();
    if (byte == '\0') continue;  // telnet's padding after CR, or nothing typed
    const bool after_cr = after_cr_;
    after_cr_ = byte == '\r';
    if (byte != '\n') return byte;
    if (!after_cr) return '\r';
  }
}

}  // namespace wrenlow
