#pragma once
// The frame of a caller's visit: welcome screen, main menu, return line.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "caller/version.h"
#include "config/board.h"
#include "giftmail/catalogue.h"
#include "giftmail/event_log.h"
#include "platform/clock.h"
#include "platform/terminal.h"

namespace wrenlow {

/// The program as each WWIVnet gift's sender line names it, "Wrenlow v1.03
/// on NET @NODE" (giftmail's program_line).
inline constexpr std::string_view kProgram = "Wrenlow v" WRENLOW_VERSION;

/// The welcome screen, ended by one keystroke that is not passed on. It names
/// the `board`'s WWIV version: 5, or 4.23.
void welcome(Terminal& terminal, BoardVersion board);

/// What the main menu's keys start. An empty action leaves the menu to redraw.
struct MenuActions {
  std::function<void(const GiftKind&)> send_gift;
  std::function<void()> preview;
  std::function<void()> help;
  std::function<void()> about;
};

/// Draws the main menu and dispatches keys until Q or q.
void main_menu(Terminal& terminal, const MenuActions& actions);

/// The last screen of a visit: back to the board named `bbs_name`.
void say_goodbye(Terminal& terminal, const std::string& bbs_name);

/// One whole run of the door in `board_dir`: the configuration (or the
/// first-run set-up), the welcome, the main menu and its actions, the return
/// line. `chain_file` is the host path of the caller's chain file, empty for
/// CHAIN.TXT in the board directory. Returns the exit status. A caller who
/// hangs up ends it at once; any exception else ends it with one line to the
/// caller and status 1. Why a start stopped for the sysop goes to
/// WRENLOW.LOG (and WWIV 5's sysop log), and to `standard_error` (the real
/// one when null) only when no caller is on the line: no `chain_file` was
/// given and the board has no CHAIN.TXT. The set-up runs only then, or for
/// the caller the chain file calls the sysop. `chain_file_pieces` is how
/// many arguments the board gave for `chain_file`, joined with spaces.
int run_visit(Terminal& terminal, const std::string& board_dir, const Clock& clock,
              const std::string& chain_file = {}, EventLog* standard_error = nullptr,
              std::size_t chain_file_pieces = 1);

}  // namespace wrenlow
