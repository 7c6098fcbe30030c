#pragma once
// Which board a directory is, decided once: WWIV 5 keeps its settings in
// config.json, WWIV 4.2x in CONFIG.DAT. The door and wlboard both ask here,
// and hand the answer on as a value.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "config/host_records.h"
#include "platform/terminal.h"

namespace wrenlow {

enum class BoardVersion { wwiv4, wwiv5 };

/// The board a directory holds, and the file of its settings.
struct BoardFiles {
  BoardVersion version = BoardVersion::wwiv4;
  std::string_view settings_name;  // "config.json" or "CONFIG.DAT", as messages name it
  std::string settings_path;       // its host path
};

/// The board in `board_dir`: WWIV 5 where config.json is there (a board
/// upgraded from 4.2x may still keep its CONFIG.DAT), else WWIV 4.2x where
/// CONFIG.DAT is; nullopt where neither is.
std::optional<BoardFiles> which_board(const std::string& board_dir);

/// The board as start-up learns it: which one, and what its settings say.
struct Board {
  BoardFiles files;
  configrec settings;
  std::size_t config_dat_bytes = configrec::kSize;  // how much of the record CONFIG.DAT held
};

/// The board in `board_dir` and its settings, or nullopt once the fatal
/// message is written to `terminal`.
std::optional<Board> learn_board(Terminal& terminal, const std::string& board_dir);

}  // namespace wrenlow
