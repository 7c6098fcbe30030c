// A whole visit on a WWIV 5 board served on thirteen networks, driven by any
// key stream: TESTNET @1 and ARPANET @7, both WWIVnet, node 12 on both;
// fsxnet, FTN, this board 21:2/999@fsxnet, with a nodelist; amiganet, FTN,
// 39:901/999, with none, so that an address outside its zone is likely
// another network's; deadnet, FTN, whose nodelist cannot be read; and eight
// more WWIVnet networks that with TESTNET and ARPANET list node 40, so that
// the network question takes two digits. The keys are walked through the
// visit beside the door, network question included, and each network's
// directory must hold exactly the gifts the keys sent on it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "config/ftn/ftn_kind.h"
#include "config/wwivnet/wwivnet_kind.h"
#include "config/ftn/ftn_address.h"
#include "config/wrenlow_ini.h"
#include "door/visit.h"
#include "fuzz/support/board_users_model.h"
#include "fuzz/support/caller_keys.h"
#include "fuzz/support/ftn_keys.h"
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
// The tosys expected for an fsxnet address other than this board's own; the address itself then
// travels in the destination field, after the name.
constexpr std::uint16_t kOutThroughFtn = 32765;

/// What an FTN network's nodelist says of an address.
enum class Nodelist { lists, none, unreadable };

struct Network {
  std::string name;
  std::string dir;
  std::uint16_t sysnum;
  std::set<unsigned> listed;  // WWIVnet nodes; on FTN, the nodelist's nodes of the own zone and net
  bool ftn = false;
  unsigned zone = 0, net = 0, node = 0;  // this board's address on FTN, in the network's domain, its name
  Nodelist nodelist = Nodelist::lists;
};

std::vector<Network> networks_of_the_board() {
  std::vector<Network> networks = {
      {"TESTNET", "net/testnet/", 1, {1, 3, 12, 40}},
      {"ARPANET", "net/arpanet/", 7, {7, 12, 40}},
      {"fsxnet", "net/fsxnet/", 2, {101, 999}, true, 21, 2, 999, Nodelist::lists},
      {"amiganet", "net/amiganet/", 3, {}, true, 39, 901, 999, Nodelist::none},
      {"deadnet", "net/deadnet/", 4, {}, true, 44, 1, 999, Nodelist::unreadable},
  };
  for (std::uint16_t n = 3; n <= 10; ++n) {
    const std::string number = (n < 10 ? "0" : "") + std::to_string(n);
    networks.push_back({"NET" + number, "net/net" + number + "/", static_cast<std::uint16_t>(20 + n), {40}});
  }
  return networks;
}
const std::vector<Network> kNetworks = networks_of_the_board();

std::string own_address(const Network& network) {
  return std::to_string(network.zone) + ":" + std::to_string(network.net) + "/" + std::to_string(network.node);
}

/// A gift as its packet must carry it, and the network it must be on.
struct ExpectedGift {
  // Index into kNetworks.
  std::size_t network = 0;
  std::uint16_t tosys = 0;
  // Zero means the gift goes by name, in `field`.
  std::uint16_t touser = 0;
  std::string field;  // the destination field; unused for a user number
  fuzz::NoteAndName answers;
};

/// What `typed` is on a network: nothing it has; a node it reaches, with
/// the packet's node; an address that, with no nodelist to ask, lies outside
/// the network's zone and so is likely another network's, which is no
/// choice; or an address its unreadable nodelist cannot confirm.
struct Reach {
  enum Kind { none, reached, elsewhere, unconfirmed } kind = none;
  std::uint16_t node = 0;
  bool this_board = false;
  std::string address;
};

Reach reach_on(const Network& network, std::string_view typed) {
  if (!network.ftn) {
    std::optional<std::uint16_t> node = fuzz::number_typed(typed);
    if (!node || network.listed.count(*node) == 0) return {};
    return {Reach::reached, *node, false, ""};
  }
  std::optional<fuzz::TypedFtnAddress> typed_address = fuzz::typed_ftn_address(typed);
  if (!typed_address || (!typed_address->domain.empty() && !fuzz::same_domain(typed_address->domain, network.name)))
    return {};
  const fuzz::TypedFtnAddress& to = *typed_address;
  const bool in_own_net = to.zone == network.zone && to.net == network.net;
  if (in_own_net && to.node == network.node && to.point.value_or(0) == 0)
    return {Reach::reached, network.sysnum, true, to.formatted};
  switch (network.nodelist) {
    case Nodelist::lists:
      if (!in_own_net || network.listed.count(to.node) == 0) return {};
      break;
    case Nodelist::none:
      if (to.zone != network.zone) return {Reach::elsewhere, 0, false, ""};
      break;
    case Nodelist::unreadable:
      return {Reach::unconfirmed, 0, false, ""};
  }
  return {Reach::reached, kOutThroughFtn, false, to.formatted};
}

