#pragma once
// The two fixed text screens of the main menu: help and about.

#include <string_view>

#include "platform/terminal.h"

namespace wrenlow {

/// How sending a gift goes, in sixteen lines or so; returns after one
/// keystroke. `question_lines` are the steps on whom and where a gift goes,
/// whole lines with their colour codes and line ends, as the board's
/// networks word them.
void help_wl(Terminal& terminal, std::string_view question_lines);

/// What the program is; returns after one keystroke.
void about_wl(Terminal& terminal);

}  // namespace wrenlow
