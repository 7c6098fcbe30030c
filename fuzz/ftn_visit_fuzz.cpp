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
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "door/visit.h"
#include "fuzz/support/art_model.h"
#include "fuzz/support/caller_keys.h"
#include "fuzz/support/fuzz_board.h"
#include "fuzz/support/nodelist_model.h"
#include "giftmail/catalogue.h"
#include "giftmail/chain_file.h"
#include "platform/clock.h"
#include "platform/memory_terminal.h"
#include "tests/support/networkf_model.h"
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

std::string lower(std::string_view text) {
  std::string out;
  for (char c : text) out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  return out;
}

/// A number of an address, 0 to 32767, leading zeros allowed.
std::optional<unsigned> address_number(const std::string& digits) {
  std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return 0;
  if (digits.size() - first > 5) return std::nullopt;
  unsigned value = static_cast<unsigned>(std::stoul(digits.substr(first)));
  if (value > 32767) return std::nullopt;
  return value;
}

/// An address typed on the board's network: as the exporter must get it,
/// and its zone, net and node (for a point, its node's).
struct TypedAddress {
  std::string text;
  fuzz::Address node;
  std::optional<unsigned> point;
};

/// `typed` when it is an address on the board's network, listed or not;
/// nullopt for anything else.
std::optional<TypedAddress> address_on_the_network(std::string_view typed, const FtnBoard& board) {
  static const std::regex kAddress(R"(([0-9]+):([0-9]+)/([0-9]+)(\.([0-9]+))?(@([A-Za-z0-9._-]+))?)");
  std::match_results<std::string_view::const_iterator> parts;
  if (!std::regex_match(typed.begin(), typed.end(), parts, kAddress)) return std::nullopt;
  std::optional<unsigned> zone = address_number(parts[1]), net = address_number(parts[2]),
                          node = address_number(parts[3]);
  if (!zone || !net || !node || *zone == 0) return std::nullopt;
  TypedAddress address{std::to_string(*zone) + ":" + std::to_string(*net) + "/" + std::to_string(*node),
                       {*zone, *net, *node}, std::nullopt};
  if (parts[4].matched) {
    address.point = address_number(parts[5]);
    if (!address.point) return std::nullopt;
    address.text += "." + std::to_string(*address.point);
  }
  if (parts[6].matched) {
    const std::string domain = parts[7];
    if (lower(domain) != lower(board.domain())) return std::nullopt;
    address.text += "@" + domain;
  }
  return address;
}

/// The address as the exporter must get it, when `typed` is one on the
/// board's network that its nodelist lists (any, when it keeps none); nullopt
/// for anything else.
std::optional<std::string> listed_address(std::string_view typed, const FtnBoard& board) {
  std::optional<TypedAddress> address = address_on_the_network(typed, board);
  if (!address) return std::nullopt;
  if (board.nodelist != NodelistKind::none && board.listed.count(address->node) == 0) return std::nullopt;
  return address->text;
}

/// A name a netmail can be addressed to: no number, nothing the exporter cuts at.
bool can_be_addressed(std::string_view name) {
  std::string_view digits = name.starts_with('#') ? name.substr(1) : name;
  if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos) return false;
  return name.find_first_of("#@(") == std::string_view::npos;
}

std::vector<ExpectedNetmail> netmail_the_keys_send(std::string_view keys, const FtnBoard& board) {
  std::vector<ExpectedNetmail> sent;
  fuzz::CallerKeys in(keys);
  auto pause = [&] { return in.pause(); };
  fuzz::walk_visit(in, [&](char) {
    if (!board.caller) return pause();
    std::string name;
    for (;;) {
      std::optional<std::string> typed = in.line(40);
      if (!typed) return false;
      std::string_view answer = fuzz::without_spaces(*typed);
      if (answer.empty()) return pause();
      if (!can_be_addressed(answer)) continue;
      name = std::string(fuzz::without_spaces(answer.substr(0, 35)));
      break;
    }
    ExpectedNetmail gift;
    for (;;) {
      std::optional<std::string> typed = in.line(40);
      if (!typed) return false;
      std::string_view answer = fuzz::without_spaces(*typed);
      if (answer == "Q" || answer == "q") return true;
      if (answer.empty()) {
        gift.field = name;
        gift.tosys = kSysnum;
        break;
      }
      // A nodelist named but gone confirms no address: no gift.
      if (board.nodelist == NodelistKind::file_gone && address_on_the_network(answer, board)) return pause();
      if (std::optional<std::string> address = listed_address(answer, board)) {
        gift.field = name + " (" + *address + ")";
        gift.tosys = kOutThroughFtn;
        break;
      }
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

/// `text` as the exporter must get it: every `|` it would drop as CP437's
/// vertical line (0xB3), and with both switches on, or only the colour one
/// off, a `|` before `#`, which it may take as a colour; 0x8D, which it
/// removes, as i acute (0xA1); every other byte as it is.
std::string as_the_exporter_must_get_it(std::string text, const FtnPipeCodes& pipe_codes) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\x8D')
      text[i] = '\xA1';
    else if (text[i] == '|' && (!pipe_codes.allow_any_pipe_codes || (i + 1 < text.size() && text[i + 1] == '#')))
      text[i] = '\xB3';
  }
  return text;
}

/// The caller's alias as an FTN From field: without '#', '@' and '(', and
/// without a CR or LF, which its line cannot carry; no spaces around it, at
/// most 35 bytes.
std::string sender_field(std::string_view alias) {
  std::string kept;
  for (char c : alias)
    if (c != '#' && c != '@' && c != '(' && c != '\r' && c != '\n') kept.push_back(c);
  return std::string(fuzz::without_spaces(fuzz::without_spaces(kept).substr(0, 35)));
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
    const std::string text = as_the_exporter_must_get_it(
        want.field + '\0' + "A gift for you from the " + board.net_name + " Tansywick!" + '\0' +
            (anonymous ? "Anonymous" : sender_field(board.caller->alias)) + "\r\n" + "03/15/01 13:45:07\r\n" +
            "\x1B[0m" + fuzz::art_as_sent(board.art) + "\r\n" + fuzz::note_line(want.answers.note) + "\r\n" +
            fuzz::signature_line(signature) + "\r\n",
        board.pipe_codes());
    fuzz::require((*packets)[i].text == text, "the text is the name, address, note and sender typed");
    fuzz::require(!testing::networkf_export((*packets)[i].text, board.pipe_codes()).stopped,
                  "no key the caller types stops the FTN exporter");
  }
  return 0;
}
