#include "config/config.h"

#include <cstdio>
#include <functional>
#include <memory>

#include "config/host_records.h"
#include "config/wwiv5_json.h"
#include "caller/caller.h"
#include "platform/dos_path.h"
#include "platform/file_failure.h"
#include "platform/files.h"
#include "platform/printable_bytes.h"

namespace wrenlow {

namespace {

// More than any board's JSON holds; a file larger than this is no settings file.
constexpr std::size_t kJsonReadLimit = 4 * 1024 * 1024;

ConfigOutcome fail(Terminal& terminal, std::string_view message) {
  terminal.write(message);
  return ConfigOutcome{false, 1, {}, false};
}

/// "Looked for it at PATH: REASON", the line after an "Unable to open".
std::string looked_at(const HostPath& path, std::string_view dos_path, const std::string& reason) {
  if (!path.ok) return "Looked for it at " + std::string(dos_path) + ": " + path.error + "\n";
  return "Looked for it at " + path.path + ": " + reason + "\n";
}

/// One of WWIV 5's JSON files, `name` at `path`, read whole and parsed by
/// `parse`; nullopt once its fatal message is written.
template <typename Value>
std::optional<Value> read_json_file(Terminal& terminal, std::string_view name, const HostPath& path,
                                    std::string_view dos_path, JsonRead<Value> (*parse)(std::string_view)) {
  BoardFileRead file = read_board_file(path.path, kJsonReadLimit);
  if (!file.bytes) {
    terminal.write("\nUnable to open " + std::string(name) + ".\n" + looked_at(path, dos_path, file.reason));
    return std::nullopt;
  }
  const std::vector<unsigned char>& bytes = *file.bytes;
  JsonRead<Value> read = parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (!read.value) terminal.write("\n" + read.error + ".\n");
  return std::move(read.value);
}

// ---- The board ---------------------------------------------------------------

/// What the board's own files say: a WWIV 5 board keeps its settings in
/// config.json, a WWIV 4.2x board in CONFIG.DAT.
struct Board {
  configrec settings;
  bool wwiv5 = false;
  std::size_t config_dat_bytes = configrec::kSize;  // how much of the record CONFIG.DAT held
};

/// The board, or nullopt once the fatal message is written.
std::optional<Board> learn_board(Terminal& terminal, const std::string& board_dir) {
  Board board;
  FileError ignored;
  HostPath json_path = resolve_dos_path("config.json", board_dir);
  if (json_path.ok && path_exists(json_path.path)) {
    board.wwiv5 = true;
    std::optional<configrec> settings =
        read_json_file(terminal, "config.json", json_path, "config.json", parse_config_json);
    if (!settings) return std::nullopt;
    board.settings = std::move(*settings);
    return board;
  }

  std::optional<std::vector<unsigned char>> config_dat =
      read_file_start(resolve_dos_path("CONFIG.DAT", board_dir).path, configrec::kSize, ignored);
  if (!config_dat) {
    terminal.write("\nUnable to open CONFIG.DAT.  Run Wrenlow from your WWIV directory.\n");
    return std::nullopt;
  }
  board.settings = decode_configrec(*config_dat);
  board.config_dat_bytes = config_dat->size();
  return board;
}

// ---- The networks on offer ---------------------------------------------------

std::string wwivnet_address(const net_networks_rec& network) {
  std::string address = "@";
  address += std::to_string(network.sysnum);
  return address;
}

/// Why an FTN network's settings cannot carry a gift.
std::string no_ftn_address(const FtnSettings& settings) {
  return "its \"fido_address\" in networks.json, \"" + printable_bytes(settings.fido_address) +
         "\", is no ZONE:NET/NODE address";
}

/// A network on offer, and where this board is on it: "@42" on WWIVnet, its
/// address on an FTN network.
struct OfferedNetwork {
  net_networks_rec record;
  std::string board_address;
};

/// The next network to offer, or nullopt when there is none left.
using NextNetwork = std::function<std::optional<OfferedNetwork>()>;

ConfigOutcome offer_networks(Terminal& terminal, const std::string& board_dir, const configrec& settings,
                             const NextNetwork& next_network) {
  while (std::optional<OfferedNetwork> offered = next_network()) {
    const net_networks_rec& network = offered->record;
    terminal.write("\nNetwork  : " + network.name + "  " + offered->board_address + "\n");
    terminal.write("Configure for this network [Y/N]? ");
    if (!is_yes(get_key(terminal))) continue;

    if (network.dir.size() >= wl_config::kNetDirectoryWidth)
      return fail(terminal, "\nThe directory of " + network.name + " is longer than WRENLOW.CFG can hold (" +
                                std::to_string(wl_config::kNetDirectoryWidth - 1) + " characters).\n");
    wl_config wrenlow_config;
    wrenlow_config.bbs_name = settings.systemname;
    wrenlow_config.bbs_phone = settings.systemphone;
    wrenlow_config.net_directory = network.dir;
    wrenlow_config.net_name = network.name;
    wrenlow_config.sysop_name = settings.sysopname;
    wrenlow_config.node_number = network.sysnum;

    HostPath config_path = resolve_dos_path("WRENLOW.CFG", board_dir);
    if (!replace_file(config_path.path, encode_wl_config(wrenlow_config)))
      return fail(terminal, "\nUnable to create WRENLOW.CFG.\n");
    terminal.write("\nConfiguration Complete.\n");
    return ConfigOutcome{false, 0, {}, false};
  }
  return fail(terminal, "\nNo Networks Configured.\n");
}

/// NETWORKS.DAT, offered record by record as it is read.
ConfigOutcome offer_networks_dat(Terminal& terminal, const std::string& board_dir, const configrec& settings) {
  const std::string dos_path = join_dos_path(settings.datadir, "NETWORKS.DAT");
  HostPath networks_path = resolve_dos_path(dos_path, board_dir);
  FileError error;
  File networks_file;
  if (networks_path.ok) networks_file = File::open(networks_path.path, OpenFor::reading, error);
  if (!networks_file.is_open())
    return fail(terminal, "\nUnable to open NETWORKS.DAT.\n" + looked_at(networks_path, dos_path, error.reason));

  // Only whole records of WWIVnet networks are offered; a piece of one at
  // the end is none.
  return offer_networks(terminal, board_dir, settings, [&]() -> std::optional<OfferedNetwork> {
    std::array<unsigned char, net_networks_rec::kSize> record_bytes{};
    while (networks_file.read_whole(record_bytes, error)) {
      net_networks_rec network = decode_net_networks_rec(record_bytes);
      if (network.type == net_networks_rec::kTypeWwivnet) return OfferedNetwork{network, wwivnet_address(network)};
    }
    return std::nullopt;
  });
}

/// WWIV 5's networks.json, or its networks.dat where there is no JSON file.
ConfigOutcome offer_wwiv5_networks(Terminal& terminal, const std::string& board_dir, const configrec& settings) {
  const std::string dos_path = join_dos_path(settings.datadir, "networks.json");
  HostPath json_path = resolve_dos_path(dos_path, board_dir);
  if (!json_path.ok || !path_exists(json_path.path)) return offer_networks_dat(terminal, board_dir, settings);

  std::optional<std::vector<JsonNetwork>> networks =
      read_json_file(terminal, "networks.json", json_path, dos_path, parse_networks_json);
  if (!networks) return ConfigOutcome{false, 1, {}, false};
  std::size_t next = 0;
  return offer_networks(terminal, board_dir, settings, [&]() -> std::optional<OfferedNetwork> {
    while (next < networks->size()) {
      const JsonNetwork& network = (*networks)[next++];
      if (!network.ftn) return OfferedNetwork{network.record, wwivnet_address(network.record)};
      if (std::optional<FtnNetwork> ftn = make_ftn_network(*network.ftn, network.record.name))
        return OfferedNetwork{network.record, format_ftn_address(ftn->own_address)};
      terminal.write("\n" + network.record.name + " is not offered: " + no_ftn_address(*network.ftn) + ".\n");
    }
    return std::nullopt;
  });
}

// ---- The network of a visit ---------------------------------------------------

/// Whether the network WRENLOW.CFG names is one of networks.json's FTN
/// networks (the entry of the same name and directory); when it is, its
/// settings go into `served`. Without networks.json, or with no such entry,
/// it is a WWIVnet network. False once a fatal message is written.
bool learn_network_kind(Terminal& terminal, const std::string& board_dir, const configrec& settings,
                        const wl_config& chosen, ServedNetwork& served) {
  const std::string dos_path = join_dos_path(settings.datadir, "networks.json");
  HostPath json_path = resolve_dos_path(dos_path, board_dir);
  if (!json_path.ok || !path_exists(json_path.path)) return true;
  std::optional<std::vector<JsonNetwork>> networks =
      read_json_file(terminal, "networks.json", json_path, dos_path, parse_networks_json);
  if (!networks) return false;

  for (const JsonNetwork& network : *networks) {
    // WRENLOW.CFG holds the name and directory as the set-up copied them in.
    wl_config copied;
    copied.net_name = network.record.name;
    copied.net_directory = network.record.dir;
    wl_config as_stored = decode_wl_config(encode_wl_config(copied));
    if (as_stored.net_name != chosen.net_name || as_stored.net_directory != chosen.net_directory) continue;
    if (!network.ftn) return true;
    served.ftn = make_ftn_network(*network.ftn, network.record.name);
    if (served.ftn) return true;
    terminal.write("\nNo gift can be sent on " + chosen.net_name + ": " + no_ftn_address(*network.ftn) + ".\n");
    return false;
  }
  return true;
}

ConfigOutcome first_run_setup(Terminal& terminal, const std::string& board_dir, const Board& board) {
  terminal.write("\nWRENLOW.CFG not found.  Creating new configuration file.\n");
  if (board.config_dat_bytes < configrec::kSize)
    terminal.write("CONFIG.DAT holds only " + std::to_string(board.config_dat_bytes) + " of its " +
                   std::to_string(configrec::kSize) + " bytes; the rest is read as empty.\n");
  if (board.wwiv5) return offer_wwiv5_networks(terminal, board_dir, board.settings);
  return offer_networks_dat(terminal, board_dir, board.settings);
}

}  // namespace

ConfigOutcome config(Terminal& terminal, const std::string& board_dir) {
  std::optional<Board> board = learn_board(terminal, board_dir);
  if (!board) return ConfigOutcome{false, 1, {}, false};

  HostPath cfg_path = resolve_dos_path("WRENLOW.CFG", board_dir);
  BoardFileRead wrenlow_cfg = read_board_file(cfg_path.path, wl_config::kSize);
  if (wrenlow_cfg.bytes) {
    ConfigOutcome outcome{true, 0, decode_wl_config(*wrenlow_cfg.bytes), board->wwiv5};
    const wl_config& chosen = outcome.wrenlow_config;
    ServedNetwork served{chosen.net_name, chosen.net_directory, chosen.node_number};
    if (board->wwiv5 && !learn_network_kind(terminal, board_dir, board->settings, chosen, served))
      return ConfigOutcome{false, 1, {}, false};
    outcome.networks.push_back(std::move(served));
    return outcome;
  }
  // Only a file that is not there is a first run: one that is there but
  // cannot be read must not let a caller choose the board's network anew.
  if (!wrenlow_cfg.missing)
    return fail(terminal, "\nUnable to read WRENLOW.CFG.\n" + looked_at(cfg_path, "WRENLOW.CFG", wrenlow_cfg.reason));

  return first_run_setup(terminal, board_dir, *board);
}

}  // namespace wrenlow
