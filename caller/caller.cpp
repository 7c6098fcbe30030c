/*
 * Output goes straight to the Terminal, while input bytes pass through an EscapeSequence or a
 * LineReader made anew for each call.
 */
#include "caller/caller.h"

#include "caller/escape_sequence.h"
#include "caller/line_reader.h"
#include "platform/console.h"

namespace wrenlow {

namespace {
constexpr std::size_t kScreenWidth = 80;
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
  // Longer text must skip this, since the unsigned subtraction would wrap; 20 bytes get (80 - 20)
  // / 2 = 30 spaces.
  if (text.size() < kScreenWidth) terminal.write(std::string((kScreenWidth - text.size()) / 2, ' '));
  terminal.write("\x03" + std::to_string(color));
  terminal.write(text);
  // Split because a hex escape takes in every hex digit after it: joined, this would be the one
  // byte 0x30.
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
  EscapeSequence escape;
  // An up arrow, ESC [ A, takes three reads here, leaving no byte to answer the next prompt.
  while (escape.take(terminal.getch()) == EscapeSequence::Step::inside) {
  }
}

unsigned char get_key(Terminal& terminal) {
  EscapeSequence escape;
  for (;;) {
    const unsigned char key = terminal.getch();
    if (escape.take(key) == EscapeSequence::Step::key) return key;
  }
}

std::string wl_gets(Terminal& terminal, std::size_t maxlen) {
  LineReader line(maxlen);
  std::string echo;
  for (;;) {
    const bool ended = line.take(terminal.getch(), echo);
    terminal.write(echo);
    echo.clear();
    if (ended) return line.text();
  }
}

}  // namespace wrenlow
