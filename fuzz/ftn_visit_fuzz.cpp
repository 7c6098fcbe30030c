// A whole visit on a WWIV 5 board set up for an FTN network, driven by any
// key stream, over a board the input lays out: the network's name, this
// board's address, its nodelist (the sample, any text, a base whose file is
// gone, or none), its pipe code switches, the art, and the caller in
// chain.txt. The keys are walked through the visit beside the door, and each
// packet must be the netmail they sent: the name and address typed, the
// caller or Anonymous, the note, the art as a gift sends it; and the FTN
// exporter must take each whole.

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "door/visit.h"
#include "fuzz/support/art_model.h"
#include "fuzz/support/board_users_model.h"
#include "fuzz/support/caller_keys.h"
#include "fuzz/support/ftn_keys.h"
#include "fuzz/support/fuzz_board.h"
#include "fuzz/support/nodelist_model.h"
#include "giftmail/catalogue.h"
#include "giftmail/chain_file.h"
#include "platform/clock.h"
#include "platform/memory_terminal.h"
#include "tests/support/networkf_model.h"
#include "tests/support/reader_art_model.h"
#include "tests/support/outbound_dir.h"
#include "tools/fixture/board_fixture.h"
#include "tools/fixture/wwiv5_files.h"

using namespace wrenlow;

namespace {

constexpr std::uint16_t kSysnum = 1;
constexpr std::uint16_t kOutThroughFtn = 32765;
constexpr std::array<std::string_view, 4> kNetNames = {"FidoNet", "AgoraNet", "fsxNet", "Wren Net"};
constexpr std::array<std::string_view, 4> kOwnDomains = {"", "fidonet", "FidoNet", "agoranet"};

enum class NodelistKind { sample, fuzzed, file_gone, none };

/// What the board the input laid out holds for the dialogue.
struct FtnBoard {
  std::string net_name;
  std::string own_node;    // this board's address without its domain
  fuzz::TypedFtnAddress own;  // the same, as numbers
  std::string own_domain;  // empty when networks.json gives none
  NodelistKind nodelist = NodelistKind::sample;
  std::set<fuzz::Address> listed;  // when the nodelist is read
  std::optional<ChainCaller> caller;
  std::string art;
  // As networks.json has them; none when left out.
  std::optional<bool> allow_any_pipe_codes, wwiv_pipe_color_codes;

  /// How the exporter treats a `|`: both switches on when left out.
  FtnPipeCodes pipe_codes() const {
    return {allow_any_pipe_codes.value_or(true), wwiv_pipe_color_codes.value_or(true)};
  }

