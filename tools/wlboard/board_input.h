#pragma once
// What the board does to the caller's keys before the door reads them: Enter
// arrives as CR and Backspace as BS, whatever the terminal sends for them, and
// a UTF-8 terminal's characters as code page 437, the door's own.

#include <string>
#include <string_view>

#include "tools/wlboard/board_output.h"

namespace wrenlow::wlboard {

enum class KeySource {
  /// Our own terminal in raw mode: Enter is CR already, Backspace may be DEL.
  RawTerminal,
  /// A board's line, which may send Enter as CR LF, CR NUL (telnet) or LF
  /// (a pseudo-terminal that maps CR to LF).
  BoardLine,
};

class BoardInput {
 public:
  /// With `Utf8`, the terminal's UTF-8 characters reach the door as the
  /// code page 437 bytes a caller's DOS terminal would send; one that code
  /// page lacks is no key.
  explicit BoardInput(KeySource source, Charset charset = Charset::RawCp437) : source_(source), charset_(charset) {}

  /// The door's bytes for the next chunk of keys.
  std::string translate(std::string_view keys);

 private:
  /// Whether `byte` belongs to a UTF-8 character, which then goes to `out`
  /// once whole; a byte below 0x80 ends a character cut short and is not.
  bool take_utf8(unsigned char byte, std::string& out);

  KeySource source_;
  Charset charset_;
  char32_t code_point_ = 0;     // of the UTF-8 character under way
  int continuations_left_ = 0;  // its bytes still to come; 0 when none is
  bool after_cr_ = false;  // the last key was CR: an LF or NUL now belongs to it
};

}  // namespace wrenlow::wlboard
