#pragma once
// At every start after the set-up: the networks WRENLOW.CFG and WRENLOW.INI
// record, each looked up in the board's list as it is now, become the
// networks a visit sends gifts on; any that differs stops the start.

#include <string>

#include "config/board.h"
#include "config/config.h"
#include "config/network_kind.h"
#include "platform/terminal.h"

namespace wrenlow {

/// `outcome` (loaded, with WRENLOW.CFG) with the networks gifts go out on,
/// each checked against the board's list; or the start stopped, and why.
ConfigOutcome load_networks(Terminal& terminal, const std::string& board_dir, const Board& board,
                            const NetworkKinds& kinds, ConfigOutcome outcome);

}  // namespace wrenlow
