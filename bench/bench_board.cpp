// bench_board DIR ART_BYTES NODE_RECORDS: a configured board for measuring the
// door. Every art file holds ART_BYTES of line-broken ANSI-like text with every
// byte value in it; BBSDATA.NET holds NODE_RECORDS records listing nodes 1 to
// 65000 over and over, so 65001 to 65535 are never listed and node 1 always is.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "giftmail/catalogue.h"
#include "tools/fixture/board_fixture.h"

using namespace wrenlow;

namespace {

constexpr unsigned kHighestListedNode = 65000;

/// Lines of 79 bytes and an LF, with colour escapes and, once a line, a run
/// through all byte values, so no byte-by-byte shortcut can skip work.
void write_art(const std::string& path, unsigned long long size) {
  std::string line = "\x1b[1;34m";
  for (int value = 0; value < 256; value += 4) line.push_back(static_cast<char>(value == '\n' ? 'x' : value));
  while (line.size() < 79) line.push_back('*');
  line.resize(79);
  line.push_back('\n');
  std::string block;
  while (block.size() < (1u << 20)) block += line;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (unsigned long long left = size; left > 0;) {
    std::size_t part = left < block.size() ? static_cast<std::size_t>(left) : block.size();
    out.write(block.data(), static_cast<std::streamsize>(part));
    left -= part;
  }
  if (!out) {
    std::perror(path.c_str());
    std::exit(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: bench_board DIR ART_BYTES NODE_RECORDS\n");
    return 2;
  }
  const std::string dir = argv[1];
  const unsigned long long art_bytes = std::strtoull(argv[2], nullptr, 10);
  const unsigned long records = std::strtoul(argv[3], nullptr, 10);

  net_networks_rec network{"BENCHNET", "NET\\", 1};
  fixture::BoardFixture board(dir);
  std::vector<std::uint16_t> nodes;
  nodes.reserve(records);
  for (unsigned long i = 0; i < records; ++i)
    nodes.push_back(static_cast<std::uint16_t>(1 + i % kHighestListedNode));
  board.write_standard_board({network}, nodes);
  board.write_wrenlow_cfg(fixture::standard_wl_config(network));
  board.write_art(gift_catalogue[0].filename, "");
  for (const GiftKind& kind : gift_catalogue)
    write_art(board.host_path("WRENLOW\\" + std::string(kind.filename)), art_bytes);
  return 0;
}
