#include "config/config.h"

#include <array>
#include <span>

#include "config/host_records.h"
#include "config/network_check.h"
#include "config/wrenlow_ini.h"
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
    terminal.write("\nUnable to open CONFIG.DAT (WWIV 4.2x) or config.json (WWIV 5).  Run Wrenlow from your WWIV directory.\n");
    return std::nullopt;
  }
  board.settings = decode_configrec(*config_dat);
  board.config_dat_bytes = config_dat->size();
  return board;
}

// ---- The board's list of networks ---------------------------------------------

// More networks than any board is on; NETWORKS.DAT is read no further.
constexpr std::size_t kMaxNetworks = 4096;

struct NetworkListRead {
  enum class Status { read, dat_unreadable, fatal } status = Status::fatal;
  BoardNetworkList list;
  std::string dat_failure;  // why NETWORKS.DAT cannot be read, as the set-up tells it
};

/// Every whole record of NETWORKS.DAT (or WWIV 5's networks.dat); a piece of
/// one at the end is none.
NetworkListRead read_networks_dat(const std::string& board_dir, const configrec& settings) {
  NetworkListRead read;
  const std::string dos_path = join_dos_path(settings.datadir, "NETWORKS.DAT");
  HostPath path = resolve_dos_path(dos_path, board_dir);
  FileError error;
  File file;
  if (path.ok) file = File::open(path.path, OpenFor::reading, error);
  if (!file.is_open()) {
    read.status = NetworkListRead::Status::dat_unreadable;
    read.dat_failure = "\nUnable to open NETWORKS.DAT.\n" + looked_at(path, dos_path, error.reason);
    return read;
  }
  read.status = NetworkListRead::Status::read;
  read.list.file = "NETWORKS.DAT";
  std::array<unsigned char, net_networks_rec::kSize> record{};
  while (read.list.networks.size() < kMaxNetworks && file.read_whole(record, error))
    read.list.networks.push_back({decode_net_networks_rec(record), std::nullopt});
  return read;
}

/// WWIV 5's networks.json, or its networks.dat where there is no JSON file;
/// NETWORKS.DAT on WWIV 4.2x. A networks.json that cannot be read is fatal,
/// its message written.
NetworkListRead read_network_list(Terminal& terminal, const std::string& board_dir, const Board& board) {
  if (board.wwiv5) {
    const std::string dos_path = join_dos_path(board.settings.datadir, "networks.json");
    HostPath json_path = resolve_dos_path(dos_path, board_dir);
    if (json_path.ok && path_exists(json_path.path)) {
      NetworkListRead read;
      std::optional<std::vector<JsonNetwork>> networks =
          read_json_file(terminal, "networks.json", json_path, dos_path, parse_networks_json);
      if (!networks) return read;
      read.status = NetworkListRead::Status::read;
      read.list = {"networks.json", std::move(*networks)};
      return read;
    }
  }
  return read_networks_dat(board_dir, board.settings);
}

// ---- The set-up's questions --------------------------------------------------

/// Why an FTN network's settings cannot carry a gift.
std::string no_ftn_address(const FtnSettings& settings) {
  return "its \"fido_address\" in networks.json, \"" + printable_bytes(settings.fido_address) +
         "\", is no ZONE:NET/NODE address";
}

/// A network on offer, and where this board is on it: "@42" on WWIVnet, its
/// address on an FTN network.
struct OfferedNetwork {
  net_networks_rec record;
  std::optional<FtnAddress> own_address;  // on an FTN network
  std::string board_address() const {
    return own_address ? format_ftn_address(*own_address) : "@" + std::to_string(record.sysnum);
  }
};

/// The network as the set-up can offer it: a WWIVnet network, or an FTN one
/// of networks.json whose own address WWIV can read (told when not).
std::optional<OfferedNetwork> offerable(Terminal& terminal, const JsonNetwork& network) {
  if (network.record.type == net_networks_rec::kTypeWwivnet) return OfferedNetwork{network.record, std::nullopt};
  if (!network.ftn) return std::nullopt;  // NETWORKS.DAT's other kinds carry no WWIV packets
  if (std::optional<FtnNetwork> ftn = make_ftn_network(*network.ftn, network.record.name))
    return OfferedNetwork{network.record, ftn->own_address};
  terminal.write("\n" + network.record.name + " is not offered: " + no_ftn_address(*network.ftn) + ".\n");
  return std::nullopt;
}

