// The gift-mail dialogue on an FTN network, in memory: what the caller sees,
// the packet WWIV 5's FTN exporter takes, and the sysop's log.

#include <gtest/gtest.h>

#include <string>

#include <unistd.h>

#include "config/ftn/ftn_kind.h"
#include "giftmail/network_kinds.h"
#include "giftmail/dialogue.h"
#include "platform/memory_terminal.h"
#include "tests/support/dialogue_texts.h"
#include "tests/support/packet_walk.h"
#include "tests/support/run_door.h"
#include "tests/support/wire.h"
#include "tools/fixture/board_fixture.h"

namespace wrenlow {
namespace {

using namespace std::string_literals;
using testing::file_exists;
using testing::make_temp_dir;
using testing::read_file;
using testing::wire;
using namespace testing::dialogue;

const std::string kUserPrompt = "\f" + kFtnUserPrompt;
const std::string kAddressPrompt =
    "\n\rPlease Enter Destination Address [zone:net/node] (Or press ENTER for this system)\n\r: ";
const std::string kNameRefused =
    "\n\r\x03" "7On fsxnet a gift goes to a user's name: no number, and no #, @ or (.\n\r";

std::string no_node(const std::string& typed) {
  return "\f\n\rThere is no node " + typed + " on fsxnet.  Please Enter a Valid Address.\n\r";
}
std::string refusal(const std::string& reason) { return "\n\r\x03" "7" + reason + "\n\r" + kPause; }

// ---- fsxnet, sysnum 3, this board 21:2/999@fsxnet; caller 12 RED DRAGON ----------

class FtnDialogue : public ::testing::Test {
 protected:
  FtnDialogue() : board_(make_temp_dir()), clock_({{2001, 3, 15, 13, 45, 7}, 984663907}) {
    config_.net_directory = "NET\\FSX\\";
    config_.net_name = "fsxnet";
    config_.node_number = 3;
    network_ = *make_ftn_network({"21:2/999@fsxnet", "FSXNET"}, "fsxnet");
    board_.write_file("NET\\FSX\\FSXNET.001", "Zone,21\r\nHost,2\r\n,100\r\n,999\r\nDown,102\r\n");
    board_.write_chain_txt("12\r\nRED DRAGON\r\n");
    board_.write_art("WLFLOWER.WLX", "<art>");
    board_.write_user_files(users_.datadir, users_, fixture::standard_users());
  }

  std::string run(const std::string& keys) {
    MemoryTerminal terminal(keys);
    GiftMailSetting setting{clock_, board_.root(), log_};
    const GiftNetworks networks = make_gift_networks({ServedNetwork{config_.net_name, config_.net_directory, config_.node_number, &ftn_kind(), network_}},
        "Wrenlow v1.03");
    network_interface(terminal, setting, networks, users_, "WLFLOWER.WLX");
    EXPECT_FALSE(terminal.keys_left());
    return terminal.output();
  }

  std::string outbound_path() const { return board_.host_path("NET\\FSX\\PWRENLOW.NET"); }

  struct Sent {
    net_header_rec header;
    testing::GiftText text;
  };
  Sent only_packet() {
    auto packets = testing::walk_packets(read_file(outbound_path()));
    EXPECT_TRUE(packets && packets->size() == 1);
    if (!packets || packets->size() != 1) return {};
    auto text = testing::split_ftn_gift_text(packets->front().text, 5);
    EXPECT_TRUE(text.has_value());
    return {packets->front().header, text.value_or(testing::GiftText{})};
  }