  /// The one domain a typed address may name.
  std::string domain() const { return own_domain.empty() ? net_name : own_domain; }
};

struct ExpectedNetmail {
  std::string field;  // the destination field: the name, with the address when not for this board
  std::uint16_t tosys = 0;
  fuzz::NoteAndName answers;
};

/// `typed` when it is an address on the board's network, listed or not;
/// nullopt for anything else.
std::optional<fuzz::TypedFtnAddress> address_on_the_network(std::string_view typed, const FtnBoard& board) {
  std::optional<fuzz::TypedFtnAddress> address = fuzz::typed_ftn_address(typed);
  std::string domain = board.domain();
  for (char& c : domain) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  if (!address || (!address->domain.empty() && !fuzz::same_domain(address->domain, domain))) return std::nullopt;
  return address;
}

/// The address as the exporter must get it, when `typed` is one on the
/// board's network that its nodelist lists (any, when it keeps none); nullopt
/// for anything else.
std::optional<std::string> listed_address(std::string_view typed, const FtnBoard& board) {
  std::optional<fuzz::TypedFtnAddress> address = address_on_the_network(typed, board);
  if (!address) return std::nullopt;
  if (board.nodelist != NodelistKind::none && board.listed.count({address->zone, address->net, address->node}) == 0)
    return std::nullopt;
  return address->formatted;
}

std::vector<ExpectedNetmail> netmail_the_keys_send(std::string_view keys, const FtnBoard& board) {
  std::vector<ExpectedNetmail> sent;
  fuzz::CallerKeys in(keys);
  auto pause = [&] { return in.pause(); };
  fuzz::walk_visit(in, [&](char) {
    if (!board.caller) return pause();
    // The name asked until the network can carry it: nullopt once the keys
    // have run out, empty when nothing was typed.
    auto name_typed = [&]() -> std::optional<std::string> {
      for (;;) {
        // The name question stops at the 35 characters an FTN To field holds.
        std::optional<std::string> typed = in.line(35);
        if (!typed) return std::nullopt;
        std::string_view answer = fuzz::without_spaces(*typed);
        if (answer.empty() || fuzz::can_be_addressed(answer)) return std::string(answer);
      }
    };
    std::optional<std::string> name = name_typed();
    if (!name) return false;
    if (name->empty()) return pause();
    ExpectedNetmail gift;
    for (;;) {
      std::optional<std::string> typed = in.line(40);
      if (!typed) return false;
      std::string_view answer = fuzz::without_spaces(*typed);
      if (answer == "Q" || answer == "q") return true;
      if (answer.empty()) {
        gift.field = *name;
        gift.tosys = kSysnum;
        break;
      }
      // The board's own address, with a domain or point 0 or not, is this board.
      const std::optional<fuzz::TypedFtnAddress> typed_address = address_on_the_network(answer, board);
      if (typed_address && typed_address->zone == board.own.zone && typed_address->net == board.own.net &&
          typed_address->node == board.own.node && typed_address->point.value_or(0) == board.own.point.value_or(0)) {
        gift.field = *name;
        gift.tosys = kSysnum;
        break;
      }
      // A nodelist named but gone confirms no address: no gift.
      if (board.nodelist == NodelistKind::file_gone && typed_address) return pause();
      if (std::optional<std::string> address = listed_address(answer, board)) {
        gift.field = *name + " (" + *address + ")";
        gift.tosys = kOutThroughFtn;
        break;
      }
    }
    // On this board, only one of its users, by handle; SYSOP is user #1,
    // named by handle, as the netmail carries no number.
    while (gift.tosys == kSysnum) {
      if (std::optional<fuzz::ModelUser> user = fuzz::standard_board_user(gift.field, 0)) {
        if (user->as_sysop) gift.field = user->handle;
        break;
      }
      name = name_typed();
      if (!name) return false;
      if (name->empty()) return pause();
      gift.field = *name;
    }
    std::optional<fuzz::NoteAndName> answers = fuzz::note_and_name(in);
    if (!answers) return false;
    gift.answers = *answers;
    sent.push_back(std::move(gift));
    pause();
    return true;
  });
  return sent;
}

/// The caller's alias as an FTN From field: without '#', '@' and '(', and
/// without a CR or LF, which its line cannot carry; no spaces around it, at
/// most 35 bytes; "User N" when nothing is left of it.
std::string sender_field(const ChainCaller& caller) {
  std::string kept;
  for (char c : caller.alias)
    if (c != '#' && c != '@' && c != '(' && c != '\r' && c != '\n') kept.push_back(c);
  std::string field(fuzz::without_spaces(fuzz::without_spaces(kept).substr(0, 35)));
  return field.empty() ? "User " + std::to_string(caller.user_number) : field;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  FtnBoard board;
  board.net_name = kNetNames[input.ConsumeIntegralInRange<std::size_t>(0, kNetNames.size() - 1)];
  board.own_domain = kOwnDomains[input.ConsumeIntegralInRange<std::size_t>(0, kOwnDomains.size() - 1)];
  if (input.ConsumeBool()) {
    board.own_node = "1:99/42";  // in the sample nodelist
  } else {
    board.own_node = std::to_string(input.ConsumeIntegralInRange<unsigned>(1, 3)) + ":" +
                     std::to_string(input.ConsumeIntegralInRange<unsigned>(0, 300)) + "/" +
                     std::to_string(input.ConsumeIntegralInRange<unsigned>(0, 5000));
    if (input.ConsumeBool()) board.own_node += "." + std::to_string(input.ConsumeIntegralInRange<unsigned>(0, 9));
  }
  board.own = *address_on_the_network(board.own_node, board);
  board.nodelist = static_cast<NodelistKind>(input.ConsumeIntegralInRange<int>(0, 3));
  const std::string nodelist_base = input.ConsumeBool() ? "NODELIST" : "nodelist";
  const auto user_number = input.ConsumeIntegralInRange<unsigned>(0, 65536);
  const bool own_alias = input.ConsumeBool();
  const bool own_art = input.ConsumeBool();
  const bool sauce = input.ConsumeBool();
  const auto comment_lines = input.ConsumeIntegralInRange<int>(0, 3);
  const auto said_lines = input.ConsumeIntegralInRange<unsigned char>(0, 4);
  const auto padding = input.ConsumeIntegralInRange<std::size_t>(0, 2);
  const std::string alias = own_alias ? input.ConsumeRandomLengthString(90) : "Sample Caller";
  const std::string nodelist_text = board.nodelist == NodelistKind::fuzzed ? input.ConsumeRandomLengthString(2048)
                                                                           : fixture::wwiv5_sample_nodelist();
  board.art = own_art ? input.ConsumeRandomLengthString(2048) : "plain art\r\n";
  if (sauce) board.art = fuzz::with_sauce(board.art, comment_lines, said_lines, padding);
  auto pipe_switch = [&input]() -> std::optional<bool> {
    const int value = input.ConsumeIntegralInRange<int>(0, 2);
    return value == 0 ? std::nullopt : std::optional<bool>(value == 1);
  };
  board.allow_any_pipe_codes = pipe_switch();
  board.wwiv_pipe_color_codes = pipe_switch();
  const std::string keys = input.ConsumeRemainingBytesAsString();

  const std::string& root = fuzz::fresh_board_dir();
  fixture::BoardFixture fixture(root, fixture::NameCase::Lower);
  fixture::Wwiv5Network ftn{fixture::Wwiv5NetType::fido, board.net_name, "net/ftn/", kSysnum,
                            board.own_node + (board.own_domain.empty() ? "" : "@" + board.own_domain),
                            board.nodelist == NodelistKind::none ? "" : nodelist_base,
                            board.allow_any_pipe_codes, board.wwiv_pipe_color_codes};
  const std::vector<fixture::Wwiv5Network> networks = {fixture::standard_wwiv5_networks()[0], ftn};
  fixture.write_wwiv5_board(networks, {1, 12, 42});
  fixture.write_wrenlow_cfg(fixture::wwiv5_wl_config(ftn));
  const std::string nodelist_file = "net/ftn/" + fixture::wwiv5_nodelist_name(ftn);
  if (board.nodelist == NodelistKind::fuzzed) fixture.write_file_as_named(nodelist_file, nodelist_text);
  if (board.nodelist == NodelistKind::file_gone) std::filesystem::remove(root + "/" + nodelist_file);
  std::filesystem::create_directories(root + "/net/ftn");  // where the gifts go, nodelist or not
  board.listed = fuzz::model_listed(nodelist_text);
  const std::string chain_file = root + "/e/1/temp/chain.txt";
  fixture.write_wwiv5_chain_txt(
      1, fixture::wwiv5_chain_txt(user_number, alias, "Real Name", fixture::standard_wwiv5_config(), 1));
  for (const GiftKind& kind : gift_catalogue) fixture.write_art(kind.filename, board.art);
  const ChainRead chain = read_chain_txt(root, chain_file);
  if (chain.status == ChainStatus::ok) board.caller = chain.caller;

  MemoryTerminal terminal(keys);
  FixedClock clock({{2001, 3, 15, 13, 45, 7}, 984663907});
  // A caller record the door cannot use ends the visit at once, with status 1.
  fuzz::require(run_visit(terminal, root, clock, chain_file) == (board.caller ? 0 : 1),
                "a configured visit ends with status 0, or 1 for a caller record it cannot use");

  auto packets = testing::outbound_packets(root + "/net/ftn");
  fuzz::require(packets.has_value(), "every outbound file ends at a packet's end");
  const std::vector<ExpectedNetmail> expected = netmail_the_keys_send(keys, board);
  fuzz::require(packets->size() == expected.size(), "one packet per gift the keys send");
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const ExpectedNetmail& want = expected[i];
    const bool anonymous = want.answers.anonymous;
    const net_header_rec& header = (*packets)[i].header;
    fuzz::require(header.tosys == want.tosys && header.touser == 0 && header.fromsys == kSysnum &&
                      header.fromuser == (anonymous ? 0 : board.caller->user_number) && header.main_type == 7 &&
                      header.minor_type == 0 && header.list_len == 0 && header.method == 0 &&
                      header.daten == 984663907,
                  "the header is netmail from the caller to the address typed");
    std::string signature = "\x03" "7<Anonymous>";
    if (!anonymous) {
      // The alias gives way so the signature line stays within 80 bytes.
      const std::string number_and_node = " #" + std::to_string(board.caller->user_number) + " @" + board.own_node;
      signature = board.caller->alias.substr(0, 80 - 18 - number_and_node.size()) + number_and_node;
    }
    // An SGR reset opens the text after the date line, where the exporter
    // skips every CR and LF.
    const std::string text = fuzz::as_the_exporter_must_get_it(
        want.field + '\0' + "A gift for you from the " + board.net_name + " Tansywick!" + '\0' +
            (anonymous ? "Anonymous" : testing::art_as_shown(sender_field(*board.caller))) + "\r\n" + "03/15/01 13:45:07\r\n" +
            "\x1B[0m" + testing::art_lines_as_carried(fuzz::art_as_sent(board.art)) + "\r\n" +
            fuzz::note_line(want.answers.note) + "\r\n" + fuzz::signature_line(testing::art_as_shown(signature)) + "\r\n",
        board.pipe_codes());
    fuzz::require((*packets)[i].text == text, "the text is the name, address, note and sender typed");
    fuzz::require(!testing::networkf_export((*packets)[i].text, board.pipe_codes()).stopped,
                  "no key the caller types stops the FTN exporter");
  }
  return 0;
}
