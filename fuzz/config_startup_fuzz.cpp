// The whole start-up, config(), over a board whose CONFIG.DAT, NETWORKS.DAT,
// WRENLOW.CFG, WRENLOW.INI and WWIV 5 JSON files hold whatever the fuzzer
// makes, with its keys at the question. What WRENLOW.INI must lead to is said
// by a model of the file's rules of its own, and WRENLOW.CFG's network is read
// from the record's layout, not by the door's decoder.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <regex>

#include "config/ftn/ftn_kind.h"
#include "giftmail/network_kinds.h"
#include "config/config.h"
#include "config/ftn/ftn_address.h"
#include "config/host_records.h"
#include "config/wrenlow_ini.h"
#include "config/wwiv5_json.h"
#include "fuzz/support/fuzz_board.h"
#include "fuzz/support/ini_model.h"
#include "platform/dos_path.h"
#include "platform/memory_terminal.h"
#include "tools/fixture/board_fixture.h"

using namespace wrenlow;

namespace {

std::size_t entry_count(const std::string& dir) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::recursive_directory_iterator(dir))
    ++count;
  return count;
}

/// ZONE:NET/NODE, with .POINT and @DOMAIN when there: numbers of 0 to
/// 32767 without leading zeros, the zone not 0, no '.' in the domain (WWIV
/// would take it for the point's).
bool is_ftn_address(const std::string& text) {
  static const std::regex kAddress(
      R"(([1-9][0-9]{0,4}):(0|[1-9][0-9]{0,4})/(0|[1-9][0-9]{0,4})(\.(0|[1-9][0-9]{0,4}))?(@[A-Za-z0-9_-]+)?)");
  std::smatch parts;
  if (!std::regex_match(text, parts, kAddress)) return false;
  for (int part : {1, 2, 3, 5})
    if (parts[part].matched && std::stoul(parts[part].str()) > 32767) return false;
  return true;
}

std::string slurp(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return {};
  std::string bytes;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, got);
  std::fclose(file);
  return bytes;
}

// WRENLOW.CFG's network as the record's layout has it: the directory's 201
// bytes at 115, the name's 16 at 316, each text up to a NUL or its width,
// and the node at 332, little-endian.
struct CfgNetwork {
  std::string name, dir;
  std::uint16_t sysnum = 0;
};

CfgNetwork cfg_network(const std::string& record) {
  auto text = [&](std::size_t offset, std::size_t width) {
    std::string field = record.substr(offset, width);
    return field.substr(0, field.find('\0'));
  };
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(record[at]); };
  return {text(316, 16), text(115, 201), static_cast<std::uint16_t>(byte(332) | byte(333) << 8)};
}

/// The network's own FTN address as served; none on a WWIVnet network.
std::optional<FtnAddress> served_address(const ServedNetwork& served) {
  const FtnNetwork* ftn = served_ftn_network(served.settings);
  if (!ftn) return std::nullopt;
  return ftn->own_address;
}

/// The same board, no point being point 0.
bool same_node(const FtnAddress& a, const FtnAddress& b) {
  return a.zone == b.zone && a.net == b.net && a.node == b.node && a.point.value_or(0) == b.point.value_or(0);
}

/// Whether `section` describes WRENLOW.CFG's network: its name cut to the 15
/// bytes the set-up writes in the record is the record's.
bool names_cfgs(const fuzz::ModelNetwork& section, const CfgNetwork& cfg) {
  return section.name.substr(0, 15) == cfg.name;
}

