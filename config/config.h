#pragma once
// Start-up loading of the configuration, and the first-run set-up that
// writes WRENLOW.CFG when there is none.

#include <optional>
#include <string>
#include <vector>

#include "config/board_users.h"
#include "config/served_network.h"
#include "config/wl_config.h"
#include "platform/terminal.h"

namespace wrenlow {

struct ConfigOutcome {
  bool loaded = false;  // wrenlow_config is filled: go on to the visit
  int exit_status = 0;  // otherwise end the process with this status
  wl_config wrenlow_config;
  /// The board is WWIV 5 (it keeps config.json): it hands the caller stream
  /// on untranslated, and names its own sysop log in the chain file.
  bool wwiv5 = false;
  /// The networks gifts go out on, WRENLOW.CFG's first; empty unless loaded.
  std::vector<ServedNetwork> networks{};
  /// When the start stopped on a network the board no longer has as set up,
  /// or on a WRENLOW.INI that cannot be read as one: what the sysop must be
  /// told (on standard error and in the log), one line without its end. The
  /// caller has had one line already.
  std::string sysop_report{};
  /// Where the board keeps its users, whom a gift on this board must name.
  BoardUserFiles users{};
};

/// Learn the board in `board_dir` (config.json on WWIV 5, else CONFIG.DAT,
/// either required), then load WRENLOW.CFG and WRENLOW.INI and check each
/// network they name against the board's list of networks, or run the
/// first-run set-up, which writes them (messages and questions go through
/// `terminal`).
ConfigOutcome config(Terminal& terminal, const std::string& board_dir);

}  // namespace wrenlow
