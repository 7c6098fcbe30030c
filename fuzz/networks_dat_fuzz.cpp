// NETWORKS.DAT of any length, against WWIV's own record layout: each record
// decoded, and the first-run set-up offering exactly the WWIVnet networks
// (type 0) of its whole records, by name and node, in file order.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "giftmail/network_kinds.h"
#include "config/config.h"
#include "config/host_records.h"
#include "fuzz/support/fuzz_board.h"
#include "platform/memory_terminal.h"
#include "tools/fixture/board_fixture.h"

using namespace wrenlow;

namespace {

// WWIV's net_networks_rec: type, name[16], dir[69], sysnum, 12 bytes unused.
constexpr std::size_t kRecord = 100;
constexpr std::size_t kName = 1, kNameWidth = 16, kDir = 17, kDirWidth = 69, kSysnum = 86;

struct ModelNetwork {
  unsigned type;
  std::string name, dir;
  unsigned sysnum;
};

/// A fixed-width field up to its first NUL.
std::string field(std::string_view record, std::size_t at, std::size_t width) {
  std::string_view text = record.substr(at, width);
  return std::string(text.substr(0, text.find('\0')));
}

std::vector<ModelNetwork> model_records(std::string_view file) {
  std::vector<ModelNetwork> records;
  for (std::size_t at = 0; at + kRecord <= file.size(); at += kRecord) {
    std::string_view record = file.substr(at, kRecord);
    records.push_back({static_cast<unsigned char>(record[0]), field(record, kName, kNameWidth),
                       field(record, kDir, kDirWidth),
                       static_cast<unsigned>(static_cast<unsigned char>(record[kSysnum]) |
                                             (static_cast<unsigned char>(record[kSysnum + 1]) << 8))});
  }
  return records;
}

std::string with_crlf(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file(reinterpret_cast<const char*>(data), size);
  const std::vector<ModelNetwork> model = model_records(file);

  for (std::size_t i = 0; i < model.size(); ++i) {
    std::span<const std::uint8_t, kRecord> bytes(data + i * kRecord, kRecord);
    const net_networks_rec record = decode_net_networks_rec(bytes);
    const ModelNetwork& want = model[i];
    fuzz::require(record.type == want.type, "type is the first byte");
    fuzz::require(record.name == want.name, "name is bytes 1 to 16, up to a NUL");
    fuzz::require(record.dir == want.dir, "dir is bytes 17 to 85, up to a NUL");
    fuzz::require(record.sysnum == want.sysnum, "sysnum is bytes 86 and 87, little-endian");
  }

  // Decline every network offered: the set-up names each WWIVnet one, and
  // only those, then finds none configured.
  fixture::BoardFixture board(fuzz::fresh_board_dir());
  board.write_standard_board({}, {});
  board.write_file("DATA\\NETWORKS.DAT", file);
  MemoryTerminal terminal(std::string(model.size() + 1, 'N'));
  const ConfigOutcome outcome = config(terminal, board.root(), network_kinds());
  std::string expected = "\nWRENLOW.CFG not found.  Creating new configuration file.\n";
  for (const ModelNetwork& network : model)
    if (network.type == 0)
      expected += "\nNetwork  : " + network.name + "  @" + std::to_string(network.sysnum) +
                  "\nConfigure for this network [Y/N]? ";
  expected += "\nNo Networks Configured.\n";
  fuzz::require(!outcome.loaded && outcome.exit_status == 1, "declining every network configures none");
  fuzz::require(terminal.output() == with_crlf(expected), "the set-up offers each WWIVnet network by name and node");
  return 0;
}
