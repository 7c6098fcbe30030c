// The gift dialogue on a board served on several networks, in memory: the
// destination question every network reads, WWIV's question which network,
// and the packet each network's directory gets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/wwivnet/wwivnet_kind.h"
#include "config/ftn/ftn_kind.h"
#include "giftmail/network_kinds.h"
#include "giftmail/dialogue.h"
#include "giftmail/net_header.h"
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

const std::string kDestinationPrompt =
    "\n\rPlease Enter Destination Node Number or Address [zone:net/node]\n\r(Or press ENTER for this system)\n\r: ";
const std::string kNetworkQuestion = "Q) Quit\n\r\n\r(Q=Quit) Which network (number): ";
const std::string kBothForTwelve =
    "\n\r\n\r1) TESTNET (Wrenfield Hub)\n\r2) ARPANET (Arpa Twelve)\n\r" + kNetworkQuestion;

std::string nowhere(const std::string& typed) {
  return "\f\n\rThere is no node " + typed + " on any of this board's networks.\n\r";
}

// ---- TESTNET @1, ARPANET @7, fsxnet 21:2/999@fsxnet (its WWIV node 9);
//      caller 12 RED DRAGON ------------------------------------------------------

class SeveralNetworks : public ::testing::Test {
 protected:
  SeveralNetworks() : board_(make_temp_dir()), clock_({{2001, 3, 15, 13, 45, 7}, 984663907}) {
    config_.net_directory = "NET\\TESTNET\\";
    config_.net_name = "TESTNET";
    config_.node_number = 1;
    served_ = {
        {"TESTNET", "NET\\TESTNET\\", 1, &wwivnet_kind()},
        {"ARPANET", "NET\\ARPA\\", 7, &wwivnet_kind()},
        {"fsxnet", "NET\\FSX\\", 9, &ftn_kind(), *make_ftn_network({"21:2/999@fsxnet", "FSXNET"}, "fsxnet")},
    };
    board_.write_named_bbsdata_net("NET\\TESTNET\\", {{1, "Wrenfield"}, {3, "Third Board"}, {12, "Wrenfield Hub"}});
    board_.write_named_bbsdata_net("NET\\ARPA\\", {{7, "Arpa Seven"}, {12, "Arpa Twelve"}});
    board_.write_file("NET\\FSX\\FSXNET.001",
                      "Zone,21,fsxNet\r\nHost,2,Net_Two\r\n,101,Bloggs_BBS,Here,Joe\r\n,999,Wrenfield\r\n");
    board_.write_chain_txt("12\r\nRED DRAGON\r\n");
    board_.write_art("WLFLOWER.WLX", "<art>");
    board_.write_user_files(users_.datadir, users_, fixture::standard_users());
  }

  std::string run(const std::string& keys) {
    MemoryTerminal terminal(keys);
    GiftMailSetting setting{clock_, board_.root(), log_};
    const GiftNetworks networks = make_gift_networks(served_, "Wrenlow v1.03");
    network_interface(terminal, setting, networks, users_, "WLFLOWER.WLX");
    EXPECT_FALSE(terminal.keys_left());
    return terminal.output();
  }

  std::string outbound(const std::string& net_directory) const {
    return board_.host_path(net_directory + "PWRENLOW.NET");
  }
  /// Which networks' directories hold a gift, in the order served.
  std::vector<std::string> directories_with_gifts() const {
    std::vector<std::string> with;
    for (const ServedNetwork& network : served_)
      if (file_exists(outbound(network.directory))) with.push_back(network.name);
    return with;
  }

  struct Sent {
    net_header_rec header;
    std::string text;
  };
  Sent only_packet(const std::string& net_directory) {
    auto packets = testing::walk_packets(read_file(outbound(net_directory)));
    EXPECT_TRUE(packets && packets->size() == 1);
    if (!packets || packets->size() != 1) return {};
    return {packets->front().header, packets->front().text};
  }

  /// The texts of the one gift in `net_directory`, split as its kind of
  /// network lays them out (an FTN gift's art opens with a colour reset).
  std::optional<testing::GiftText> only_gift(const std::string& net_directory) {
    Sent sent = only_packet(net_directory);
    for (const ServedNetwork& network : served_)
      if (network.directory == net_directory && served_ftn_network(network.settings)) return testing::split_ftn_gift_text(sent.text, 5);
    return testing::split_gift_text(testing::WalkedPacket{sent.header, sent.text}, 5);
  }

