/*
 * Turns what the door's files record into the networks a visit serves. WRENLOW.INI is read first
 * and merged with WRENLOW.CFG's network, which stays at the front; then the board's list is read
 * and each recorded network is checked against it in that order. A problem in either step stops
 * the start with a message that says which file to delete. When NETWORKS.DAT cannot be read,
 * networks are taken as recorded, unless their kind needs something only the list could tell.
 */
#include "config/startup_check.h"

#include "caller/printable_bytes.h"
#include "config/network_check.h"
#include "config/network_list.h"
#include "config/wrenlow_ini.h"
#include "platform/dos_path.h"
#include "platform/files.h"

namespace wrenlow {

namespace {

/// WRENLOW.INI's networks; an empty list when there is no such file, nullopt
/// (with `problem` filled) when it is there but no list of networks.
std::optional<std::vector<IniNetwork>> read_wrenlow_ini(const std::string& board_dir, const NetworkKinds& kinds,
                                                        std::string& problem) {
  HostPath path = resolve_dos_path(kWrenlowIni, board_dir);
  // One byte more than the limit is asked for, so that a file over the limit shows by its size
  // below instead of passing as one cut to fit.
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
  IniRead read = parse_wrenlow_ini({reinterpret_cast<const char*>(file.bytes->data()), file.bytes->size()}, kinds);
  if (!read.networks) problem = "WRENLOW.INI " + read.error;
  // A plain return would copy the member, hence the move; a failed parse passes its nullopt on
  // with the problem filled.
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
    // WRENLOW.CFG keeps at most 15 bytes of a name (width 16), so the section's name is cut the
    // same way first: one of 20 bytes matches on its first 15. Without the cut, a long name would
    // be served as a second network.
    if (as_wl_config_field(network.name, wl_config::kNetNameWidth) != wrenlow_config.net_name) {
      networks.push_back({network.name, network.dir, network.sysnum, network.kind, network.recorded, false});
      continue;
    }
    // The same name must also mean the same directory, cut to its 200 bytes, and the same node
    // number.
    if (as_wl_config_field(network.dir, wl_config::kNetDirectoryWidth) != wrenlow_config.net_directory ||
        network.sysnum != wrenlow_config.node_number) {
      problem = "WRENLOW.INI's [" + printable_bytes(network.name) + "] is " +
                "not the network WRENLOW.CFG names, " + quoted(wrenlow_config.net_name) + " (dir " +
                printable_bytes(wrenlow_config.net_directory, Backslashes::kept) + ", sysnum " +
                std::to_string(wrenlow_config.node_number) + ")";
      return std::nullopt;
    }
    // The section adds only what WRENLOW.CFG has no field for; name, directory and node number
    // stay as WRENLOW.CFG gives them.
    networks.front().kind = network.kind;
    networks.front().recorded = network.recorded;
  }
  return networks;
}

}  // namespace

ConfigOutcome load_networks(Terminal& terminal, const std::string& board_dir, const Board& board,
                            const NetworkKinds& kinds, ConfigOutcome outcome) {
  const wl_config& wrenlow_config = outcome.wrenlow_config;
  // Offered only for a network beyond WRENLOW.CFG's, since deleting WRENLOW.INI would not drop
  // WRENLOW.CFG's own.
  const std::string alone = ", or WRENLOW.INI to send gifts on " + quoted(wrenlow_config.net_name) + " alone";
  std::string problem;
  std::optional<std::vector<IniNetwork>> ini = read_wrenlow_ini(board_dir, kinds, problem);
  std::optional<std::vector<RecordedNetwork>> networks;
  if (ini) networks = recorded_networks(wrenlow_config, *ini, problem);
  // Reached with no networks both when WRENLOW.INI could not be read and when it disagrees with
  // WRENLOW.CFG; the problem is filled either way.
  if (!networks)
    return stop_for_sysop(terminal, problem + ": correct it, delete it to send gifts on " +
                                        quoted(wrenlow_config.net_name) +
                                        " alone, or delete WRENLOW.CFG to set up again.");

  NetworkListRead list = read_network_list(terminal, board_dir, board, kinds);
  if (list.status == NetworkListRead::Status::fatal) return ConfigOutcome{false, 1};
  for (const RecordedNetwork& network : *networks) {
    if (list.status == NetworkListRead::Status::dat_unreadable) {
      // Without the board's list there is nothing to check against: each
      // network as the door's files say, but one of a kind that only the
      // list could confirm.
      const NetworkKind* kind = network.kind ? network.kind : wrenlow_cfg_kind(kinds);
      // A network without a section has no kind of its own here, so it is judged by the first kind
      // that WRENLOW.CFG holds whole.
      if (!kind->needs_from_list.empty())
        return stop_for_sysop(terminal, "NETWORKS.DAT cannot be read, and it would hold no " +
                                            std::string(kind->needs_from_list) + " for " + quoted(network.name) +
                                            " anyway: delete WRENLOW.CFG to set up again" +
                                            (network.in_wrenlow_cfg ? "." : alone + "."));
      // The kind's settings stay empty, as there is no list to take them from.
      outcome.networks.push_back({network.name, network.dir, network.sysnum, kind});
      continue;
    }
    NetworkCheck check = check_network(network, list.list, kinds, board_dir);
    if (!check.served)
      return stop_for_sysop(terminal, check.difference +
                                          ". The board's networks have changed since the set-up: delete WRENLOW.CFG "
                                          "to set up again" +
                                          (network.in_wrenlow_cfg ? "." : alone + "."));
    outcome.networks.push_back(std::move(*check.served));
  }
  return outcome;
}

}  // namespace wrenlow
