#pragma once
// Start-up loading of the configuration, and the first-run set-up that
// writes WRENLOW.CFG when there is none.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/board.h"
#include "config/board_users.h"
#include "config/network_kind.h"
#include "config/served_network.h"
#include "config/wl_config.h"
#include "platform/terminal.h"

namespace wrenlow {

struct ConfigOutcome {
  bool loaded = false;  // wrenlow_config is filled: go on to the visit
  int exit_status = 0;  // otherwise end the process with this status
  wl_config wrenlow_config{};
  /// Which board it is: WWIV 5 hands the caller stream on untranslated, and
  /// names its own sysop log in the chain file.
  BoardVersion board = BoardVersion::wwiv4;
  /// The networks gifts go out on, WRENLOW.CFG's first; empty unless loaded.
  std::vector<ServedNetwork> networks{};
  /// When the start stopped on a network the board no longer has as set up,
  /// or on a WRENLOW.INI that cannot be read as one: what the sysop must be
  /// told (in the logs, and on standard error with no caller on the line),
  /// one line without its end. The caller has had one line already.
  std::string sysop_report{};
  /// Where the board keeps its users, whom a gift on this board must name.
  BoardUserFiles users{};
  /// There is no WRENLOW.CFG, and the set-up was not to run: nothing was
  /// said or written.
  bool not_set_up = false;
};

/// What a caller is told when the start stops for the sysop.
inline constexpr std::string_view kCannotSendNow = "\nGifts cannot be sent now; the sysop has been told why.\n";

/// Learn the board in `board_dir` (config.json on WWIV 5, else CONFIG.DAT,
/// either required), then load WRENLOW.CFG and WRENLOW.INI and check each
/// network they name against the board's list of networks, or run the
/// first-run set-up, which writes them (messages and questions go through
/// `terminal`), unless `may_set_up` is false. `kinds` are the kinds of
/// network gifts can go out on. The outcome's `board` is set whenever the
/// board could be learnt.
ConfigOutcome config(Terminal& terminal, const std::string& board_dir, const NetworkKinds& kinds,
                     bool may_set_up = true);

/// The start ends with `exit_status` once `message` is written to `terminal`.
ConfigOutcome config_ends(Terminal& terminal, std::string_view message, int exit_status = 1);

/// The start stops before the menu: the caller gets one line, the sysop
/// `report` (in the logs, by the door).
ConfigOutcome stop_for_sysop(Terminal& terminal, std::string report);

}  // namespace wrenlow