  fixture::BoardFixture board_;
  wl_config config_;
  std::vector<ServedNetwork> served_;
  FixedClock clock_;
  const BoardUserFiles users_ = fixture::standard_user_files();
  MemoryEventLog log_;
};

TEST_F(SeveralNetworks, ANodeOnBothWwivnetNetworksAsksWhichAndGoesOutOnThePickedOne) {
  std::string out = run("Joe\r12\r2nnx");
  EXPECT_EQ(out, wire(kUserPrompt + "Joe" + kDestinationPrompt + "12" + kBothForTwelve + "2\n\r" + kNoteQuestion +
                      kAnonymousQuestion + kSent));
  EXPECT_EQ(directories_with_gifts(), std::vector<std::string>{"ARPANET"});

  // From this board's node on ARPANET, under ARPANET's name, signed @7.
  Sent sent = only_packet("NET\\ARPA\\");
  EXPECT_EQ(sent.header.tosys, 12);
  EXPECT_EQ(sent.header.touser, 0);
  EXPECT_EQ(sent.header.fromsys, 7);
  EXPECT_EQ(sent.header.fromuser, 12);
  EXPECT_EQ(sent.header.main_type, net_header_rec::kMainTypeEmailByName);
  EXPECT_EQ(sent.text, "Joe\0A gift for you from the ARPANET Tansywick!\0"s
                       "Wrenlow v1.03 on ARPANET @7\r\n03/15/01 13:45:07\r\n<art>\r\n" +
                           kMessagePrefix + kNoMessage + "\r\n" + kFromPrefix + "RED DRAGON #12 @7\r\n");
  EXPECT_EQ(log_.lines(), std::vector<std::string>{"2001-03-15 13:45:07 user #12 (RED DRAGON) sent Flowers to "
                                                   "\"Joe\" @12 on ARPANET, " +
                                                   std::to_string(24 + sent.text.size()) + " bytes in NET\\ARPA\\PWRENLOW.NET"});
}

TEST_F(SeveralNetworks, ADestinationOnOneNetworkGoesThereWithoutAQuestion) {
  struct Case {
    const char* name;
    std::string name_typed, destination;
    std::string network;  // whose directory gets the gift
    std::uint16_t tosys, touser, fromsys;
    std::string alias, sender, signed_node;
  } cases[] = {
      {"node 3, on TESTNET alone", "Joe", "3", "TESTNET", 3, 0, 1, "Joe", "Wrenlow v1.03 on TESTNET @1", "@1"},
      {"node 7, on ARPANET alone", "#5", " 7 ", "ARPANET", 7, 5, 7, "", "Wrenlow v1.03 on ARPANET @7", "@7"},
      {"an fsxnet address", "Joe Bloggs", "21:2/101", "fsxnet", kFtnExportNode, 0, 9, "Joe Bloggs (21:2/101)",
       "RED DRAGON", "@21:2/999"},
      {"an fsxnet address naming its domain", "Joe", "21:2/101@FSXNET", "fsxnet", kFtnExportNode, 0, 9,
       "Joe (21:2/101@FSXNET)", "RED DRAGON", "@21:2/999"},
      {"this board's own fsxnet address", "Sample Sysop", "21:2/999.0@fsxnet", "fsxnet", 9, 0, 9, "Sample Sysop",
       "RED DRAGON", "@21:2/999"},
      {"Enter: this board on WRENLOW.CFG's network", "Sample Sysop", "", "TESTNET", 1, 0, 1, "Sample Sysop",
       "Wrenlow v1.03 on TESTNET @1", "@1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const ServedNetwork& network : served_) ::unlink(outbound(network.directory).c_str());
    std::string out = run(c.name_typed + "\r" + c.destination + "\rnnx");
    EXPECT_EQ(out, wire(kUserPrompt + c.name_typed + kDestinationPrompt + c.destination + kNoteQuestion +
                        kAnonymousQuestion + kSent));
    ASSERT_EQ(directories_with_gifts(), std::vector<std::string>{c.network});
    const std::string& directory = c.network == "TESTNET" ? served_[0].directory
                                   : c.network == "ARPANET" ? served_[1].directory
                                                            : served_[2].directory;
    Sent sent = only_packet(directory);
    EXPECT_EQ(sent.header.tosys, c.tosys);
    EXPECT_EQ(sent.header.touser, c.touser);
    EXPECT_EQ(sent.header.fromsys, c.fromsys);
    auto text = only_gift(directory);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->alias, c.alias);
    EXPECT_EQ(text->title, "A gift for you from the " + c.network + " Tansywick!");
    EXPECT_EQ(text->sender, c.sender);
    EXPECT_EQ(text->from, kFromPrefix + "RED DRAGON #12 " + c.signed_node);
  }
}

