// A whole visit on a WWIV 5 board, driven by any key stream, for a caller
// whose chain.txt comes from the fuzzer: whatever it says about the caller's
// terminal (line 14) and the node's sysop log (lines 17 and 19), a terminal
// without ANSI gets no escape sequence, and the log lines go to that one file
// in the gfiles directory or nowhere. Line 17 is one of a few directories
// below the scratch board, so a fault writes nowhere else.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>

#include "door/visit.h"
#include "fuzz/support/fuzz_board.h"
#include "giftmail/chain_file.h"
#include "giftmail/catalogue.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/memory_terminal.h"
#include "tools/fixture/board_fixture.h"
#include "tools/fixture/wwiv5_files.h"

using namespace wrenlow;

namespace {

/// Everything in a file, "" when it is not there.
std::string contents(const std::string& path) {
  FileError ignored;
  auto bytes = read_file_start(path, 1 << 20, ignored);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

bool has_colour_code(const std::string& text) {
  for (std::size_t at = text.find('\x03'); at != std::string::npos; at = text.find('\x03', at + 1))
    if (at + 1 < text.size() && text[at + 1] >= '0' && text[at + 1] <= '9') return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  static constexpr std::array<std::string_view, 4> kGfilesDirs = {"gfiles/", "GFILES\\", "gfiles", "nogfiles/"};
  const std::string_view gfiles_dir = kGfilesDirs[input.ConsumeIntegralInRange<std::size_t>(0, 3)];
  std::string chain_txt = input.ConsumeRandomLengthString(1024);
  std::string keys = input.ConsumeBytesAsString(input.remaining_bytes());
  chain_txt = fixture::with_chain_lines(chain_txt, {{17, std::string(gfiles_dir)}});

  const std::string& root = fuzz::fresh_board_dir();
  fixture::BoardFixture board(root, fixture::NameCase::Lower);
  const std::vector<fixture::Wwiv5Network> networks = fixture::standard_wwiv5_networks();
  board.write_wwiv5_board(networks, {1, 12, 42});
  board.write_wrenlow_cfg(fixture::wwiv5_wl_config(networks[0]));
  for (const GiftKind& kind : gift_catalogue) board.write_art(kind.filename, "plain art\r\n");
  board.write_wwiv5_chain_txt(1, chain_txt);
  std::filesystem::create_directory(root + "/gfiles");

  MemoryTerminal terminal(keys);
  FixedClock clock({{2001, 3, 15, 13, 45, 7}, 984663907});
  const std::string chain_file = root + "/e/1/temp/chain.txt";
  const bool caller_ok = read_chain_txt(root, chain_file).status == ChainStatus::ok;
  fuzz::require(run_visit(terminal, root, clock, chain_file) == (caller_ok ? 0 : 1),
                "a configured visit ends with status 0, or 1 for a caller record it cannot use");

  const Wwiv5ChainSettings settings = parse_wwiv5_chain_settings(chain_txt);
  const std::string& output = terminal.output();
  fuzz::require(!has_colour_code(output), "no colour code reaches a WWIV 5 caller");
  if (!settings.ansi) fuzz::require(output.find('\x1b') == std::string::npos, "no escape without ANSI");

  // The sysop log: the one file line 19 names, or none at all.
  const std::string log_path = wwiv5_sysop_log_path(settings, root);
  std::vector<std::string> in_gfiles;
  for (const auto& entry : std::filesystem::directory_iterator(root + "/gfiles"))
    in_gfiles.push_back(entry.path().string());
  fuzz::require(in_gfiles.size() <= 1, "at most the one sysop log in gfiles");
  fuzz::require(!std::filesystem::exists(root + "/nogfiles"), "no directory made for the log");
  const std::string own_log = contents(root + "/WRENLOW.LOG");
  const auto own_lines = std::count(own_log.begin(), own_log.end(), '\n');
  if (!in_gfiles.empty()) {
    fuzz::require(log_path == in_gfiles[0], "the sysop log is the file line 19 names");
    const std::string log = contents(log_path);
    std::size_t lines = 0;
    for (std::size_t at = 0; at < log.size(); ++lines) {
      std::size_t end = log.find("\r\n", at);
      fuzz::require(end != std::string::npos, "each sysop log line ends with CR LF");
      std::string_view line(log.data() + at, end - at);
      fuzz::require(line.starts_with("   Wrenlow: ") && line.find_first_of("\r\n") == std::string_view::npos,
                    "a sysop log line is WWIV's form, one line");
      at = end + 2;
    }
    fuzz::require(static_cast<long>(lines) == own_lines, "the sysop log hears of each gift WRENLOW.LOG does");
  } else if (!log_path.empty() && gfiles_dir != "nogfiles/" && settings.sysop_log.size() <= 255) {
    fuzz::require(own_lines == 0, "the sysop log is written whenever WRENLOW.LOG is");
  }
  return 0;
}
