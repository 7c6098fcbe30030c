#pragma once
// The first-run set-up: the board's networks offered one by one, the first
// taken written to WRENLOW.CFG, any further ones (or the kind's own settings
// WRENLOW.CFG has no room for) to WRENLOW.INI.

#include <string>

#include "config/board.h"
#include "config/config.h"
#include "config/network_kind.h"
#include "platform/terminal.h"

namespace wrenlow {

/// Offers the networks of the board's list of the `kinds`, asks through
/// `terminal` and writes the door's files; the outcome ends the start.
ConfigOutcome first_run_setup(Terminal& terminal, const std::string& board_dir, const Board& board,
                              const NetworkKinds& kinds);

}  // namespace wrenlow
