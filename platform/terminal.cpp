#include "platform/terminal.h"

namespace wrenlow {

namespace {
// Large art goes out in chunks of this size, not a system call per byte.
constexpr std::size_t kFlushThreshold = 64 * 1024;
constexpr unsigned char kBackspace = 8;
}  // namespace

void Terminal::write(std::string_view bytes) {
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t lf = bytes.find('\n', start);
    if (lf == std::string_view::npos) {
      pending_.append(bytes.substr(start));
      break;
    }
    pending_.append(bytes.substr(start, lf - start));
    pending_.append("\r\n");
    start = lf + 1;
  }
  if (pending_.size() >= kFlushThreshold) flush();
}

void Terminal::flush() {
  if (pending_.empty()) return;
  send(pending_);
  pending_.clear();
}

unsigned char Terminal::getch() {
  flush();
  unsigned char byte = 0;
  for (;;) {
    if (!read_byte(byte)) throw CallerGone();
    bool after_cr = swallow_lf_;
    swallow_lf_ = false;
    if (after_cr && byte == '\n') continue;
    return byte;
  }
}

std::string Terminal::read_line(std::size_t max_length) {
  flush();
  std::string line;
  bool ended = false;
  if (read_line_by_system(line, ended)) {
    if (ended) throw CallerGone();
    if (line.size() > max_length) line.resize(max_length);
    return line;
  }
  return read_line_by_echo(max_length);
}

std::string Terminal::read_line_by_echo(std::size_t max_length) {
  std::string line;
  for (;;) {
    unsigned char byte = getch();
    if (byte == '\r' || byte == '\n') {
      swallow_lf_ = byte == '\r';
      return line;
    }
    if (byte == kBackspace) {
      if (!line.empty()) {
        line.pop_back();
        write("\b \b");
      }
      continue;
    }
    if (line.size() < max_length) {
      line.push_back(static_cast<char>(byte));
      write_byte(byte);
    }
  }
}

}  // namespace wrenlow