// This board on any of its networks takes only one of its users: Enter
// (TESTNET), its node on ARPANET and its fsxnet address alike; a name for
// another board is that board's to match.
TEST_F(SeveralNetworks, AGiftForThisBoardOnAnyNetworkNamesOneOfItsUsers) {
  const std::string unknown = "\n\r\x03" "7Unknown user.\n\r";
  const std::string wwivnet_again = unknown + "\n\rPlease Enter User Name or Number to Send To\n\r: ";
  const std::string ftn_again = unknown + kFtnUserPrompt;
  struct Case {
    const char* name;
    std::string destination, asked_again, taken, network;
  } cases[] = {
      {"Enter", "", wwivnet_again, "#12", "TESTNET"},
      {"ARPANET's own node", "7", wwivnet_again, "red dragon", "ARPANET"},
      {"fsxnet's own address", "21:2/999", ftn_again, "Joe", "fsxnet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const ServedNetwork& network : served_) ::unlink(outbound(network.directory).c_str());
    std::string out = run("Nobody Here\r" + c.destination + "\r" + c.taken + "\rnnx");
    EXPECT_EQ(out, wire(kUserPrompt + "Nobody Here" + kDestinationPrompt + c.destination + c.asked_again + c.taken +
                        kNoteQuestion + kAnonymousQuestion + kSent));
    EXPECT_EQ(directories_with_gifts(), std::vector<std::string>{c.network});
  }
  for (const ServedNetwork& network : served_) ::unlink(outbound(network.directory).c_str());
  run("Nobody Here\r3\rnnx");
  EXPECT_EQ(directories_with_gifts(), std::vector<std::string>{"TESTNET"});
}

// Q at the question which network goes back to the main menu with nothing
// sent; a key that is no network's number is not taken.
TEST_F(SeveralNetworks, WhichNetworkTakesANetworksNumberOrQAndNothingElse) {
  struct Case {
    const char* name;
    std::string keys;    // at the question
    std::string echoed;  // after it
    std::vector<std::string> sent_on;
  } cases[] = {
      {"Q", "Q", "Q\n\r", {}},
      {"q after keys not taken", "03x\r\x1B[A q", "Q\n\r", {}},
      {"1 after keys not taken", "0\r91", "1\n\r" + kNoteQuestion + kAnonymousQuestion + kSent, {"TESTNET"}},
      // ESC O q is a keypad key, ESC [ 2 ~ Insert: neither is a Q or a 2.
      {"keys as escape sequences", "\x1BOq\x1B[2~\x1BOQ2", "2\n\r" + kNoteQuestion + kAnonymousQuestion + kSent,
       {"ARPANET"}},
      // Shift+F1, as ESC O 2 P and ESC O 1 ; 2 P, is no 2 either.
      {"SS3 with parameters", "\x1BO2P\x1BO1;2P1", "1\n\r" + kNoteQuestion + kAnonymousQuestion + kSent, {"TESTNET"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const ServedNetwork& network : served_) ::unlink(outbound(network.directory).c_str());
    const std::size_t logged = log_.lines().size();
    const std::string after = c.sent_on.empty() ? "" : "nnx";
    EXPECT_EQ(run("Joe\r12\r" + c.keys + after),
              wire(kUserPrompt + "Joe" + kDestinationPrompt + "12" + kBothForTwelve + c.echoed));
    EXPECT_EQ(directories_with_gifts(), c.sent_on);
    EXPECT_EQ(log_.lines().size() - logged, c.sent_on.size());
  }
}

// A destination no network has is said so, and the question follows again;
// a Q there is the caller's way back to the menu.
TEST_F(SeveralNetworks, ADestinationNoNetworkHasIsAskedAgain) {
  std::string out = run("Joe\r99\r 1:2/3 \r21:2/102\r21:2/101@fidonet\rq\r");
  EXPECT_EQ(out, wire(kUserPrompt + "Joe" + kDestinationPrompt + "99" + nowhere("99") + kDestinationPrompt +
                      " 1:2/3 " + nowhere("1:2/3") + kDestinationPrompt + "21:2/102" + nowhere("21:2/102") +
                      kDestinationPrompt + "21:2/101@fidonet" + nowhere("21:2/101@fidonet") + kDestinationPrompt +
                      "q"));
  EXPECT_EQ(directories_with_gifts(), std::vector<std::string>{});
  EXPECT_TRUE(log_.lines().empty());
}

// The name is the chosen network's to judge: a number cannot go on fsxnet,
// so the caller is told why and asked for a name as fsxnet asks for one.
TEST_F(SeveralNetworks, ANameTheChosenNetworkCannotCarryIsAskedAgain) {
  const std::string refused = "\n\r\x03" "7On fsxnet a gift goes to a user's name: no number, and no #, @ or (.\n\r";
  std::string out = run("#5\r21:2/101\rJoe@home\rJoe\rnnx");
  EXPECT_EQ(out, wire(kUserPrompt + "#5" + kDestinationPrompt + "21:2/101" + refused + kFtnUserPrompt +
                      "Joe@home" + refused + kFtnUserPrompt + "Joe" + kNoteQuestion + kAnonymousQuestion + kSent));
  auto text = only_gift("NET\\FSX\\");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->alias, "Joe (21:2/101)");

  // Enter at the name asked again: back to the menu, nothing sent.
  ::unlink(outbound("NET\\FSX\\").c_str());
  out = run("12\r21:2/101\r\rx");
  EXPECT_EQ(out, wire(kUserPrompt + "12" + kDestinationPrompt + "21:2/101" + refused + kFtnUserPrompt + "\n\r\x03" "7" +
                      "No user name or number was given, so no gift was sent.\n\r" + kPause));
  EXPECT_EQ(directories_with_gifts(), std::vector<std::string>{});
}

// TESTNET's name question takes 40 characters, an FTN To field 35: a name
// fsxnet would cut short is refused, and asked again at fsxnet's length.
TEST_F(SeveralNetworks, ANameLongerThanTheChosenNetworkCarriesIsAskedAgain) {
  const std::string longest = "Maximilian Bartholomew Featherstonehaugh";  // 40
  const std::string fits = "Maximilian Bartholomew Featherstone";          // 35
  const std::string refused = "\n\r\x03" "7On fsxnet a user's name has at most 35 characters.\n\r";
  struct Case {
    const char* name;
    std::string typed, destination;
    std::string asked_again;  // after the destination, up to the note question
    std::string network, alias;
  } cases[] = {
      {"40 on fsxnet: refused, then 35 taken of 40 typed", longest, "21:2/101",
       refused + kFtnUserPrompt + fits, "fsxnet", fits + " (21:2/101)"},
      {"35 and spaces on fsxnet", "  " + fits + " ", "21:2/101", "", "fsxnet", fits + " (21:2/101)"},
      {"40 on TESTNET, whole", longest, "3", "", "TESTNET", longest},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const ServedNetwork& network : served_) ::unlink(outbound(network.directory).c_str());
    const std::string again = c.asked_again.empty() ? "" : longest + "\r";
    std::string out = run(c.typed + "\r" + c.destination + "\r" + again + "nnx");
    EXPECT_EQ(out, wire(kUserPrompt + c.typed + kDestinationPrompt + c.destination + c.asked_again + kNoteQuestion +
                        kAnonymousQuestion + kSent));
    ASSERT_EQ(directories_with_gifts(), std::vector<std::string>{c.network});
    auto text = only_gift(c.network == "fsxnet" ? "NET\\FSX\\" : "NET\\TESTNET\\");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->alias, c.alias);
  }
}

