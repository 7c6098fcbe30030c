// A whole visit through the in-memory terminal, driven by any key stream,
// over a board whose caller record, node list, art (which may end as an ANSI
// editor saves it) and configured network name and node come from the
// fuzzer. The network directory stays fixed so the door writes nowhere but
// the scratch board. The keys are walked through the visit beside the door,
// and each packet must be the gift they sent; a preview shows the art a gift
// sends.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "door/visit.h"
#include "fuzz/support/art_model.h"
#include "fuzz/support/board_users_model.h"
#include "fuzz/support/caller_keys.h"
#include "fuzz/support/fuzz_board.h"
#include "giftmail/catalogue.h"
#include "giftmail/chain_file.h"
#include "platform/clock.h"
#include "platform/dos_path.h"
#include "platform/memory_terminal.h"
#include "tests/support/outbound_dir.h"
#include "tests/support/packet_walk.h"
#include "tests/support/reader_art_model.h"
#include "tools/fixture/board_fixture.h"

using namespace wrenlow;

namespace {

std::size_t count_of(const std::string& haystack, std::string_view needle) {
  std::size_t count = 0;
  for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1))
    ++count;
  return count;
}

// ---- What the keys must have sent ------------------------------------------------

/// A gift the keys send, as its packet must carry it.
struct ExpectedGift {
  std::string name;          // empty for a user number
  std::uint16_t user_number = 0;
  std::uint16_t node = 0;
  std::string note;          // as typed, or the no-message text
  bool anonymous = false;
  std::string art;
};

/// What the board the fuzzer laid out holds for the dialogue.
struct FuzzedBoard {
  bool caller_ok = false;
  std::uint16_t this_node = 0;
  std::size_t node_records = 0;
  std::set<std::uint16_t> listed;
  std::function<const std::string*(char digit)> art_of;  // null when the kind has none
};

