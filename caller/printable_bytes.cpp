/*
 * Rewrites bytes as visible ASCII; quoted builds on that to mark off a name with double quotes.
 */
#include "caller/printable_bytes.h"

namespace wrenlow {

std::string printable_bytes(std::string_view bytes, Backslashes backslashes) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (char c : bytes) {
    // Unsigned, so that bytes from 0x80 up meet the 0x7F test and the shift below gives an index
    // of 0 to 15: 0x9B becomes \x9B.
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte == 0x03) {
      out += "^C";
    } else if (c == '\\' && backslashes == Backslashes::doubled) {
      out += "\\\\";
    } else if (byte < 0x20 || byte >= 0x7F) {
      out += {'\\', 'x', kDigits[byte >> 4], kDigits[byte & 0x0F]};
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string quoted(std::string_view bytes) {
  std::string out = "\"";
  for (char c : printable_bytes(bytes, Backslashes::kept)) {
    if (c == '"')
      out += "\\x22";
    else
      out.push_back(c);
  }
  return out + "\"";
}

}  // namespace wrenlow
