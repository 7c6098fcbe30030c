// A whole visit through the in-memory terminal, driven by any key stream,
// over a board whose caller record, node list, art and configured network
// name and node come from the fuzzer. The network directory stays fixed so
// the door writes nowhere but the scratch board.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <set>

#include "door/visit.h"
#include "fuzz/support/fuzz_board.h"
#include "giftmail/catalogue.h"
#include "platform/clock.h"
#include "platform/dos_path.h"
#include "platform/memory_terminal.h"
#include "tests/support/outbound_dir.h"
#include "tests/support/packet_walk.h"
#include "tools/fixture/board_fixture.h"

using namespace wrenlow;

namespace {

std::size_t count_of(const std::string& haystack, std::string_view needle) {
  std::size_t count = 0;
  for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1))
    ++count;
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::uint8_t shape = input.ConsumeIntegral<std::uint8_t>();
  net_networks_rec network{input.ConsumeRandomLengthString(16), "NET\\", input.ConsumeIntegral<std::uint16_t>()};
  std::string chain_txt = input.ConsumeRandomLengthString(256);
  std::string bbsdata_net = input.ConsumeRandomLengthString(68 * 8);
  std::string art = input.ConsumeRandomLengthString(2048);
  std::string keys = input.ConsumeBytesAsString(input.remaining_bytes());

  fixture::BoardFixture board(fuzz::fresh_board_dir(),
                              (shape & 1) ? fixture::NameCase::Lower : fixture::NameCase::Upper);
  board.write_standard_board({network}, {});
  board.write_wrenlow_cfg(fixture::standard_wl_config(network));
  if (shape & 2) board.write_chain_txt(chain_txt);
  if (shape & 4) board.write_file("NET\\BBSDATA.NET", bbsdata_net);
  if (shape & 8) {
    for (const GiftKind& kind : gift_catalogue) board.write_art(kind.filename, art);
  } else if (shape & 16) {
    board.write_art(gift_catalogue[0].filename, art);
  }

  MemoryTerminal terminal(keys);
  FixedClock clock({{2001, 3, 15, 13, 45, 7}, 984663907});
  const std::string board_dir = board.root();
  fuzz::require(run_visit(terminal, board_dir, clock) == 0, "a configured visit ends with status 0");

  // Whatever happened, the outbound files hold whole packets only, one per
  // gift confirmed, each to a node the list holds, from this node.
  std::set<std::uint16_t> listed;
  if (shape & 4)
    for (std::size_t at = 0; at + 68 <= bbsdata_net.size(); at += 68)
      listed.insert(static_cast<std::uint16_t>(static_cast<unsigned char>(bbsdata_net[at]) |
                                               (static_cast<unsigned char>(bbsdata_net[at + 1]) << 8)));
  const std::string net = resolve_dos_path("NET", board_dir).path;
  auto packets = testing::outbound_packets(net);
  fuzz::require(packets.has_value(), "every outbound file ends at a packet's end");
  fuzz::require(testing::strays(net, {"BBSDATA.NET", "bbsdata.net"}).empty(),
                "no gift's temporary file is left behind");
  // The confirmation could also be shown as art or echoed as typed; only
  // when nothing else can show it must the counts agree exactly.
  const std::size_t confirmed = count_of(terminal.output(), "\x03" "7Giftmail Sent\x03" "0");
  fuzz::require(packets->size() <= confirmed, "no packet without its confirmation");
  const bool only_the_door_says_it = [&] {
    for (const std::string* text : {&art, &chain_txt, &keys, &network.name})
      if (text->find("Giftmail") != std::string::npos) return false;
    return true;
  }();
  if (only_the_door_says_it) fuzz::require(packets->size() == confirmed, "one packet per gift confirmed");
  for (const auto& packet : *packets) {
    const bool by_number = packet.header.main_type == net_header_rec::kMainTypeEmail;
    fuzz::require((by_number || packet.header.main_type == net_header_rec::kMainTypeEmailByName) &&
                      packet.header.fromsys == network.sysnum,
                  "packet header names the type and this node");
    fuzz::require(by_number == (packet.header.touser != 0), "a user number exactly when sent to one");
    fuzz::require(listed.count(packet.header.tosys) == 1, "packet goes to a listed node");
    auto gift = testing::split_gift_text(packet, art.size());
    fuzz::require(gift.has_value() && gift->art == art, "packet carries the art whole");
  }
  return 0;
}
