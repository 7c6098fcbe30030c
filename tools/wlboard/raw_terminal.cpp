#include "tools/wlboard/raw_terminal.h"

#include <unistd.h>

namespace wrenlow::wlboard {

RawTerminal::RawTerminal(int fd, TypedAhead typed_ahead) : fd_(fd) {
  if (!::isatty(fd_) || ::tcgetattr(fd_, &saved_) != 0) return;
  termios raw = saved_;
  raw.c_iflag &= ~static_cast<tcflag_t>(
      ICRNL      // Enter stays CR, as the door expects it
      | IXON     // Ctrl-S and Ctrl-Q are keys for the door, not flow control
      | BRKINT | INPCK | ISTRIP | INLCR | IGNCR | PARMRK);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);  // the door sends its own CR LF
  // Eight bits, no parity: CP437 keys and art pass whole, whatever the
  // board (WWIV 5 hands over CS7 with parity) left.
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_lflag &= ~static_cast<tcflag_t>(
      ECHO       // the door echoes what it wants echoed
      | ICANON   // one key at a time, no line editing of our own
      | ISIG     // Ctrl-C is a key for the door
      | IEXTEN);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  int when = typed_ahead == TypedAhead::discard ? TCSAFLUSH : TCSANOW;
  if (::tcsetattr(fd_, when, &raw) == 0) active_ = true;
}

RawTerminal::~RawTerminal() { restore(); }

void RawTerminal::restore() {
  if (!active_) return;
  ::tcsetattr(fd_, TCSADRAIN, &saved_);
  active_ = false;
}

}  // namespace wrenlow::wlboard
