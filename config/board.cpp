/*
 * Finds out which WWIV version a directory holds and loads its settings. which_board only tests
 * whether the settings files exist; learn_board calls it, then parses config.json or decodes
 * CONFIG.DAT. By the time learn_board returns nullopt the message is already written, so its
 * caller has only to stop.
 */
#include "config/board.h"

#include <vector>

#include "config/board_file.h"
#include "config/wwiv5_json.h"
#include "platform/dos_path.h"
#include "platform/files.h"

namespace wrenlow {

namespace {

constexpr std::string_view kConfigJson = "config.json";
constexpr std::string_view kConfigDat = "CONFIG.DAT";

}  // namespace

std::optional<BoardFiles> which_board(const std::string& board_dir) {
  for (auto [version, name] : {std::pair{BoardVersion::wwiv5, kConfigJson}, std::pair{BoardVersion::wwiv4, kConfigDat}}) {
    HostPath path = resolve_dos_path(name, board_dir);
    if (path.ok && path_exists(path.path)) return BoardFiles{version, name, path.path};
  }
  return std::nullopt;
}

std::optional<Board> learn_board(Terminal& terminal, const std::string& board_dir) {
  std::optional<BoardFiles> files = which_board(board_dir);
  // A config.json that is there but cannot be used ends the search: CONFIG.DAT is not tried in its
  // place.
  if (files && files->version == BoardVersion::wwiv5) {
    std::optional<configrec> settings = read_json_file(terminal, kConfigJson, HostPath{true, files->settings_path, ""},
                                                       kConfigJson, parse_config_json);
    if (!settings) return std::nullopt;
    return Board{*files, std::move(*settings)};
  }
  FileError ignored;
  std::optional<std::vector<unsigned char>> config_dat;
  if (files) config_dat = read_file_start(files->settings_path, configrec::kSize, ignored);
  // Empty both when neither settings file was found and when CONFIG.DAT could not be read, so one
  // message covers both.
  if (!config_dat) {
    terminal.write("\nUnable to open CONFIG.DAT (WWIV 4.2x) or config.json (WWIV 5).  Run Wrenlow from your WWIV directory.\n");
    return std::nullopt;
  }
  return Board{*files, decode_configrec(*config_dat), config_dat->size()};
}

}  // namespace wrenlow
