#include "tools/wlboard/board_input.h"

namespace wrenlow::wlboard {

std::string BoardInput::translate(std::string_view keys) {
  std::string out;
  out.reserve(keys.size());
  for (char c : keys) {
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