  fixture::BoardFixture board_;
  wl_config config_;
  FtnNetwork network_;
  FixedClock clock_;
  const BoardUserFiles users_ = fixture::standard_user_files();
  MemoryEventLog log_;
};

TEST_F(FtnDialogue, AGiftToAnAddressIsNetmailForTheExporterByteForByte) {
  std::string out = run("Joe Bloggs\r21:2/100.5@fsxnet\ryhello\rn" "x");
  EXPECT_EQ(out, wire(kUserPrompt + "Joe Bloggs" + kAddressPrompt + "21:2/100.5@fsxnet" + kNoteQuestion +
                      kNotePrompt + "hello" + kAnonymousQuestion + kSent));

  // Out through FTN (32765) from this board's sysnum, e-mail by name, 226 bytes of text;
  // a reset after the date line, where the exporter skips every CR and LF.
  const std::string header =
      "\xFD\x7F\x00\x00\x03\x00\x0C\x00\x07\x00\x00\x00\x00\x00\x63\xC7\xB0\x3A\xE2\x00\x00\x00\x00\x00"s;
  const std::string text = "Joe Bloggs (21:2/100.5@fsxnet)\0"s "A gift for you from the fsxnet Tansywick!\0"s
                           "RED DRAGON\r\n" "03/15/01 13:45:07\r\n" "\x1B[0m" "<art>\r\n" +
                           kMessagePrefix + "hello\r\n" + kFromPrefix + "RED DRAGON #12 @21:2/999\r\n";
  EXPECT_EQ(read_file(outbound_path()), header + text);
  EXPECT_EQ(log_.lines(), std::vector<std::string>{"2001-03-15 13:45:07 user #12 (RED DRAGON) sent Flowers to "
                                                   "\"Joe Bloggs\" at 21:2/100.5@fsxnet, 250 bytes in NET\\FSX\\PWRENLOW.NET"});
}

TEST_F(FtnDialogue, AnAnonymousGiftSignsAndSendsAsAnonymous) {
  run("Joe\r021:002/0100\rnyx");
  Sent sent = only_packet();
  EXPECT_EQ(sent.header.tosys, kFtnExportNode);
  EXPECT_EQ(sent.header.touser, 0);
  EXPECT_EQ(sent.header.fromsys, 3);
  EXPECT_EQ(sent.header.fromuser, 0);
  EXPECT_EQ(sent.text.alias, "Joe (21:2/100)");
  EXPECT_EQ(sent.text.sender, "Anonymous");
  EXPECT_EQ(sent.text.message, kMessagePrefix + kNoMessage);
  EXPECT_EQ(sent.text.from, kFromPrefix + kAnonymous);
  EXPECT_EQ(log_.lines().at(0).find("user #12 (RED DRAGON) sent Flowers anonymously to \"Joe\" at 21:2/100, "), 20u);
}

// Enter at the address: network1 delivers it here, to the name alone.
TEST_F(FtnDialogue, EnterSendsToThisBoardsUser) {
  std::string out = run("  Sample Sysop \r\rnnx");
  EXPECT_EQ(out, wire(kUserPrompt + "  Sample Sysop " + kAddressPrompt + kNoteQuestion + kAnonymousQuestion +
                      kSent));
  Sent sent = only_packet();
  EXPECT_EQ(sent.header.tosys, 3);
  EXPECT_EQ(sent.header.fromsys, 3);
  EXPECT_EQ(sent.header.fromuser, 12);
  EXPECT_EQ(sent.header.main_type, 7);
  EXPECT_EQ(sent.text.alias, "Sample Sysop");
  EXPECT_EQ(sent.text.sender, "RED DRAGON");
  EXPECT_EQ(sent.text.from, kFromPrefix + "RED DRAGON #12 @21:2/999");
  ASSERT_EQ(log_.lines().size(), 1u);
  EXPECT_NE(log_.lines()[0].find("sent Flowers to \"Sample Sysop\" at 21:2/999@fsxnet, "), std::string::npos);
}

// On this board, too, only one of its users: by a handle of names.lst, or
// SYSOP for user #1, whose handle the gift then names, as the FTN side
// carries no user number.
TEST_F(FtnDialogue, AGiftForThisBoardNamesOneOfItsUsers) {
  const std::string unknown = "\n\r\x03" "7Unknown user.\n\r" + kFtnUserPrompt;
  std::string out = run("Joe Bloggs\r\rsysop\rnnx");
  EXPECT_EQ(out, wire(kUserPrompt + "Joe Bloggs" + kAddressPrompt + unknown + "sysop" + kNoteQuestion +
                      kAnonymousQuestion + kSent));
  Sent sent = only_packet();
  EXPECT_EQ(sent.header.tosys, 3);
  EXPECT_EQ(sent.header.touser, 0);
  EXPECT_EQ(sent.text.alias, "SAMPLE CALLER");
  EXPECT_NE(log_.lines().at(0).find("sent Flowers to \"SAMPLE CALLER\" at 21:2/999@fsxnet, "), std::string::npos);

  // The board's own address is this board as well; a number is refused
  // before any user is looked for.
  ::unlink(outbound_path().c_str());
  out = run("GONE AWAY\r21:2/999\r5\rjoe\rnnx");
  EXPECT_EQ(out, wire(kUserPrompt + "GONE AWAY" + kAddressPrompt + "21:2/999" + unknown + "5" + kNameRefused +
                      kFtnUserPrompt + "joe" + kNoteQuestion + kAnonymousQuestion + kSent));
  EXPECT_EQ(only_packet().text.alias, "joe");
}

// A number, or a name the exporter would cut, is refused on a line of its
// own and the name asked again; an address the network lacks, or none at
// all, clears the screen and the address is asked again.
TEST_F(FtnDialogue, WhatCannotBeSentIsAskedAgain) {
  std::string out = run("12\r#7\rJoe@home\rJoe\r21:2/102\rjunk\r21:2/100@fidonet\r1:2/100\r21:2/100\rnnx");
  EXPECT_EQ(out, wire(kUserPrompt + "12" + kNameRefused + kFtnUserPrompt + "#7" + kNameRefused +
                      kFtnUserPrompt + "Joe@home" + kNameRefused + kFtnUserPrompt + "Joe" + kAddressPrompt +
                      "21:2/102" + no_node("21:2/102") + kAddressPrompt + "junk" + no_node("junk") +
                      kAddressPrompt + "21:2/100@fidonet" + no_node("21:2/100@fidonet") + kAddressPrompt +
                      "1:2/100" + no_node("1:2/100") + kAddressPrompt + "21:2/100" + kNoteQuestion +
                      kAnonymousQuestion + kSent));
  Sent sent = only_packet();
  EXPECT_EQ(sent.text.alias, "Joe (21:2/100)");
}

TEST_F(FtnDialogue, NoGiftGoesOutWhenTheCallerStopsOrNothingCanBeConfirmed) {
  struct Case {
    const char* name;
    std::string keys;
    std::string shown;  // after the user prompt
    bool logged;
  } cases[] = {
      {"Q at the address", "Joe\rQ\r", "Joe" + kAddressPrompt + "Q", false},
      {"q after a refusal", "Joe\rjunk\r q\r", "Joe" + kAddressPrompt + "junk" + no_node("junk") + kAddressPrompt + " q",
       false},
      {"no name", "   \rx", "   " + refusal("No user name or number was given, so no gift was sent."), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(run(c.keys), wire(kUserPrompt + c.shown));
    EXPECT_FALSE(file_exists(outbound_path()));
    EXPECT_TRUE(log_.lines().empty());
  }

  // The network's directory cannot be read: no address can be confirmed.
  config_.net_directory = "NET\\GONE\\";
  EXPECT_EQ(run("Joe\r21:2/100\rx"),
            wire(kUserPrompt + "Joe" + kAddressPrompt + "21:2/100" +
                 refusal("The nodelist of fsxnet cannot be read, so no gift can be sent.")));
  ASSERT_EQ(log_.lines().size(), 1u);
  EXPECT_NE(log_.lines()[0].find("user #12 (RED DRAGON) could not send Flowers: cannot read the nodelist "),
            std::string::npos)
      << log_.lines()[0];
}

TEST_F(FtnDialogue, NamesAreCutToTheFieldsFtnHolds) {
  board_.write_chain_txt("12\r\n#1 " + std::string(40, 'R') + "\r\n");
  // The name question takes no more than the To field holds, before the caller's eyes.
  std::string out = run(std::string(40, 'J') + "\r21:2/100\rnnx");
  const std::string shown = wire(kUserPrompt + std::string(35, 'J') + kAddressPrompt);
  EXPECT_EQ(out.substr(0, shown.size()), shown);
  Sent sent = only_packet();
  EXPECT_EQ(sent.text.alias, std::string(35, 'J') + " (21:2/100)");
  // Free of what the exporter cuts at, then 35 characters.
  EXPECT_EQ(sent.text.sender, "1 " + std::string(33, 'R'));
}

// The board's own address, however written, is this board, as Enter is: a
// gift to it goes to the local user, never out as netmail to itself.
TEST_F(FtnDialogue, TheBoardsOwnAddressMeansThisBoard) {
  struct Case {
    std::string typed;
    bool this_board;
  } cases[] = {
      {"21:2/999", true},      {"21:2/999@fsxnet", true}, {"21:2/999.0", true},
      {"21:2/999.0@FSXNET", true}, {" 021:02/0999 ", true}, {"21:2/999.1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ::unlink(outbound_path().c_str());
    run("Joe\r" + c.typed + "\rnnx");
    Sent sent = only_packet();
    EXPECT_EQ(sent.header.tosys, c.this_board ? 3 : kFtnExportNode);
    EXPECT_EQ(sent.text.alias, c.this_board ? "Joe" : "Joe (" + c.typed + ")");
  }
}

// A From field left empty would make the exporter read the date line as the
// sender: the caller's number stands in for an alias with nothing left.
TEST_F(FtnDialogue, AnAliasWithNothingAnFtnFieldCanHoldSignsAsUserN) {
  struct Case {
    std::string alias, sender;
  } cases[] = {{"#@(", "User 12"}, {" ( # ", "User 12"}, {"(Joe)", "Joe)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alias);
    ::unlink(outbound_path().c_str());
    board_.write_chain_txt("12\r\n" + c.alias + "\r\n");
    run("Joe\r21:2/100\rnnx");
    EXPECT_EQ(only_packet().text.sender, c.sender);
  }
}

}  // namespace
}  // namespace wrenlow
