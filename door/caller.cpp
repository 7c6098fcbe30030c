/*
 * Builds the door's screens from a cleared page, centred coloured lines and blank lines, and reads
 * a caller's typed line key by key, echoing it itself.
 */
#include "door/caller.h"

#include "platform/console.h"

namespace wrenlow {

namespace {
constexpr std::size_t kScreenWidth = 80;
constexpr unsigned char kBackspace = 8;
constexpr unsigned char kEnter = 13;
}  // namespace

void screen_start(Terminal& terminal) {
  clrscr();
  terminal.write("\f");
}

void screen_header(Terminal& terminal, std::string_view title) {
  screen_start(terminal);
  center(terminal, version, 3);
  center(terminal, title, 3);
}

void center(Terminal& terminal, std::string_view text, int color) {
  // Twenty bytes of text get 30 spaces before them; at 80 or more the test keeps the unsigned
  // subtraction from wrapping.
  if (text.size() < kScreenWidth) terminal.write(std::string((kScreenWidth - text.size()) / 2, ' '));
  terminal.write("\x03" + std::to_string(color));
  terminal.write(text);
  // Split in two because a \x escape would otherwise take the 0 as another hex digit.
  terminal.write("\x03" "0");
  clreol();
  terminal.write("\n\r");
}

void nl(Terminal& terminal, int count) {
  for (int i = 0; i < count; ++i) terminal.write("\n");
}

void pause(Terminal& terminal) {
  terminal.write("\n\r");
  center(terminal, "\x03" "7[\x03" "1Please Press A Key\x03" "7]", 1);
  terminal.getch();
}

std::string wl_gets(Terminal& terminal, std::size_t maxlen) {
  std::string line;
  for (;;) {
    unsigned char byte = terminal.getch();
    if (byte == kEnter) return until_nul(std::move(line));
    if (byte == kBackspace) {
      if (!line.empty()) {
        line.pop_back();
        terminal.write("\b \b");
      }
    } else if (line.size() < maxlen) {
      // Once maxlen bytes are held, further keys are neither stored nor echoed; Enter and
      // backspace still work.
      line.push_back(static_cast<char>(byte));
      terminal.write_byte(byte);
    }
  }
}

}  // namespace wrenlow
