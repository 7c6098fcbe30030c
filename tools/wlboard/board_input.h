#pragma once
// What the board does to the caller's keys before the door reads them: Enter
// arrives as CR and Backspace as BS, whatever the terminal sends for them.

#include <string>
#include <string_view>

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
  explicit BoardInput(KeySource source) : source_(source) {}

  /// The door's bytes for the next chunk of keys.
  std::string translate(std::string_view keys);

 private:
  KeySource source_;
  bool after_cr_ = false;  // the last key was CR: an LF or NUL now belongs to it
};

}  // namespace wrenlow::wlboard