void show_network(Terminal& terminal, const OfferedNetwork& network) {
  terminal.write("\nNetwork  : " + network.record.name + "  " + network.board_address() + "\n");
}

IniNetwork ini_network(const OfferedNetwork& network) {
  return {network.record.name, network.record.dir, network.record.sysnum, network.own_address};
}

/// Whether WRENLOW.INI can keep `network` apart from those already chosen
/// (told when not): its section is found by its name.
bool keepable_beside(Terminal& terminal, const OfferedNetwork& network, const std::vector<OfferedNetwork>& chosen,
                     const wl_config& wrenlow_config) {
  const net_networks_rec& record = network.record;
  if (!fits_wrenlow_ini(record.name) || !fits_wrenlow_ini(record.dir)) {
    terminal.write("\n" + record.name + " is not offered: its name or directory cannot be written in WRENLOW.INI.\n");
    return false;
  }
  bool name_taken = as_wl_config_field(record.name, wl_config::kNetNameWidth) == wrenlow_config.net_name;
  for (const OfferedNetwork& other : chosen) name_taken = name_taken || other.record.name == record.name;
  if (name_taken) terminal.write("\n" + record.name + " is not offered: a network of that name is chosen already.\n");
  return !name_taken;
}

/// WRENLOW.INI for the networks chosen, WRENLOW.CFG's first, when there is
/// more to keep than WRENLOW.CFG holds; nullopt when there is not.
std::optional<std::vector<IniNetwork>> ini_networks(const std::vector<OfferedNetwork>& chosen) {
  const OfferedNetwork& first = chosen.front();
  if (chosen.size() == 1 && !first.own_address) return std::nullopt;
  std::vector<IniNetwork> networks;
  // WRENLOW.CFG's network without a section of its own is learnt from the board.
  if (fits_wrenlow_ini(first.record.name) && fits_wrenlow_ini(first.record.dir))
    networks.push_back(ini_network(first));
  for (std::size_t i = 1; i < chosen.size(); ++i) networks.push_back(ini_network(chosen[i]));
  if (networks.empty()) return std::nullopt;
  return networks;
}

