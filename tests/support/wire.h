#pragma once
// Expected caller-stream bytes, written the way the texts are documented:
// "^C" for the colour byte 0x03, LF sent as CR LF.

#include <string>
#include <string_view>

namespace wrenlow::testing {

/// "^C" replaced by the byte 0x03.
inline std::string caret(std::string_view text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '^' && i + 1 < text.size() && text[i + 1] == 'C') {
      bytes.push_back('\x03');
      ++i;
    } else {
      bytes.push_back(text[i]);
    }
  }
  return bytes;
}

/// What the caller receives for `text`: colour codes as bytes, each LF as CR LF.
inline std::string wire(std::string_view text) {
  std::string bytes;
  for (char c : caret(text)) {
    if (c == '\n') bytes.push_back('\r');
    bytes.push_back(c);
  }
  return bytes;
}

}  // namespace wrenlow::testing
