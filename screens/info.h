#pragma once
// The two fixed text screens of the main menu: help and about.

#include "platform/terminal.h"

namespace wrenlow {

/// How sending a gift goes, in sixteen lines; returns after one keystroke.
void help_wl(Terminal& terminal);

/// What the program is; returns after one keystroke.
void about_wl(Terminal& terminal);

}  // namespace wrenlow
