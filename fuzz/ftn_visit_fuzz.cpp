// A whole visit on a WWIV 5 board set up for its FTN network (FidoNet, this
// board 1:99/42@fidonet, the sample nodelist), driven by any key stream. The
// keys are walked through the visit beside the door, and each packet must be
// the netmail they sent: the name and address typed, the caller or
// Anonymous, the note; and the FTN exporter must take each whole.

#include <cstdint>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "door/visit.h"
#include "fuzz/support/caller_keys.h"
#include "fuzz/support/fuzz_board.h"
#include "giftmail/catalogue.h"
#include "platform/clock.h"
#include "platform/memory_terminal.h"
#include "tests/support/networkf_model.h"
#include "tests/support/outbound_dir.h"
#include "tools/fixture/board_fixture.h"
#include "tools/fixture/wwiv5_files.h"

using namespace wrenlow;

namespace {

constexpr std::string_view kArt = "plain art\r\n";
constexpr std::uint16_t kSysnum = 1;
constexpr std::uint16_t kOutThroughFtn = 32765;
// The sample nodelist's zone 1, net 99.
const std::set<unsigned> kListedNodes = {1, 7, 12, 42, 100, 4051};

struct ExpectedNetmail {
  std::string field;  // the destination field: the name, with the address when not for this board
  std::uint16_t tosys = 0;
  fuzz::NoteAndName answers;
};

/// A number of an address, 0 to 32767, leading zeros allowed.
std::optional<unsigned> address_number(const std::string& digits) {
  std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return 0;
  if (digits.size() - first > 5) return std::nullopt;
  unsigned value = static_cast<unsigned>(std::stoul(digits.substr(first)));
  if (value > 32767) return std::nullopt;
  return value;
}

/// The address as the exporter must get it, when `typed` is one on FidoNet
/// that the nodelist lists; nullopt for anything else.
std::optional<std::string> listed_address(std::string_view typed) {
  static const std::regex kAddress(R"(([0-9]+):([0-9]+)/([0-9]+)(\.([0-9]+))?(@([A-Za-z0-9._-]+))?)");
  std::match_results<std::string_view::const_iterator> parts;
  if (!std::regex_match(typed.begin(), typed.end(), parts, kAddress)) return std::nullopt;
  std::optional<unsigned> zone = address_number(parts[1]), net = address_number(parts[2]),
                          node = address_number(parts[3]);
  if (!zone || !net || !node || *zone == 0) return std::nullopt;
  std::string address = std::to_string(*zone) + ":" + std::to_string(*net) + "/" + std::to_string(*node);
  if (parts[4].matched) {
    std::optional<unsigned> point = address_number(parts[5]);
    if (!point) return std::nullopt;
    address += "." + std::to_string(*point);
  }
  if (parts[6].matched) {
    std::string domain = parts[7];
    std::string lower;
    for (char c : domain) lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    if (lower != "fidonet") return std::nullopt;
    address += "@" + domain;
  }
  if (*zone != 1 || *net != 99 || kListedNodes.count(*node) == 0) return std::nullopt;
  return address;
}

/// `text` as the exporter must get it on FidoNet, whose networks.json leaves
/// the pipe code switches out (both on): a `|` before `#` as CP437's
/// vertical line, 0x8D as i acute, every other byte as it is.
std::string as_the_exporter_must_get_it(std::string text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\x8D')
      text[i] = '\xA1';
    else if (text[i] == '|' && i + 1 < text.size() && text[i + 1] == '#')
      text[i] = '\xB3';
  }
  return text;
}

/// A name a netmail can be addressed to: no number, nothing the exporter cuts at.
bool can_be_addressed(std::string_view name) {
  std::string_view digits = name.starts_with('#') ? name.substr(1) : name;
  if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos) return false;
  return name.find_first_of("#@(") == std::string_view::npos;
}

std::vector<ExpectedNetmail> netmail_the_keys_send(std::string_view keys) {
  std::vector<ExpectedNetmail> sent;
  fuzz::CallerKeys in(keys);
  auto pause = [&] { return in.pause(); };
  fuzz::walk_visit(in, [&](char) {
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
      if (std::optional<std::string> address = listed_address(answer)) {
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string keys(reinterpret_cast<const char*>(data), size);
  const std::string& root = fuzz::fresh_board_dir();
  fixture::BoardFixture board(root, fixture::NameCase::Lower);
  const std::vector<fixture::Wwiv5Network> networks = fixture::standard_wwiv5_networks();
  board.write_wwiv5_board(networks, {1, 12, 42});
  board.write_wrenlow_cfg(fixture::wwiv5_wl_config(networks[1]));
  for (const GiftKind& kind : gift_catalogue) board.write_art(kind.filename, kArt);

  MemoryTerminal terminal(keys);
  FixedClock clock({{2001, 3, 15, 13, 45, 7}, 984663907});
  fuzz::require(run_visit(terminal, root, clock, root + "/e/1/temp/chain.txt") == 0,
                "a configured visit ends with status 0");

  const std::string net = root + "/net/fidonet";
  auto packets = testing::outbound_packets(net);
  fuzz::require(packets.has_value(), "every outbound file ends at a packet's end");
  const std::vector<ExpectedNetmail> expected = netmail_the_keys_send(keys);
  fuzz::require(packets->size() == expected.size(), "one packet per gift the keys send");
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const ExpectedNetmail& want = expected[i];
    const bool anonymous = want.answers.anonymous;
    const net_header_rec& header = (*packets)[i].header;
    fuzz::require(header.tosys == want.tosys && header.touser == 0 && header.fromsys == kSysnum &&
                      header.fromuser == (anonymous ? 0 : 1) && header.main_type == 7 && header.minor_type == 0 &&
                      header.list_len == 0 && header.method == 0 && header.daten == 984663907,
                  "the header is netmail from the caller to the address typed");
    // An SGR reset opens the text after the date line, where the exporter
    // skips every CR and LF.
    const std::string text = as_the_exporter_must_get_it(
        want.field + '\0' + "A gift for you from the FidoNet Tansywick!" + '\0' +
        (anonymous ? "Anonymous" : "SAMPLE CALLER") + "\r\n" + "03/15/01 13:45:07\r\n" + "\x1B[0m" +
        std::string(kArt) + "\r\n" + fuzz::note_line(want.answers.note) + "\r\n" +
        fuzz::signature_line(anonymous ? "\x03" "7<Anonymous>" : "SAMPLE CALLER #1 @1:99/42") + "\r\n");
    fuzz::require((*packets)[i].text == text, "the text is the name, address, note and sender typed");
    fuzz::require(!testing::networkf_export((*packets)[i].text, FtnPipeCodes{}).stopped,
                  "no key the caller types stops the FTN exporter");
  }
  return 0;
}
