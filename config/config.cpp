#include "config/config.h"

#include "config/board_file.h"
#include "config/setup.h"
#include "config/startup_check.h"
#include "platform/dos_path.h"
#include "platform/files.h"

namespace wrenlow {

ConfigOutcome config_ends(Terminal& terminal, std::string_view message, int exit_status) {
  terminal.write(message);
  return ConfigOutcome{false, exit_status};
}

ConfigOutcome stop_for_sysop(Terminal& terminal, std::string report) {
  ConfigOutcome outcome = config_ends(terminal, kCannotSendNow);
  outcome.sysop_report = std::move(report);
  return outcome;
}

namespace {

ConfigOutcome load_or_set_up(Terminal& terminal, const std::string& board_dir, const Board& board,
                             const NetworkKinds& kinds, bool may_set_up) {
  HostPath cfg_path = resolve_dos_path("WRENLOW.CFG", board_dir);
  BoardFileRead wrenlow_cfg = read_board_file(cfg_path.path, wl_config::kSize);
  // Read as if the rest were zero, it would name no network of the board's.
  if (wrenlow_cfg.bytes && wrenlow_cfg.bytes->size() < wl_config::kSize)
    return stop_for_sysop(terminal, "WRENLOW.CFG is cut short (" + std::to_string(wrenlow_cfg.bytes->size()) +
                                        " of its " + std::to_string(wl_config::kSize) +
                                        " bytes): delete it to set up again.");
  if (wrenlow_cfg.bytes) {
    ConfigOutcome outcome{true, 0, decode_wl_config(*wrenlow_cfg.bytes)};
    const configrec& settings = board.settings;
    outcome.users = {settings.datadir, settings.userreclen, settings.inactoffset};
    return load_networks(terminal, board_dir, board, kinds, std::move(outcome));
  }
  // Only a file that is not there is a first run: one that is there but
  // cannot be read must not let a caller choose the board's network anew.
  if (!wrenlow_cfg.missing)
    return config_ends(terminal, "\nUnable to read WRENLOW.CFG.\n" + looked_at(cfg_path, "WRENLOW.CFG", wrenlow_cfg.reason));

  if (!may_set_up) {
    ConfigOutcome outcome{false, 1};
    outcome.not_set_up = true;
    return outcome;
  }
  return first_run_setup(terminal, board_dir, board, kinds);
}

}  // namespace

ConfigOutcome config(Terminal& terminal, const std::string& board_dir, const NetworkKinds& kinds, bool may_set_up) {
  std::optional<Board> board = learn_board(terminal, board_dir);
  if (!board) return ConfigOutcome{false, 1};
  ConfigOutcome outcome = load_or_set_up(terminal, board_dir, *board, kinds, may_set_up);
  // Whoever logs a stop must know the host, whose sysop log it may use.
  outcome.board = board->files.version;
  return outcome;
}

}  // namespace wrenlow
