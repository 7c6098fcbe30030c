/*
 * Turns art into the bytes a packet is expected to carry. art_as_shown swaps control bytes for
 * visible ones, art_lines_as_carried then writes out colours and line ends, and art_as_carried
 * puts a reset in front where needs_opening asks for it. That test runs on the shown text, so its
 * window counts bytes before colours and line ends grow.
 */
#include "tests/support/reader_art_model.h"

namespace wrenlow::testing {

namespace {

// WWIV's default colours 0 to 9 (DOS attributes 7, 11, 14, 5, 31, 2, 12, 9,
// 6, 3), each set from a reset.
const char* const kColourSgr[10] = {"\x1B[0;37m",    "\x1B[0;1;36m", "\x1B[0;1;33m", "\x1B[0;35m",
                                    "\x1B[0;1;37;44m", "\x1B[0;32m", "\x1B[0;1;31m", "\x1B[0;1;34m",
                                    "\x1B[0;33m",    "\x1B[0;36m"};

bool digit(char c) { return c >= '0' && c <= '9'; }

// The first byte that decides wins: within the window, `abc` then ESC needs no opening, `abc|`
// does, and so does an 80th column with no line end before it.
bool needs_opening(std::string_view art, std::size_t window) {
  if (art.empty()) return false;
  if (art[0] == '\r' || art[0] == '\n') return true;
  int column = 0;
  for (std::size_t i = 0; i < art.size(); ++i) {
    if (i >= window) return true;
    const char c = art[i];
    // A lone CR settles the scan as ESC does, because it is carried as an ESC sequence.
    const bool lone_cr = c == '\r' && (i + 1 == art.size() || art[i + 1] != '\n');
    if (c == '\x1B' || c == '\x03' || lone_cr) return false;
    if (c == '|' || c == '\x0F') return true;
    if (c == '\r' || c == '\n') {
      column = 0;
    } else if (++column == 80) {
      return true;
    }
  }
  return false;
}

}  // namespace

// Each swap is one byte for one, and 0x03 is left standing only before a digit, which the colour
// lookup in art_lines_as_carried relies on.
std::string art_as_shown(std::string_view art) {
  std::string shown;
  for (std::size_t i = 0; i < art.size(); ++i) {
    const char c = art[i];
    if (c == '\0') shown += ' ';
    else if (c == '\x01' || c == '\x02') shown += '\xE9';
    else if (c == '\x04' || (c == '\x03' && !(i + 1 < art.size() && digit(art[i + 1])))) shown += '\xFE';
    else if (c == '\x1A') shown += '>';
    else shown += c;
  }
  return shown;
}

std::string art_as_carried(std::string_view art, std::size_t window) {
  return (needs_opening(art_as_shown(art), window) ? "\x1B[0m" : "") + art_lines_as_carried(art);
}

std::string art_lines_as_carried(std::string_view art) {
  const std::string shown = art_as_shown(art);
  std::string carried;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const char c = shown[i];
    if (c == '\x03') {
      // The digit is consumed along with the 0x03: 0x03 `1` becomes ESC [0;1;36m.
      carried += kColourSgr[shown[++i] - '0'];
    } else if (c == '\n' && (i == 0 || shown[i - 1] != '\r')) {
      carried += "\r\n";
    } else if (c == '\r' && (i + 1 == shown.size() || shown[i + 1] != '\n')) {
      carried += "\x1B[255D";
    } else {
      carried += c;
    }
  }
  return carried;
}

}  // namespace wrenlow::testing
