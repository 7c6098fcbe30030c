// The whole start-up, config(), over a board whose CONFIG.DAT, NETWORKS.DAT,
// WRENLOW.CFG and WWIV 5 JSON files hold whatever the fuzzer makes, with its
// keys at the question.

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::uint8_t shape = input.ConsumeIntegral<std::uint8_t>();
  std::string config_dat = input.ConsumeRandomLengthString(configrec::kSize + 64);
  std::string networks_dat = input.ConsumeRandomLengthString(1024);
  std::string wrenlow_cfg = input.ConsumeRandomLengthString(512);
  std::string config_json = input.ConsumeRandomLengthString(512);
  std::string networks_json = input.ConsumeRandomLengthString(512);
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
  if ((has_config_json ? config_json_ok : has_config_dat) && has_wrenlow_cfg && !outcome.loaded) {
    // Every start checks WRENLOW.CFG's network against the board's list: a
    // networks.json that cannot be read is fatal, and a network the board no
    // longer has as set up stops the door with one line to the caller and
    // the reason for the sysop.
    const bool json_unreadable = has_config_json && has_networks_json &&
                                 terminal.output().find("networks.json") != std::string::npos;
    const bool stopped = !outcome.sysop_report.empty() &&
                         terminal.output() == "\r\nGifts cannot be sent now; the sysop has been told why.\r\n";
    fuzz::require(outcome.exit_status == 1 && (json_unreadable || stopped), "a readable WRENLOW.CFG is loaded");
  } else if ((has_config_json ? config_json_ok : has_config_dat) && has_wrenlow_cfg) {
    fuzz::require(wrenlow_cfg.size() >= wl_config::kSize, "a WRENLOW.CFG cut short is never loaded");
    std::vector<unsigned char> bytes(wrenlow_cfg.begin(), wrenlow_cfg.end());
    fuzz::require(encode_wl_config(outcome.wrenlow_config) == encode_wl_config(decode_wl_config(bytes)),
                  "loaded record is the file's");
    fuzz::require(outcome.networks.size() == 1 && outcome.networks[0].name == outcome.wrenlow_config.net_name,
                  "without WRENLOW.INI the door serves WRENLOW.CFG's network alone");
  }
  if (!outcome.loaded && !caller_gone && outcome.exit_status == 0) {
    std::string written = slurp(resolve_dos_path("WRENLOW.CFG", board.root()).path);
    fuzz::require(written.size() == wl_config::kSize, "set-up writes exactly one record");
    fuzz::require(terminal.output().ends_with("\r\nConfiguration Complete.\r\n"), "set-up says so");
    // WRENLOW.INI beside it when there were further networks, or an FTN one, to keep.
    const std::string ini = slurp(resolve_dos_path("WRENLOW.INI", board.root()).path);
    fuzz::require(ini.empty() || parse_wrenlow_ini(ini, network_kinds()).networks.has_value(), "WRENLOW.INI reads back");
    fuzz::require(entry_count(board.root()) == entries_before + (ini.empty() ? 1 : 2),
                  "set-up leaves only WRENLOW.CFG and WRENLOW.INI");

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
