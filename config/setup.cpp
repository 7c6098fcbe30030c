#include "config/setup.h"

#include <span>

#include "caller/caller.h"
#include "config/network_list.h"
#include "config/wrenlow_ini.h"
#include "platform/dos_path.h"
#include "platform/files.h"

namespace wrenlow {

namespace {

/// A network on offer, of its kind, and where this board is on it.
struct OfferedNetwork {
  net_networks_rec record;
  const NetworkKind* kind = nullptr;
  NetworkOffer offer;
};

/// The network as the set-up can offer it: of a kind gifts go out on, and
/// as that kind can offer it (told when not).
std::optional<OfferedNetwork> offerable(Terminal& terminal, const ListedNetwork& network) {
  if (!network.kind) return std::nullopt;
  std::string why;
  std::optional<NetworkOffer> offer = network.kind->offer(network, why);
  if (!offer) {
    if (!why.empty()) terminal.write("\n" + network.record.name + " is not offered: " + why + ".\n");
    return std::nullopt;
  }
  return OfferedNetwork{network.record, network.kind, std::move(*offer)};
}

void show_network(Terminal& terminal, const OfferedNetwork& network) {
  terminal.write("\nNetwork  : " + network.record.name + "  " + network.offer.board_address + "\n");
}

IniNetwork ini_network(const OfferedNetwork& network) {
  return {network.record.name, network.record.dir, network.record.sysnum, network.kind, network.offer.recorded};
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
  if (chosen.size() == 1 && first.kind->whole_in_wrenlow_cfg) return std::nullopt;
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
      return config_ends(terminal, "\nUnable to create WRENLOW.INI.\n");
  } else if (path_exists(ini_path.path) && !remove_file(ini_path.path)) {
    return config_ends(terminal, "\nUnable to remove the old WRENLOW.INI.\n");
  }
  HostPath config_path = resolve_dos_path("WRENLOW.CFG", board_dir);
  if (!replace_file(config_path.path, encode_wl_config(wrenlow_config)))
    return config_ends(terminal, "\nUnable to create WRENLOW.CFG.\n");
  return config_ends(terminal, "\nConfiguration Complete.\n", 0);
}

ConfigOutcome offer_networks(Terminal& terminal, const std::string& board_dir, const configrec& settings,
                             const std::vector<ListedNetwork>& networks) {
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
      return config_ends(terminal, "\nThe directory of " + network.name + " is longer than WRENLOW.CFG can hold (" +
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
  return config_ends(terminal, "\nNo Networks Configured.\n");
}

}  // namespace

ConfigOutcome first_run_setup(Terminal& terminal, const std::string& board_dir, const Board& board,
                              const NetworkKinds& kinds) {
  terminal.write("\nWRENLOW.CFG not found.  Creating new configuration file.\n");
  if (board.config_dat_bytes < configrec::kSize)
    terminal.write("CONFIG.DAT holds only " + std::to_string(board.config_dat_bytes) + " of its " +
                   std::to_string(configrec::kSize) + " bytes; the rest is read as empty.\n");
  NetworkListRead read = read_network_list(terminal, board_dir, board, kinds);
  if (read.status == NetworkListRead::Status::fatal) return ConfigOutcome{false, 1};
  if (read.status == NetworkListRead::Status::dat_unreadable) return config_ends(terminal, read.dat_failure);
  return offer_networks(terminal, board_dir, board.settings, read.list.networks);
}

}  // namespace wrenlow