/// The networks served, by what WRENLOW.INI holds: a section named as
/// WRENLOW.CFG's network is that network, of the section's kind and address;
/// the others follow in the file's order, each as its section gives it.
void require_served_as_ini(const ConfigOutcome& outcome, const CfgNetwork& cfg,
                           const std::vector<fuzz::ModelNetwork>& ini) {
  std::vector<const fuzz::ModelNetwork*> further;
  for (const fuzz::ModelNetwork& section : ini) {
    const bool cfgs = names_cfgs(section, cfg);
    if (!cfgs) further.push_back(&section);
    if (!cfgs || !section.fido) continue;
    const std::optional<FtnAddress> served = served_address(outcome.networks.front());
    fuzz::require(served && same_node(*served, *section.fido_address),
                  "WRENLOW.CFG's network is served at the FTN address WRENLOW.INI gives it");
  }
  fuzz::require(outcome.networks.size() == 1 + further.size(), "WRENLOW.CFG's network, then each further section");
  const ServedNetwork& first = outcome.networks.front();
  fuzz::require(first.name == cfg.name && first.directory == cfg.dir && first.node_number == cfg.sysnum,
                "WRENLOW.CFG's network comes first, as the record names it");
  for (std::size_t i = 0; i < further.size(); ++i) {
    const ServedNetwork& served = outcome.networks[i + 1];
    const fuzz::ModelNetwork& section = *further[i];
    fuzz::require(served.name == section.name && served.directory == section.dir &&
                      served.node_number == section.sysnum,
                  "a further network as its section gives it");
    const std::optional<FtnAddress> address = served_address(served);
    fuzz::require(address.has_value() == section.fido, "a further network of its section's kind");
    if (address)
      fuzz::require(same_node(*address, *section.fido_address), "a further FTN network at its section's address");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::uint8_t shape = input.ConsumeIntegral<std::uint8_t>();
  std::string config_dat = input.ConsumeRandomLengthString(configrec::kSize + 64);
  std::string networks_dat = input.ConsumeRandomLengthString(1024);
  std::string wrenlow_cfg = input.ConsumeRandomLengthString(512);
  std::string config_json = input.ConsumeRandomLengthString(512);
  std::string networks_json = input.ConsumeRandomLengthString(512);
  const bool has_wrenlow_ini = shape & 128;
  std::string wrenlow_ini = has_wrenlow_ini ? input.ConsumeRandomLengthString(2048) : std::string();
  std::string keys = input.ConsumeBytesAsString(input.remaining_bytes());

  const bool has_config_dat = shape & 1;
  const bool has_networks_dat = shape & 2;
  const bool has_wrenlow_cfg = shape & 4;
  const bool steer_datadir = shape & 8;  // most boards keep NETWORKS.DAT where CONFIG.DAT says
  const auto name_case = (shape & 16) ? fixture::NameCase::Lower : fixture::NameCase::Upper;
  const bool has_config_json = shape & 32;  // a WWIV 5 board
  const bool has_networks_json = shape & 64;

  fixture::BoardFixture board(fuzz::fresh_board_dir(), name_case);
  if (steer_datadir) {
    config_dat.resize(std::max(config_dat.size(), configrec::kDatadirOffset + 6), '\0');
    config_dat.replace(configrec::kDatadirOffset, 6, std::string("DATA\\\0", 6));
  }
  if (has_config_dat) board.write_file("CONFIG.DAT", config_dat);
  if (has_networks_dat) board.write_file("DATA\\NETWORKS.DAT", networks_dat);
  if (has_wrenlow_cfg) board.write_file("WRENLOW.CFG", wrenlow_cfg);
  if (has_config_json) board.write_file("config.json", config_json);
  if (has_networks_json) board.write_file("DATA\\networks.json", networks_json);
  // Two texts no WRENLOW.INI holds stand for a file that cannot be read and
  // one too large to be a list of networks.
  const bool ini_unreadable = has_wrenlow_ini && wrenlow_ini == "/";
  if (has_wrenlow_ini && wrenlow_ini == "+") {
    wrenlow_ini = "[TESTNET]\ntype = wwivnet\ndir = net/testnet/\nsysnum = 1\n";
    while (wrenlow_ini.size() <= kWrenlowIniLimit) wrenlow_ini += "; padding to past the limit\n";
  }
  if (ini_unreadable)
    std::filesystem::create_directory(board.root() + "/WRENLOW.INI");
  else if (has_wrenlow_ini)
    board.write_file("WRENLOW.INI", wrenlow_ini);
  const std::size_t entries_before = entry_count(board.root());

  MemoryTerminal terminal(keys);
  bool caller_gone = false;
  ConfigOutcome outcome;
  try {
    outcome = config(terminal, board.root(), network_kinds());
  } catch (const CallerGone&) {
    caller_gone = true;
  }

  const bool config_json_ok = has_config_json && parse_config_json(config_json).value.has_value();
  if (has_config_json ? !config_json_ok : !has_config_dat) {
    fuzz::require(!caller_gone && !outcome.loaded && outcome.exit_status == 1,
                  "no readable board settings is fatal");
  }
  // Known whenever the board's settings are, so a stop is logged where the host keeps its log.
  fuzz::require((outcome.board == BoardVersion::wwiv5) == (!caller_gone && config_json_ok),
                "WWIV 5 exactly where config.json is");
  const bool board_readable = has_config_json ? config_json_ok : has_config_dat;
  const bool cfg_whole = has_wrenlow_cfg && wrenlow_cfg.size() >= wl_config::kSize;
  // WRENLOW.INI as its rules read it, and whether it names WRENLOW.CFG's
  // network as another: either stops every start before the board's list.
  std::optional<std::vector<fuzz::ModelNetwork>> ini;
  bool ini_stops = false;
  if (has_wrenlow_ini) {
    if (!ini_unreadable && wrenlow_ini.size() <= kWrenlowIniLimit) ini = fuzz::model_wrenlow_ini(wrenlow_ini);
    ini_stops = !ini;
  }
  const CfgNetwork cfg = cfg_whole ? cfg_network(wrenlow_cfg) : CfgNetwork{};
  bool any_fido = false;
  for (const fuzz::ModelNetwork& section : ini.value_or(std::vector<fuzz::ModelNetwork>{})) {
    any_fido = any_fido || section.fido;
    if (names_cfgs(section, cfg) && (section.dir.substr(0, 200) != cfg.dir || section.sysnum != cfg.sysnum))
      ini_stops = true;
  }
  // Without the board's list nothing can confirm an FTN network's address.
  const bool no_board_list = !has_networks_dat && !(has_config_json && has_networks_json);
  const bool stop_expected = ini_stops || (ini && any_fido && no_board_list);
  const bool stopped = !outcome.sysop_report.empty() &&
                       terminal.output() == "\r\nGifts cannot be sent now; the sysop has been told why.\r\n";
  if (board_readable && cfg_whole && stop_expected)
    fuzz::require(!outcome.loaded && outcome.exit_status == 1 && stopped,
                  "a WRENLOW.INI that is no list of the networks WRENLOW.CFG's belongs to stops the start");
  if (board_readable && has_wrenlow_cfg && !outcome.loaded) {
    // Every start checks WRENLOW.CFG's network against the board's list: a
    // networks.json that cannot be read is fatal, and a network the board no
    // longer has as set up stops the door with one line to the caller and
    // the reason for the sysop.
    const bool json_unreadable = has_config_json && has_networks_json &&
                                 terminal.output().find("networks.json") != std::string::npos;
    fuzz::require(outcome.exit_status == 1 && (json_unreadable || stopped), "a readable WRENLOW.CFG is loaded");
  } else if (board_readable && has_wrenlow_cfg) {
    fuzz::require(wrenlow_cfg.size() >= wl_config::kSize, "a WRENLOW.CFG cut short is never loaded");
    std::vector<unsigned char> bytes(wrenlow_cfg.begin(), wrenlow_cfg.end());
    fuzz::require(encode_wl_config(outcome.wrenlow_config) == encode_wl_config(decode_wl_config(bytes)),
                  "loaded record is the file's");
    if (ini)
      require_served_as_ini(outcome, cfg, *ini);
    else
      fuzz::require(outcome.networks.size() == 1 && outcome.networks[0].name == cfg.name,
                    "without WRENLOW.INI the door serves WRENLOW.CFG's network alone");
  }
  if (!outcome.loaded && !caller_gone && outcome.exit_status == 0) {
    std::string written = slurp(resolve_dos_path("WRENLOW.CFG", board.root()).path);
    fuzz::require(written.size() == wl_config::kSize, "set-up writes exactly one record");
    fuzz::require(terminal.output().ends_with("\r\nConfiguration Complete.\r\n"), "set-up says so");
    // WRENLOW.INI beside it when there were further networks, or an FTN one, to keep.
    const std::string written_ini = slurp(resolve_dos_path("WRENLOW.INI", board.root()).path);
    fuzz::require(written_ini.empty() || parse_wrenlow_ini(written_ini, network_kinds()).networks.has_value(), "WRENLOW.INI reads back");
    fuzz::require(entry_count(board.root()) == entries_before + (written_ini.empty() ? 1 : 2) - (has_wrenlow_ini ? 1 : 0),
                  "set-up leaves only WRENLOW.CFG and WRENLOW.INI, the old WRENLOW.INI replaced or gone");

    // The next start serves the networks the set-up chose, FTN or WWIVnet,
    // each FTN one with the address the set-up offered it under.
    MemoryTerminal next_start;
    const ConfigOutcome next = config(next_start, board.root(), network_kinds());
    fuzz::require(next.loaded && !next.networks.empty(), "the next start takes what the set-up wrote");
    for (const ServedNetwork& served : next.networks) {
      const FtnNetwork* ftn = served_ftn_network(served.settings);
      if (!ftn) continue;
      const std::string address = format_ftn_address(ftn->own_address);
      fuzz::require(is_ftn_address(address), "an FTN network's own address is ZONE:NET/NODE as WWIV reads it");
      fuzz::require(terminal.output().find("  " + address + "\r\n") != std::string::npos,
                    "the network was offered under the address it is served with");
    }
  } else if (!has_wrenlow_cfg) {
    fuzz::require(entry_count(board.root()) == entries_before, "a failed set-up leaves no file");
  }
  return 0;
}