/// The answer to "Which network (number):" among `count`: a number from 1
/// to the count, its digits taken while they can still make one (BS or DEL
/// takes one back, Enter ends them), or Q before any digit. Nullopt for Q;
/// false in `going_on` once the keys have run out.
std::optional<std::size_t> network_picked(fuzz::CallerKeys& in, std::size_t count, bool& going_on) {
  std::string digits;
  for (;;) {
    std::optional<unsigned char> key = in.key();
    if (!key) {
      going_on = false;
      return std::nullopt;
    }
    if ((*key == 'Q' || *key == 'q') && digits.empty()) return std::nullopt;
    if (*key >= '0' && *key <= '9') {
      const std::size_t value = std::stoul(digits + static_cast<char>(*key));
      if (value == 0 || value > count) continue;
      digits.push_back(static_cast<char>(*key));
      if (value * 10 > count) return value - 1;
    } else if (*key == '\r' && !digits.empty()) {
      return std::stoul(digits) - 1;
    } else if ((*key == '\b' || *key == 0x7F) && !digits.empty()) {
      digits.pop_back();
    }
  }
}

std::vector<ExpectedGift> gifts_the_keys_send(std::string_view keys) {
  std::vector<ExpectedGift> sent;
  fuzz::CallerKeys in(keys);
  auto pause = [&] { return in.pause(); };
  fuzz::walk_visit(in, [&](char) {
    // TESTNET's name question, WRENLOW.CFG's network's.
    std::optional<std::string> typed_name = in.line(40);
    if (!typed_name) return false;
    std::string name(fuzz::without_spaces(*typed_name));
    if (name.empty()) return pause();

    ExpectedGift gift;
    std::string address;
    bool this_board = false;
    for (;;) {
      std::optional<std::string> typed = in.line(40);
      if (!typed) return false;
      std::string_view destination = fuzz::without_spaces(*typed);
      if (destination == "Q" || destination == "q") return true;
      if (destination.empty()) {  // this board on TESTNET
        gift.network = 0;
        gift.tosys = 1;
        break;
      }
      std::vector<std::size_t> viable;
      std::vector<Reach> reaches;
      bool unconfirmed = false;
      for (std::size_t i = 0; i < kNetworks.size(); ++i) {
        Reach reach = reach_on(kNetworks[i], destination);
        unconfirmed = unconfirmed || reach.kind == Reach::unconfirmed;
        if (reach.kind != Reach::reached) continue;
        viable.push_back(i);
        reaches.push_back(std::move(reach));
      }
      // Where only a network that cannot confirm may have it, no gift.
      if (viable.empty() && unconfirmed) return pause();
      if (viable.empty()) continue;
      std::size_t picked = 0;
      if (viable.size() > 1) {
        bool going_on = true;
        std::optional<std::size_t> number = network_picked(in, viable.size(), going_on);
        if (!number) return going_on;
        picked = *number;
      }
      gift.network = viable[picked];
      gift.tosys = reaches[picked].node;
      this_board = reaches[picked].this_board;
      address = reaches[picked].address;
      break;
    }

    // The chosen network's rules for the name; on this board, one of its
    // users, or "Unknown user." and the name again.
    const bool on_ftn = kNetworks[gift.network].ftn;
    if (!on_ftn && gift.tosys == kNetworks[gift.network].sysnum) this_board = true;
    auto number_in = [](std::string_view typed) {
      return fuzz::number_typed(typed.starts_with('#') ? typed.substr(1) : typed);
    };
    for (;;) {
      // Asked again, as fsxnet asks it, while a number, a byte the exporter
      // cuts at or more than the To field's 35 characters.
      while (on_ftn && (!fuzz::can_be_addressed(name) || name.size() > 35)) {
        std::optional<std::string> again = in.line(35);
        if (!again) return false;
        name = std::string(fuzz::without_spaces(*again));
        if (name.empty()) return pause();
      }
      if (!this_board) break;
      const std::optional<std::uint16_t> number = on_ftn ? std::nullopt : number_in(name);
      if (std::optional<fuzz::ModelUser> user = fuzz::standard_board_user(number ? "" : name, number.value_or(0))) {
        // SYSOP goes to user #1: by number on WWIVnet, by handle on FTN.
        if (user->as_sysop) name = on_ftn ? user->handle : std::to_string(user->number);
        break;
      }
      std::optional<std::string> again = in.line(on_ftn ? 35 : 40);
      if (!again) return false;
      name = std::string(fuzz::without_spaces(*again));
      if (name.empty()) return pause();
    }
    if (on_ftn) {
      gift.field = this_board ? name : name + " (" + address + ")";
    } else if (std::optional<std::uint16_t> number = number_in(name)) {
      gift.touser = *number;
    } else {
      gift.field = name;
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

/// The text of `gift`'s packet as its network must write it.
std::string text_of(const ExpectedGift& gift) {
  const Network& network = kNetworks[gift.network];
  const bool anonymous = gift.answers.anonymous;
  const std::string title = "A gift for you from the " + network.name + " Tansywick!";
  const std::string this_node = network.ftn ? own_address(network) : std::to_string(network.sysnum);
  const std::string after_art = std::string(kArt) + "\r\n" + fuzz::note_line(gift.answers.note) + "\r\n" +
                                fuzz::signature_line(anonymous ? "\x03" "7<Anonymous>" : "SAMPLE CALLER #1 @" + this_node) +
                                "\r\n";
  if (network.ftn)
    return fuzz::as_the_exporter_must_get_it(gift.field + '\0' + title + '\0' +
                                             (anonymous ? "Anonymous" : "SAMPLE CALLER") +
                                             "\r\n03/15/01 13:45:07\r\n\x1B[0m" + after_art);
  const std::string sender = "Wrenlow v1.03 on " + network.name + " @" + std::to_string(network.sysnum);
  return (gift.touser != 0 ? "" : gift.field + '\0') + title + '\0' + sender + "\r\n03/15/01 13:45:07\r\n" +
         after_art;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string keys(reinterpret_cast<const char*>(data), size);
  const std::string& root = fuzz::fresh_board_dir();
  fixture::BoardFixture board(root, fixture::NameCase::Lower);
  std::vector<fixture::Wwiv5Network> networks;
  std::vector<IniNetwork> served;
  for (const Network& network : kNetworks) {
    fixture::Wwiv5Network on_board{network.ftn ? fixture::Wwiv5NetType::fido : fixture::Wwiv5NetType::wwivnet,
                                   network.name, network.dir, network.sysnum};
    if (network.ftn) {
      on_board.fido_address = own_address(network) + "@" + network.name;
      if (network.nodelist != Nodelist::none) on_board.nodelist_base = "NODES";
      on_board.nodelist = "Zone,21,Z\r\nHost,2,N\r\n,101,Sorrel\r\n,999,Wrenfield\r\n";
      served.push_back({network.name, network.dir, network.sysnum, &ftn_kind(), *parse_ftn_address(on_board.fido_address)});
    } else {
      for (unsigned node : network.listed) on_board.systems.push_back({static_cast<std::uint16_t>(node)});
      served.push_back({network.name, network.dir, network.sysnum, &wwivnet_kind()});
    }
    networks.push_back(std::move(on_board));
  }
  board.write_wwiv5_board(networks, {});
  // A network without a nodelist has its directory all the same; a
  // nodelist that is there but cannot be read is a directory in its place.
  for (const Network& network : kNetworks) {
    std::filesystem::create_directories(root + "/" + network.dir);
    if (network.nodelist != Nodelist::unreadable) continue;
    const std::string nodelist = root + "/" + network.dir + "NODES.001";
    std::filesystem::remove(nodelist);
    std::filesystem::create_directory(nodelist);
  }
  board.write_wrenlow_cfg(fixture::wwiv5_wl_config(networks[0]));
  board.write_file_as_named("WRENLOW.INI", encode_wrenlow_ini(served));
  for (const GiftKind& kind : gift_catalogue) board.write_art(kind.filename, kArt);

  MemoryTerminal terminal(keys);
  FixedClock clock({{2001, 3, 15, 13, 45, 7}, 984663907});
  fuzz::require(run_visit(terminal, root, clock, root + "/e/1/temp/chain.txt") == 0,
                "a configured visit ends with status 0");

  const std::vector<ExpectedGift> expected = gifts_the_keys_send(keys);
  for (std::size_t n = 0; n < kNetworks.size(); ++n) {
    auto packets = testing::outbound_packets(root + "/" + kNetworks[n].dir);
    fuzz::require(packets.has_value(), "every outbound file ends at a packet's end");
    std::vector<const ExpectedGift*> on_this;
    for (const ExpectedGift& gift : expected)
      if (gift.network == n) on_this.push_back(&gift);
    fuzz::require(packets->size() == on_this.size(), "each network gets the gifts the keys sent on it");
    for (std::size_t i = 0; i < on_this.size(); ++i) {
      const ExpectedGift& want = *on_this[i];
      const net_header_rec& header = (*packets)[i].header;
      fuzz::require(header.tosys == want.tosys && header.touser == want.touser &&
                        header.fromsys == kNetworks[n].sysnum && header.fromuser == (want.answers.anonymous ? 0 : 1) &&
                        header.main_type == (want.touser != 0 ? 2 : 7) && header.daten == 984663907,
                    "the header is the chosen network's, to the node typed");
      fuzz::require((*packets)[i].text == text_of(want), "the text is the one the chosen network writes");
      if (kNetworks[n].ftn)
        fuzz::require(!testing::networkf_export((*packets)[i].text, FtnPipeCodes{}).stopped,
                      "no key the caller types stops the FTN exporter");
    }
  }
  return 0;
}
