#include "tools/wlboard/board_output.h"

#include "tools/wlboard/cp437.h"

namespace wrenlow::wlboard {

// The SGR and clear-screen sequences are ASCII, so every byte of 0x80 or more
// left after the colour pass is the door's own CP437.
std::string BoardOutput::to_charset(std::string ansi) const {
  if (charset_ == Charset::RawCp437) return ansi;
  std::string out;
  out.reserve(ansi.size() * 2);
  for (char c : ansi) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte >= 0x80)
      append_cp437_as_utf8(byte, out);
    else
      out.push_back(c);
  }
  return out;
}

std::string BoardOutput::translate(std::string_view chunk) {
  std::string ansi;
  ansi.reserve(chunk.size() * 2);
  colour_.translate(chunk, ansi);
  return to_charset(std::move(ansi));
}

std::string BoardOutput::finish() { return colour_.finish() + std::string(kSgrReset); }

}  // namespace wrenlow::wlboard