std::span<const unsigned char> as_bytes(std::string_view text) {
  return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

/// Both files as the set-up leaves them: WRENLOW.INI first (or an old one
/// removed), WRENLOW.CFG last, so a set-up cut short between them leaves no
/// WRENLOW.CFG and runs again; each file is whole or not there.
ConfigOutcome write_configuration(Terminal& terminal, const std::string& board_dir, const wl_config& wrenlow_config,
                                  const std::vector<OfferedNetwork>& chosen) {
  HostPath ini_path = resolve_dos_path(kWrenlowIni, board_dir);
  if (std::optional<std::vector<IniNetwork>> networks = ini_networks(chosen)) {
    if (!replace_file(ini_path.path, as_bytes(encode_wrenlow_ini(*networks))))
      return fail(terminal, "\nUnable to create WRENLOW.INI.\n");
  } else if (path_exists(ini_path.path) && !remove_file(ini_path.path)) {
    return fail(terminal, "\nUnable to remove the old WRENLOW.INI.\n");
  }
  HostPath config_path = resolve_dos_path("WRENLOW.CFG", board_dir);
  if (!replace_file(config_path.path, encode_wl_config(wrenlow_config)))
    return fail(terminal, "\nUnable to create WRENLOW.CFG.\n");
  terminal.write("\nConfiguration Complete.\n");
  return ConfigOutcome{false, 0, {}, false};
}

ConfigOutcome offer_networks(Terminal& terminal, const std::string& board_dir, const configrec& settings,
                             const std::vector<JsonNetwork>& networks) {
  std::size_t next = 0;
  auto next_network = [&]() -> std::optional<OfferedNetwork> {
    while (next < networks.size())
      if (std::optional<OfferedNetwork> offered = offerable(terminal, networks[next++])) return offered;
    return std::nullopt;
  };

  while (std::optional<OfferedNetwork> offered = next_network()) {
    const net_networks_rec& network = offered->record;
    show_network(terminal, *offered);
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
    wrenlow_config = decode_wl_config(encode_wl_config(wrenlow_config));  // as the file holds it

    std::vector<OfferedNetwork> chosen = {*offered};
    while (std::optional<OfferedNetwork> further = next_network()) {
      if (!keepable_beside(terminal, *further, chosen, wrenlow_config)) continue;
      show_network(terminal, *further);
      terminal.write("Also send gifts on this network [Y/N]? ");
      if (is_yes(get_key(terminal))) chosen.push_back(*further);
    }
    return write_configuration(terminal, board_dir, wrenlow_config, chosen);
  }
  return fail(terminal, "\nNo Networks Configured.\n");
}

ConfigOutcome first_run_setup(Terminal& terminal, const std::string& board_dir, const Board& board) {
  terminal.write("\nWRENLOW.CFG not found.  Creating new configuration file.\n");
  if (board.config_dat_bytes < configrec::kSize)
    terminal.write("CONFIG.DAT holds only " + std::to_string(board.config_dat_bytes) + " of its " +
                   std::to_string(configrec::kSize) + " bytes; the rest is read as empty.\n");
  NetworkListRead read = read_network_list(terminal, board_dir, board);
  if (read.status == NetworkListRead::Status::fatal) return ConfigOutcome{false, 1, {}, false};
  if (read.status == NetworkListRead::Status::dat_unreadable) return fail(terminal, read.dat_failure);
  return offer_networks(terminal, board_dir, board.settings, read.list.networks);
}

// ---- The networks of a visit --------------------------------------------------

constexpr std::string_view kCannotSendNow = "\nGifts cannot be sent now; the sysop has been told why.\n";

/// The start stops before the menu: the caller gets one line, the sysop
/// `report` (on standard error and in the log, by the door).
ConfigOutcome stop_for_sysop(Terminal& terminal, std::string report) {
  ConfigOutcome outcome = fail(terminal, kCannotSendNow);
  outcome.sysop_report = std::move(report);
  return outcome;
}

/// WRENLOW.INI's networks; an empty list when there is no such file, nullopt
/// (with `problem` filled) when it is there but no list of networks.
std::optional<std::vector<IniNetwork>> read_wrenlow_ini(const std::string& board_dir, std::string& problem) {
  HostPath path = resolve_dos_path(kWrenlowIni, board_dir);
  BoardFileRead file = read_board_file(path.path, kWrenlowIniLimit + 1);
  if (!file.bytes) {
    if (file.missing) return std::vector<IniNetwork>{};
    problem = "WRENLOW.INI cannot be read (" + printable_bytes(path.path, Backslashes::kept) + ": " + file.reason + ")";
    return std::nullopt;
  }
  if (file.bytes->size() > kWrenlowIniLimit) {
    problem = "WRENLOW.INI is larger than " + std::to_string(kWrenlowIniLimit) + " bytes, so it is no list of networks";
    return std::nullopt;
  }
  IniRead read = parse_wrenlow_ini({reinterpret_cast<const char*>(file.bytes->data()), file.bytes->size()});
  if (!read.networks) problem = "WRENLOW.INI " + read.error;
  return std::move(read.networks);
}

/// What the door's files say of each network it serves, WRENLOW.CFG's first;
/// nullopt (with `problem` filled) when WRENLOW.INI's section of WRENLOW.CFG's
/// network is another network.
std::optional<std::vector<RecordedNetwork>> recorded_networks(const wl_config& wrenlow_config,
                                                              const std::vector<IniNetwork>& ini, std::string& problem) {
  RecordedNetwork first{wrenlow_config.net_name, wrenlow_config.net_directory, wrenlow_config.node_number};
  first.in_wrenlow_cfg = true;
  std::vector<RecordedNetwork> networks = {first};
  for (const IniNetwork& network : ini) {
    if (as_wl_config_field(network.name, wl_config::kNetNameWidth) != wrenlow_config.net_name) {
      networks.push_back({network.name, network.dir, network.sysnum, true, network.fido_address, false});
      continue;
    }
    if (as_wl_config_field(network.dir, wl_config::kNetDirectoryWidth) != wrenlow_config.net_directory ||
        network.sysnum != wrenlow_config.node_number) {
      problem = "WRENLOW.INI's [" + printable_bytes(network.name) + "] is " +
                "not the network WRENLOW.CFG names, " + quoted(wrenlow_config.net_name) + " (dir " +
                printable_bytes(wrenlow_config.net_directory, Backslashes::kept) + ", sysnum " +
                std::to_string(wrenlow_config.node_number) + ")";
      return std::nullopt;
    }
    networks.front().kind_known = true;
    networks.front().fido_address = network.fido_address;
  }
  return networks;
}

/// The networks gifts go out on, each checked against the board's list.
ConfigOutcome load_networks(Terminal& terminal, const std::string& board_dir, const Board& board,
                            ConfigOutcome outcome) {
  const wl_config& wrenlow_config = outcome.wrenlow_config;
  const std::string alone = ", or WRENLOW.INI to send gifts on " + quoted(wrenlow_config.net_name) + " alone";
  std::string problem;
  std::optional<std::vector<IniNetwork>> ini = read_wrenlow_ini(board_dir, problem);
  std::optional<std::vector<RecordedNetwork>> networks;
  if (ini) networks = recorded_networks(wrenlow_config, *ini, problem);
  if (!networks)
    return stop_for_sysop(terminal, problem + ": correct it, delete it to send gifts on " +
                                        quoted(wrenlow_config.net_name) +
                                        " alone, or delete WRENLOW.CFG to set up again.");

  NetworkListRead list = read_network_list(terminal, board_dir, board);
  if (list.status == NetworkListRead::Status::fatal) return ConfigOutcome{false, 1, {}, false};
  for (const RecordedNetwork& network : *networks) {
    if (list.status == NetworkListRead::Status::dat_unreadable) {
      // Without the board's list there is nothing to check against: each
      // network as the door's files say, but an FTN one, whose address only
      // networks.json could confirm.
      if (network.fido_address)
        return stop_for_sysop(terminal, "NETWORKS.DAT cannot be read, and it would hold no FTN address for " +
                                            quoted(network.name) + " anyway: delete WRENLOW.CFG to set up again" +
                                            (network.in_wrenlow_cfg ? "." : alone + "."));
      outcome.networks.push_back({network.name, network.dir, network.sysnum, std::nullopt});
      continue;
    }
    NetworkCheck check = check_network(network, list.list, board_dir);
    if (!check.served)
      return stop_for_sysop(terminal, check.difference +
                                          ". The board's networks have changed since the set-up: delete WRENLOW.CFG "
                                          "to set up again" +
                                          (network.in_wrenlow_cfg ? "." : alone + "."));
    outcome.networks.push_back(std::move(*check.served));
  }
  return outcome;
}

}  // namespace

