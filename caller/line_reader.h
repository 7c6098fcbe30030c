#pragma once
// The rules every typed line follows: the destination user, the node and the
// note alike.

#include <cstddef>
#include <string>

#include "caller/escape_sequence.h"

namespace wrenlow {

/// Keystrokes, as getch gives them, into one line of at most `max_length`
/// bytes. Only printable bytes are kept (0x20 to 0x7E and code page 437's 0x80
/// to 0xFF), each echoed as it is kept; BS and DEL take back the last one
/// ("\b \b"); bytes past the limit are dropped unechoed; a terminal's escape
/// sequence (an arrow key, a function key) is swallowed whole, as
/// EscapeSequence reads it; every other control byte is dropped. CR ends the
/// line and is neither kept nor echoed.
class LineReader {
 public:
  explicit LineReader(std::size_t max_length) : max_length_(max_length) {}

  /// Takes one keystroke, appending what the caller is to see to `echo`.
  /// True when it ended the line.
  bool take(unsigned char key, std::string& echo);

  const std::string& text() const { return text_; }

 private:
  std::size_t max_length_;
  std::string text_;
  EscapeSequence escape_;
};

}  // namespace wrenlow