/// Walks the visit the keys drive and gathers every gift that reaches the
/// packet writer.
std::vector<ExpectedGift> gifts_the_keys_send(std::string_view keys, const FuzzedBoard& board) {
  std::vector<ExpectedGift> gifts;
  fuzz::CallerKeys in(keys);
  auto pause = [&] { return in.pause(); };
  fuzz::walk_visit(in, [&](char digit) {
    const std::string* art = board.art_of(digit);
    if (!board.caller_ok || !art) return pause();
    std::optional<std::string> user = in.line(40);
    if (!user) return false;
    std::string_view name = fuzz::without_spaces(*user);
    if (name.empty()) return pause();
    ExpectedGift sent;
    sent.art = *art;
    auto read_name = [&](std::string_view typed) {
      sent.user_number = 0;
      sent.name.clear();
      if (auto number = fuzz::number_typed(typed.starts_with('#') ? typed.substr(1) : typed))
        sent.user_number = *number;
      else
        sent.name = std::string(typed);
    };
    read_name(name);
    for (;;) {
      std::optional<std::string> typed = in.line(5);
      if (!typed) return false;
      std::string_view node = fuzz::without_spaces(*typed);
      if (node == "Q" || node == "q") return true;
      std::optional<std::uint16_t> number = node.empty() ? board.this_node : fuzz::number_typed(node);
      if (!number) continue;
      if (board.node_records == 0) return pause();
      if (board.listed.count(*number) == 0) continue;
      sent.node = *number;
      break;
    }
    // On this board, only one of its users: "Unknown user." and the name
    // again until one is typed, or nothing.
    while (sent.node == board.this_node) {
      if (std::optional<fuzz::ModelUser> user = fuzz::standard_board_user(sent.name, sent.user_number)) {
        if (user->as_sysop) read_name(std::to_string(user->number));
        break;
      }
      std::optional<std::string> again = in.line(40);
      if (!again) return false;
      std::string_view retyped = fuzz::without_spaces(*again);
      if (retyped.empty()) return pause();
      read_name(retyped);
    }
    std::optional<fuzz::NoteAndName> answers = fuzz::note_and_name(in);
    if (!answers) return false;
    sent.note = answers->note;
    sent.anonymous = answers->anonymous;
    gifts.push_back(std::move(sent));
    pause();
    return true;
  });
  return gifts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::uint8_t shape = input.ConsumeIntegral<std::uint8_t>();
  net_networks_rec network{input.ConsumeRandomLengthString(16), "NET\\", input.ConsumeIntegral<std::uint16_t>()};
  std::string chain_txt = input.ConsumeRandomLengthString(256);
  std::string bbsdata_net = input.ConsumeRandomLengthString(68 * 8);
  std::string art = input.ConsumeRandomLengthString(2048);
  // Art as an ANSI editor saves it, with up to three lines of comment.
  if (shape & 32) art = fuzz::with_sauce(art, shape >> 6, static_cast<unsigned char>(shape >> 6), 0);
  const std::string art_sent = fuzz::art_as_sent(art);
  std::string shown_art;  // as the board's caller stream carries it: each LF as CR LF, then the pause's line end
  for (char c : art_sent + "\n\r") {
    if (c == '\n') shown_art.push_back('\r');
    shown_art.push_back(c);
  }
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
  const ChainRead chain = read_chain_txt(board_dir);
  // A caller record the door cannot use ends the visit at once, with status 1.
  fuzz::require(run_visit(terminal, board_dir, clock) == (chain.status == ChainStatus::ok ? 0 : 1),
                "a configured visit ends with status 0, or 1 for a caller record it cannot use");

  // Whatever happened, the outbound files hold whole packets only, one per
  // gift confirmed, each to a node the list holds, from this node.
  std::set<std::uint16_t> listed;
  if (shape & 4)
    for (std::size_t at = 0; at + 68 <= bbsdata_net.size(); at += 68)
      listed.insert(static_cast<std::uint16_t>(static_cast<unsigned char>(bbsdata_net[at]) |
                                               (static_cast<unsigned char>(bbsdata_net[at + 1]) << 8)));
  FuzzedBoard fuzzed;
  fuzzed.caller_ok = chain.status == ChainStatus::ok;
  fuzzed.this_node = network.sysnum;
  fuzzed.node_records = (shape & 4) ? bbsdata_net.size() / 68 : 0;
  fuzzed.listed = listed;
  fuzzed.art_of = [&](char digit) -> const std::string* {
    return (shape & 8) || ((shape & 16) && digit == gift_catalogue[0].digit) ? &art_sent : nullptr;
  };
  const std::string net = resolve_dos_path("NET", board_dir).path;
  auto packets = testing::outbound_packets(net);
  fuzz::require(packets.has_value(), "every outbound file ends at a packet's end");
  fuzz::require(testing::strays(net, {"BBSDATA.NET", "bbsdata.net"}).empty(),
                "no gift's temporary file is left behind");
  // The confirmation could also be shown as art or echoed as typed; only
  // when nothing else can show it must the counts agree exactly.
  const std::size_t confirmed = count_of(terminal.output(), "\x03" "7Giftmail Sent\x03" "0");
  fuzz::require(packets->size() <= confirmed, "no packet without its confirmation");
  std::string typed = fuzz::CallerKeys::echoable(keys);
  auto only_the_door_says = [&](std::string_view what) {
    for (const std::string* text : {&art, &chain_txt, &keys, &typed, &network.name})
      if (text->find(what) != std::string::npos) return false;
    return true;
  };
  if (only_the_door_says("Giftmail")) fuzz::require(packets->size() == confirmed, "one packet per gift confirmed");

  // Each preview of a gift with art shows the art as the gift sends it, then
  // the pause.
  const std::string& output = terminal.output();
  if (only_the_door_says("Now Previewing "))
    for (std::size_t at = output.find("Now Previewing "); at != std::string::npos;
         at = output.find("Now Previewing ", at + 1))
      for (const GiftKind& kind : gift_catalogue) {
        const std::string header = "Now Previewing " + std::string(kind.description) + "...\x03" "0\r\n\r";
        if (output.compare(at, header.size(), header) != 0 || !fuzzed.art_of(kind.digit)) continue;
        fuzz::require(output.compare(at + header.size(), shown_art.size(), shown_art) == 0,
                      "the preview shows the art the gift sends");
      }
  for (const auto& packet : *packets) {
    const bool by_number = packet.header.main_type == net_header_rec::kMainTypeEmail;
    fuzz::require((by_number || packet.header.main_type == net_header_rec::kMainTypeEmailByName) &&
                      packet.header.fromsys == network.sysnum,
                  "packet header names the type and this node");
    fuzz::require(by_number == (packet.header.touser != 0), "a user number exactly when sent to one");
    fuzz::require(listed.count(packet.header.tosys) == 1, "packet goes to a listed node");
    const std::string art_carried = testing::art_as_carried(art_sent);
    auto gift = testing::split_gift_text(packet, art_carried.size());
    fuzz::require(gift.has_value() && gift->art == art_carried, "packet carries the art whole, as WWIV's reader needs it");
  }

  // Each packet is the gift the keys asked for, on the network configured:
  // WRENLOW.CFG holds the name up to its NUL, at most 15 bytes.
  const std::vector<ExpectedGift> expected = gifts_the_keys_send(keys, fuzzed);
  fuzz::require(packets->size() == expected.size(), "one packet per gift the keys send");
  const std::string net_name = network.name.substr(0, std::min(network.name.find('\0'), std::size_t{15}));
  const std::string title = "A gift for you from the " + net_name + " Tansywick!";
  const std::string sender = "Wrenlow v1.03 on " + net_name + " @" + std::to_string(network.sysnum);
  auto without_line_ends = [](const std::string& field) {
    std::string kept;
    for (char c : field)
      if (c != '\r' && c != '\n') kept.push_back(c);
    return kept;
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const ExpectedGift& want = expected[i];
    const net_header_rec& header = (*packets)[i].header;
    const std::uint16_t caller_number = want.anonymous ? 0 : chain.caller.user_number;
    fuzz::require(header.tosys == want.node && header.touser == want.user_number &&
                      header.fromuser == caller_number && header.minor_type == 0 && header.list_len == 0 &&
                      header.method == 0 && header.daten == 984663907,
                  "the header names the node and users typed");
    std::string signature = "\x03" "7<Anonymous>";
    if (!want.anonymous) {
      const std::string number_and_node =
          " #" + std::to_string(chain.caller.user_number) + " @" + std::to_string(network.sysnum);
      signature = chain.caller.alias.substr(0, 80 - 18 - number_and_node.size()) + number_and_node;
    }
    std::string text;
    if (want.user_number == 0) text += want.name + '\0';
    text += testing::art_as_shown(without_line_ends(title)) + '\0' + testing::art_as_shown(without_line_ends(sender)) +
            "\r\n" + "03/15/01 13:45:07\r\n";
    text += testing::art_as_carried(want.art) + "\r\n";
    text += fuzz::note_line(want.note) + "\r\n" + fuzz::signature_line(testing::art_as_shown(signature)) + "\r\n";
    fuzz::require((*packets)[i].text == text, "the text is the destination, note and signature typed");
  }
  return 0;
}