// A network whose node list cannot be read is no choice; only when no other
// network has the destination does it stop the gift. Either way the sysop
// reads in the log that it could not be read.
TEST_F(SeveralNetworks, ANodeListThatCannotBeReadLeavesTheOtherNetworks) {
  const std::string arpa_nodes = board_.host_path("NET\\ARPA\\BBSDATA.NET");
  const std::string unread = "2001-03-15 13:45:07 user #12 (RED DRAGON) could not send Flowers: cannot read the node "
                             "list NET\\ARPA\\BBSDATA.NET (" + arpa_nodes + "): No such file or directory";
  ::unlink(arpa_nodes.c_str());
  std::string out = run("Joe\r12\rnnx");
  EXPECT_EQ(out, wire(kUserPrompt + "Joe" + kDestinationPrompt + "12" + kNoteQuestion + kAnonymousQuestion + kSent));
  EXPECT_EQ(directories_with_gifts(), std::vector<std::string>{"TESTNET"});
  ASSERT_EQ(log_.lines().size(), 2u);
  EXPECT_EQ(log_.lines()[0], unread);
  EXPECT_TRUE(log_.lines()[1].starts_with("2001-03-15 13:45:07 user #12 (RED DRAGON) sent Flowers to \"Joe\" @12 on "
                                          "TESTNET, "))
      << log_.lines()[1];

  ::unlink(outbound("NET\\TESTNET\\").c_str());
  out = run("Joe\r7\rx");
  EXPECT_EQ(out, wire(kUserPrompt + "Joe" + kDestinationPrompt + "7" + "\n\r\x03" "7" +
                      "The node list (BBSDATA.NET) cannot be read, so no gift can be sent.\n\r" + kPause));
  EXPECT_EQ(directories_with_gifts(), std::vector<std::string>{});
  ASSERT_EQ(log_.lines().size(), 3u);
  EXPECT_EQ(log_.lines()[2], unread);
}