ConfigOutcome config(Terminal& terminal, const std::string& board_dir) {
  std::optional<Board> board = learn_board(terminal, board_dir);
  if (!board) return ConfigOutcome{false, 1, {}, false};

  HostPath cfg_path = resolve_dos_path("WRENLOW.CFG", board_dir);
  BoardFileRead wrenlow_cfg = read_board_file(cfg_path.path, wl_config::kSize);
  // Read as if the rest were zero, it would name no network of the board's.
  if (wrenlow_cfg.bytes && wrenlow_cfg.bytes->size() < wl_config::kSize)
    return stop_for_sysop(terminal, "WRENLOW.CFG is cut short (" + std::to_string(wrenlow_cfg.bytes->size()) +
                                        " of its " + std::to_string(wl_config::kSize) +
                                        " bytes): delete it to set up again.");
  if (wrenlow_cfg.bytes) {
    ConfigOutcome outcome{true, 0, decode_wl_config(*wrenlow_cfg.bytes), board->wwiv5};
    const configrec& settings = board->settings;
    outcome.users = {settings.datadir, settings.userreclen, settings.inactoffset};
    return load_networks(terminal, board_dir, *board, std::move(outcome));
  }
  // Only a file that is not there is a first run: one that is there but
  // cannot be read must not let a caller choose the board's network anew.
  if (!wrenlow_cfg.missing)
    return fail(terminal, "\nUnable to read WRENLOW.CFG.\n" + looked_at(cfg_path, "WRENLOW.CFG", wrenlow_cfg.reason));

  return first_run_setup(terminal, board_dir, *board);
}

}  // namespace wrenlow
