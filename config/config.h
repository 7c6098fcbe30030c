#pragma once
// Start-up loading of the configuration, and the first-run set-up that
// writes WRENLOW.CFG when there is none.

#include <string>

#include "config/wl_config.h"
#include "platform/terminal.h"

namespace wrenlow {

struct ConfigOutcome {
  bool loaded = false;  // wrenlow_config is filled: go on to the visit
  int exit_status = 0;  // otherwise end the process with this status
  wl_config wrenlow_config;
};

/// Require CONFIG.DAT in `board_dir`, then load WRENLOW.CFG, or run the
/// first-run set-up (messages and the one question go through `terminal`).
ConfigOutcome config(Terminal& terminal, const std::string& board_dir);

}  // namespace wrenlow
