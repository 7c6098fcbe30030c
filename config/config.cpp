#include "config/config.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "config/host_records.h"
#include "door/caller.h"
#include "platform/dos_path.h"
#include "platform/files.h"

namespace wrenlow {

namespace {

ConfigOutcome fail(Terminal& terminal, std::string_view message) {
  terminal.write(message);
  return ConfigOutcome{false, 1, {}};
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

ConfigOutcome first_run_setup(Terminal& terminal, const std::string& board_dir,
                              const configrec& wwiv_config) {
  terminal.write("\nWRENLOW.CFG not found.  Creating new configuration file.\n");

  HostPath networks_path = resolve_dos_path(join_dos_path(wwiv_config.datadir, "NETWORKS.DAT"), board_dir);
  int networks_fd = networks_path.ok ? open_regular_file(networks_path.path, O_RDONLY) : -1;
  File networks_file(networks_fd >= 0 ? ::fdopen(networks_fd, "rb") : nullptr);
  if (networks_fd >= 0 && !networks_file) ::close(networks_fd);
  if (!networks_file) {
    if (!networks_path.ok) terminal.write("\n" + networks_path.error + "\n");
    return fail(terminal, "\nUnable to open NETWORKS.DAT.\n");
  }

  std::array<unsigned char, net_networks_rec::kSize> record_bytes{};
  while (std::fread(record_bytes.data(), 1, record_bytes.size(), networks_file.get()) ==
         record_bytes.size()) {
    net_networks_rec network = decode_net_networks_rec(record_bytes);
    terminal.write("\nNetwork  : " + network.name + "  @" + std::to_string(network.sysnum) +
                   "\n");
    terminal.write("Configure for this network [Y/N]? ");
    if (!is_yes(terminal.getch())) continue;

    wl_config wrenlow_config;
    wrenlow_config.bbs_name = wwiv_config.systemname;
    wrenlow_config.bbs_phone = wwiv_config.systemphone;
    wrenlow_config.net_directory = network.dir;
    wrenlow_config.net_name = network.name;
    wrenlow_config.sysop_name = wwiv_config.sysopname;
    wrenlow_config.node_number = network.sysnum;

    HostPath config_path = resolve_dos_path("WRENLOW.CFG", board_dir);
    if (!replace_file(config_path.path, encode_wl_config(wrenlow_config)))
      return fail(terminal, "\nUnable to create WRENLOW.CFG.\n");
    terminal.write("\nConfiguration Complete.\n");
    return ConfigOutcome{false, 0, {}};
  }
  return fail(terminal, "\nNo Networks Configured.\n");
}

}  // namespace

ConfigOutcome config(Terminal& terminal, const std::string& board_dir) {
  std::optional<std::vector<unsigned char>> config_dat =
      read_file_start(resolve_dos_path("CONFIG.DAT", board_dir).path, configrec::kSize);
  if (!config_dat)
    return fail(terminal, "\nUnable to open CONFIG.DAT.  Run Wrenlow from your WWIV directory.\n");
  configrec wwiv_config = decode_configrec(*config_dat);

  std::optional<std::vector<unsigned char>> wrenlow_cfg =
      read_file_start(resolve_dos_path("WRENLOW.CFG", board_dir).path, wl_config::kSize);
  if (wrenlow_cfg) return ConfigOutcome{true, 0, decode_wl_config(*wrenlow_cfg)};

  return first_run_setup(terminal, board_dir, wwiv_config);
}

}  // namespace wrenlow