// An FTN network whose nodelist is gone, beside one that takes its zone's
// addresses without a nodelist: the gift goes on the other, and the log
// says the nodelist could not be found.
TEST_F(SeveralNetworks, ANodelistThatCannotBeReadIsLoggedWhenAnotherNetworkTakesTheGift) {
  served_ = {served_[2], {"fsxalt", "NET\\ALT\\", 4, &ftn_kind(), *make_ftn_network({"21:3/1", ""}, "fsxalt")}};
  board_.write_file("NET\\ALT\\README", "");
  ::unlink(board_.host_path("NET\\FSX\\FSXNET.001").c_str());
  const std::string destination = "\n\rPlease Enter Destination Address [zone:net/node]\n\r"
                                  "(Or press ENTER for this system)\n\r: ";
  std::string out = run("Joe\r21:2/101\rnnx");
  EXPECT_EQ(out, wire("\f" + kFtnUserPrompt + "Joe" + destination + "21:2/101" + kNoteQuestion + kAnonymousQuestion +
                      kSent));
  EXPECT_EQ(directories_with_gifts(), std::vector<std::string>{"fsxalt"});
  ASSERT_EQ(log_.lines().size(), 2u);
  EXPECT_EQ(log_.lines()[0], "2001-03-15 13:45:07 user #12 (RED DRAGON) could not send Flowers: cannot find the "
                             "nodelist NET\\FSX\\FSXNET.* (" + board_.host_path("NET\\FSX") +
                                 "): no file FSXNET.NNN in the directory");
  EXPECT_TRUE(log_.lines()[1].find(" sent Flowers to \"Joe\" at 21:2/101 on fsxalt, ") != std::string::npos)
      << log_.lines()[1];
}

}  // namespace
}  // namespace wrenlow

