#pragma once
// The routines every screen writes and reads through.

#include <cstddef>
#include <string>
#include <string_view>

#include "caller/version.h"
#include "platform/terminal.h"

namespace wrenlow {

/// Every screen begins so: the local screen cleared, a form feed to the caller.
void screen_start(Terminal& terminal);

/// The head of every menu and text screen: screen start, the banner, and the
/// screen's title, each centred in colour 3.
void screen_header(Terminal& terminal, std::string_view title);

/// `text` in colour `color` on a line of its own, centred for 80 columns by
/// its byte length (colour codes count).
void center(Terminal& terminal, std::string_view text, int color);

/// `count` line feeds; nothing for zero or less.
void nl(Terminal& terminal, int count);

/// The centred key prompt, then one keystroke, which is discarded: a byte, or
/// a whole escape sequence (an arrow key, a function key). A lone ESC is no
/// keystroke; the key after it is the one that continues.
void pause(Terminal& terminal);

/// One key at a single-key prompt (a menu, a yes/no question): the next byte
/// that is no part of an escape sequence. A whole sequence is skipped as if
/// never typed, and so is a lone ESC. Throws CallerGone.
unsigned char get_key(Terminal& terminal);

/// One typed line of at most `maxlen` bytes, read and echoed by the door
/// itself under the rules of LineReader; any form of Enter ends it.
/// Throws CallerGone.
std::string wl_gets(Terminal& terminal, std::size_t maxlen);

/// The answer to a yes/no question: Y or y is yes, every other byte no.
inline bool is_yes(unsigned char key) { return key == 'Y' || key == 'y'; }

}  // namespace wrenlow
