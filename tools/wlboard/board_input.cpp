#include "tools/wlboard/board_input.h"

#include "tools/wlboard/cp437.h"

namespace wrenlow::wlboard {

bool BoardInput::take_utf8(unsigned char byte, std::string& out) {
  if (byte < 0x80) {
    continuations_left_ = 0;
    return false;
  }
  after_cr_ = false;  // a key of its own, not the second half of an Enter
  if ((byte & 0xC0) == 0x80) {  // a continuation byte: alone, it is no key
    if (continuations_left_ == 0) return true;
    code_point_ = (code_point_ << 6) | (byte & 0x3Fu);
    if (--continuations_left_ == 0) {
      if (std::optional<unsigned char> cp437 = cp437_byte_for(code_point_)) out.push_back(static_cast<char>(*cp437));
    }
    return true;
  }
  // A lead byte starts a character anew; one CP437 cannot hold is read whole
  // all the same, and dropped.
  if ((byte & 0xE0) == 0xC0) {
    code_point_ = byte & 0x1Fu;
    continuations_left_ = 1;
  } else if ((byte & 0xF0) == 0xE0) {
    code_point_ = byte & 0x0Fu;
    continuations_left_ = 2;
  } else if ((byte & 0xF8) == 0xF0) {
    code_point_ = byte & 0x07u;
    continuations_left_ = 3;
  } else {
    continuations_left_ = 0;
  }
  return true;
}

std::string BoardInput::translate(std::string_view keys) {
  std::string out;
  out.reserve(keys.size());
  for (char c : keys) {
    if (charset_ == Charset::Utf8 && take_utf8(static_cast<unsigned char>(c), out)) continue;
    bool was_after_cr = after_cr_;
    after_cr_ = c == '\r';
    if (c == '\x7f') {
      out.push_back('\b');
      continue;
    }
    if (source_ == KeySource::BoardLine) {
      if ((c == '\n' || c == '\0') && was_after_cr) continue;  // second half of Enter
      if (c == '\n') {
        out.push_back('\r');
        continue;
      }
    }
    out.push_back(c);
  }
  return out;
}

}  // namespace wrenlow::wlboard
