#pragma once
// Start-up loading of the configuration, and the first-run set-up that
// writes WRENLOW.CFG when there is none.

#include <optional>
#include <string>

#include "config/ftn_network.h"
#include "config/wl_config.h"
#include "platform/terminal.h"

namespace wrenlow {

struct ConfigOutcome {
  bool loaded = false;  // wrenlow_config is filled: go on to the visit
  int exit_status = 0;  // otherwise end the process with this status
  wl_config wrenlow_config;
  /// The board hands the caller stream on untranslated (WWIV 5): colour codes
  /// and form feeds must go out as ANSI.
  bool caller_stream_ansi = false;
  /// The board is a WWIV 5 board (config.json), not a WWIV 4.2x one.
  bool wwiv5 = false;
  /// The network's FTN settings when it is an FTN network; none on WWIVnet.
  std::optional<FtnNetwork> ftn{};
};

/// Learn the board in `board_dir` (config.json on WWIV 5, else CONFIG.DAT,
/// either required), then load WRENLOW.CFG, or run the first-run set-up
/// (messages and the one question go through `terminal`).
ConfigOutcome config(Terminal& terminal, const std::string& board_dir);

}  // namespace wrenlow