namespace wrenlow {
namespace {

// Two FTN networks in zone 21: fsxnet with its nodelist, fsxalt without one,
// which WWIV reckons has any address in its own zone.
TEST_F(SeveralNetworks, FtnNetworksWithoutANodelistAreAChoiceInTheirZoneAlone) {
  served_ = {served_[2], {"fsxalt", "NET\\ALT\\", 4, &ftn_kind(), *make_ftn_network({"21:3/1", ""}, "fsxalt")}};
  board_.write_file("NET\\ALT\\README", "");
  const std::string& prompt = kFtnUserPrompt;  // fsxnet's, the first network's
  const std::string destination = "\n\rPlease Enter Destination Address [zone:net/node]\n\r"
                                  "(Or press ENTER for this system)\n\r: ";
  std::string out = run("Joe\r1:2/3\r21:2/101\r2nnx");
  EXPECT_EQ(out, wire("\f" + prompt + "Joe" + destination + "1:2/3" + nowhere("1:2/3") + destination + "21:2/101" +
                      "\n\r\n\r1) fsxnet (Bloggs BBS)\n\r2) fsxalt\n\r" + kNetworkQuestion + "2\n\r" + kNoteQuestion +
                      kAnonymousQuestion + kSent));
  Sent sent = only_packet("NET\\ALT\\");
  EXPECT_EQ(sent.header.tosys, kFtnExportNode);
  EXPECT_EQ(sent.header.fromsys, 4);
  auto text = only_gift("NET\\ALT\\");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->alias, "Joe (21:2/101)");
  EXPECT_EQ(text->from, kFromPrefix + "RED DRAGON #12 @21:3/1");
}

// WRENLOW.CFG's network asks for the name; the network the destination picks
// judges it: a user number is refused on fsxnet, yet goes on TESTNET.
TEST_F(SeveralNetworks, TheFirstNetworkAsksTheNameAndTheChosenOneJudgesIt) {
  served_ = {served_[2], served_[0]};
  const std::string destination = "\n\rPlease Enter Destination Address [zone:net/node] or Node Number\n\r"
                                  "(Or press ENTER for this system)\n\r: ";
  std::string out = run("#5\r3\rnnx");
  EXPECT_EQ(out, wire("\f" + kFtnUserPrompt + "#5" + destination + "3" + kNoteQuestion + kAnonymousQuestion + kSent));
  Sent sent = only_packet("NET\\TESTNET\\");
  EXPECT_EQ(sent.header.tosys, 3);
  EXPECT_EQ(sent.header.touser, 5);
  EXPECT_EQ(sent.header.fromsys, 1);
}

// The help screen's steps on whom and where a gift goes, as the board's
// networks word them: the name step is that of the network first served,
// whose question it is.
TEST_F(SeveralNetworks, HelpSaysWhomAndWhereAGiftCanGo) {
  const std::string wwivnet_name =
      "\x03" "11> You will be asked for the user's name or number you wish to send the gift\n\r"
      "\x03" "1   to.  Simply type the name or number and press ENTER.\n\r";
  const std::string ftn_name =
      "\x03" "11> You will be asked for the name of the user you wish to send the gift\n\r"
      "\x03" "1   to.  Simply type the name and press ENTER.\n\r";
  const std::string first_line =
      "\x03" "12> You will be asked for the system the user is located on.  A gift can go\n\r";
  struct Case {
    const char* name;
    std::vector<std::size_t> served;  // of served_
    std::string lines;
  } cases[] = {
      {"all three", {0, 1, 2},
       wwivnet_name + first_line +
           "\x03" "1   to any of this board's networks.  Type a node number or an FTN address.\n\r"
           "\x03" "1   An FTN address is typed zone:net/node, with .point and @domain if needed.\n\r"},
      {"fsxnet first", {2, 0},
       ftn_name + first_line +
           "\x03" "1   to any of this board's networks.  Type an FTN address or a node number.\n\r"
           "\x03" "1   An FTN address is typed zone:net/node, with .point and @domain if needed.\n\r"},
      {"two WWIVnet networks", {1, 0},
       wwivnet_name + first_line + "\x03" "1   to any of this board's networks.  Type a node number.\n\r"},
      {"fsxnet alone", {2},
       ftn_name +
           "\x03" "12> You will be asked for the FTN address of the system the user is located\n\r"
           "\x03" "1   on, as zone:net/node (such as 21:2/100).  Press ENTER for this system.\n\r"},
      {"TESTNET alone", {0},
       wwivnet_name +
           "\x03" "12> You will be asked for the system number the user is located on.  This is\n\r"
           "\x03" "1   the network node number of the system you wish to send the gift to.\n\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ServedNetwork> chosen;
    for (std::size_t i : c.served) chosen.push_back(served_[i]);
    EXPECT_EQ(question_help(make_gift_networks(chosen, "Wrenlow v1.03")), c.lines);
  }
}

}  // namespace
}  // namespace wrenlow
