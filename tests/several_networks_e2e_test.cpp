// The built door on a WWIV 5 board on TESTNET @1, ARPANET @7 and the FTN
// network fsxnet (21:2/999@fsxnet), set up to serve all three: each gift
// goes out on the network the caller's keys chose, in that network's
// directory, keys through a pipe.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "config/host_records.h"
#include "giftmail/net_header.h"
#include "tests/support/packet_walk.h"
#include "tests/support/run_door.h"
#include "tests/support/staged_writer.h"
#include "tests/support/wire.h"
#include "tools/fixture/board_fixture.h"

namespace wrenlow {
namespace {

using fixture::Wwiv5NetType;
using fixture::Wwiv5Network;
using testing::file_exists;
using testing::read_file;
using testing::run_door;
using testing::wire;

const std::string kDestinationPrompt = wire(
    "\n\rPlease Enter Destination Node Number or Address [zone:net/node]\n\r(Or press ENTER for this system)\n\r: ");
const std::string kWhichNetwork = wire("Q) Quit\n\r\n\r(Q=Quit) Which network (number): ");

std::string node_list(const std::vector<net_system_list_rec>& systems) {
  std::string bytes;
  for (const net_system_list_rec& system : systems) {
    auto record = encode_net_system_list_rec(system);
    bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
  }
  return bytes;
}

class SeveralNetworksDoor : public ::testing::Test {
 protected:
  void SetUp() override {
    board_ = std::make_unique<fixture::BoardFixture>(testing::make_temp_dir(), fixture::NameCase::Lower);
    Wwiv5Network testnet{Wwiv5NetType::wwivnet, "TESTNET", "net/testnet/", 1};
    Wwiv5Network arpanet{Wwiv5NetType::wwivnet, "ARPANET", "net/arpanet/", 7};
    Wwiv5Network fsxnet{Wwiv5NetType::fido, "fsxnet", "net/fsxnet/", 2, "21:2/999@fsxnet", "FSXNET"};
    fsxnet.nodelist = "Zone,21,Zone_21\r\nHost,2,Net_2\r\n,101,Sorrel_Board,Here,Sorrel\r\n,999,Wrenfield\r\n";
    board_->write_wwiv5_board({testnet, arpanet, fsxnet}, {1});
    // Node lists that name their systems, as WWIV's menu shows them.
    board_->write_file_as_named("net/testnet/bbsdata.net",
                                node_list({{1, "Wrenfield"}, {3, "Third Board"}, {12, "Testnet Twelve"}}));
    board_->write_file_as_named("net/arpanet/bbsdata.net", node_list({{7, "Wrenfield"}, {12, "Arpa Twelve"}}));
    board_->write_file_as_named("WRENLOW/WLFLOWER.WLX", "<flowers>");
    options_.args = {"e/1/temp/chain.txt"};
  }

  testing::DoorRun visit(const std::string& keys) { return run_door(root(), keys, options_); }
  const std::string& root() const { return board_->root(); }
  std::string outbound(const std::string& dir) const { return root() + "/" + dir + "pwrenlow.net"; }

  /// The one gift waiting in `dir`, its header and texts.
  struct Gift {
    net_header_rec header;
    testing::GiftText text;
  };
  Gift only_gift(const std::string& dir, bool ftn) {
    auto packets = testing::walk_packets(read_file(outbound(dir)));
    EXPECT_TRUE(packets && packets->size() == 1) << dir;
    if (!packets || packets->size() != 1) return {};
    auto text = ftn ? testing::split_ftn_gift_text(packets->front().text, 9)
                    : testing::split_gift_text(packets->front(), 9);
    EXPECT_TRUE(text.has_value()) << dir;
    return {packets->front().header, text.value_or(testing::GiftText{})};
  }
  std::vector<std::string> directories_with_gifts() const {
    std::vector<std::string> with;
    for (const char* dir : {"net/testnet/", "net/arpanet/", "net/fsxnet/"})
      if (file_exists(outbound(dir))) with.push_back(dir);
    return with;
  }
  void clear_outbound() {
    for (const char* dir : {"net/testnet/", "net/arpanet/", "net/fsxnet/"}) std::filesystem::remove(outbound(dir));
  }

  std::unique_ptr<fixture::BoardFixture> board_;
  testing::DoorOptions options_;
};

TEST_F(SeveralNetworksDoor, EachGiftGoesOutOnTheNetworkTheKeysChose) {
  // TESTNET first, then Y to each further network.
  ASSERT_EQ(visit("yyy").exit_status, 0);

  // Node 12 is on both WWIVnet-style networks: WWIV's question, and 2 is ARPANET.
  testing::DoorRun run = visit("x1Joe\r12\r2nnxq");
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_NE(run.output.find(kDestinationPrompt + "12" +
                            wire("\n\r\n\r1) TESTNET (Testnet Twelve)\n\r2) ARPANET (Arpa Twelve)\n\r") +
                            kWhichNetwork + wire("2\n\r")),
            std::string::npos)
      << run.output;
  ASSERT_EQ(directories_with_gifts(), std::vector<std::string>{"net/arpanet/"});
  Gift gift = only_gift("net/arpanet/", false);
  EXPECT_EQ(gift.header.tosys, 12);
  EXPECT_EQ(gift.header.fromsys, 7);
  EXPECT_EQ(gift.header.fromuser, 1);
  EXPECT_EQ(gift.header.main_type, net_header_rec::kMainTypeEmailByName);
  EXPECT_EQ(gift.text.alias, "Joe");
  EXPECT_EQ(gift.text.title, "A gift for you from the ARPANET Tansywick!");
  EXPECT_EQ(gift.text.sender, "Wrenlow v1.03 on ARPANET @7");
  EXPECT_EQ(gift.text.art, "<flowers>");
  EXPECT_TRUE(gift.text.from.ends_with("]:  SAMPLE CALLER #1 @7")) << gift.text.from;

  // Node 3 is on TESTNET alone: no question.
  clear_outbound();
  run = visit("x1Joe\r3\rnnxq");
  EXPECT_EQ(run.output.find("Which network"), std::string::npos) << run.output;
  ASSERT_EQ(directories_with_gifts(), std::vector<std::string>{"net/testnet/"});
  gift = only_gift("net/testnet/", false);
  EXPECT_EQ(gift.header.tosys, 3);
  EXPECT_EQ(gift.header.fromsys, 1);
  EXPECT_EQ(gift.text.title, "A gift for you from the TESTNET Tansywick!");
  EXPECT_EQ(gift.text.sender, "Wrenlow v1.03 on TESTNET @1");
  EXPECT_TRUE(gift.text.from.ends_with("]:  SAMPLE CALLER #1 @1")) << gift.text.from;

  // An fsxnet address goes out as netmail, through WWIV's FTN node.
  clear_outbound();
  run = visit("x1Joe Bloggs\r21:2/101\rnnxq");
  EXPECT_EQ(run.output.find("Which network"), std::string::npos) << run.output;
  ASSERT_EQ(directories_with_gifts(), std::vector<std::string>{"net/fsxnet/"});
  gift = only_gift("net/fsxnet/", true);
  EXPECT_EQ(gift.header.tosys, kFtnExportNode);
  EXPECT_EQ(gift.header.touser, 0);
  EXPECT_EQ(gift.header.fromsys, 2);
  EXPECT_EQ(gift.header.main_type, net_header_rec::kMainTypeEmailByName);
  EXPECT_EQ(gift.text.alias, "Joe Bloggs (21:2/101)");
  EXPECT_EQ(gift.text.title, "A gift for you from the fsxnet Tansywick!");
  EXPECT_EQ(gift.text.sender, "SAMPLE CALLER");
  EXPECT_TRUE(gift.text.from.ends_with("]:  SAMPLE CALLER #1 @21:2/999")) << gift.text.from;

  // Q at the question which network: nothing sent, nothing logged.
  clear_outbound();
  const std::string log_before = read_file(root() + "/WRENLOW.LOG");
  run = visit("x1Joe\r12\rQq");
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_NE(run.output.find(kWhichNetwork + "Q"), std::string::npos) << run.output;
  EXPECT_EQ(directories_with_gifts(), std::vector<std::string>{});
  EXPECT_EQ(read_file(root() + "/WRENLOW.LOG"), log_before);

  // Each gift's log line names its network.
  for (const char* sent : {"sent Flowers to \"Joe\" @12 on ARPANET, ", "sent Flowers to \"Joe\" @3 on TESTNET, ",
                           "sent Flowers to \"Joe Bloggs\" at 21:2/101 on fsxnet, "})
    EXPECT_NE(log_before.find(sent), std::string::npos) << sent << "\n" << log_before;

  // Help tells of every network and of how an address is typed.
  run = visit("xhxq");
  EXPECT_NE(run.output.find("   to any of this board's networks.  Type a node number or an FTN address.\r\n\r"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("   An FTN address is typed zone:net/node, with .point and @domain if needed.\r\n"),
            std::string::npos);
}

// Served on TESTNET alone, the same board's dialogue is a one-network
// door's, byte for byte: the node prompt, no question which network.
TEST_F(SeveralNetworksDoor, ServedOnOneNetworkTheDialogueIsAsBefore) {
  ASSERT_EQ(visit("ynn").exit_status, 0);
  EXPECT_FALSE(file_exists(root() + "/WRENLOW.INI"));
  testing::DoorRun run = visit("x1Joe\r12\rnnxq");
  EXPECT_NE(run.output.find(wire("\n\rPlease Enter User Name or Number to Send To\n\r: Joe"
                                 "\n\rPlease Enter Destination System [Node Number] (Or press ENTER for this system)"
                                 "\n\r@12\n\rDo you wish to enter a short note to add to your gift (Y/N)?")),
            std::string::npos)
      << run.output;
  ASSERT_EQ(directories_with_gifts(), std::vector<std::string>{"net/testnet/"});
  Gift gift = only_gift("net/testnet/", false);
  EXPECT_EQ(gift.header.tosys, 12);
  EXPECT_EQ(gift.header.fromsys, 1);
  const std::string log = read_file(root() + "/WRENLOW.LOG");
  EXPECT_NE(log.find("sent Flowers to \"Joe\" @12, "), std::string::npos) << log;
}

/// WRENLOW.LOG's lines from the `from`th on, each without its timestamp,
/// which must be there in its form.
std::vector<std::string> log_events(const std::string& log, std::size_t from) {
  static const std::regex stamped(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d (.*)$)");
  std::vector<std::string> events;
  std::istringstream lines(log);
  std::size_t index = 0;
  for (std::string line; std::getline(lines, line); ++index) {
    if (index < from) continue;
    std::smatch match;
    EXPECT_TRUE(std::regex_match(line, match, stamped)) << line;
    events.push_back(match.size() == 2 ? match[1].str() : line);
  }
  return events;
}

std::size_t line_count(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// A door killed mid-gift leaves its temporary file in the network
// directory: the next start removes every such file from each network it
// serves and logs it, but never one that a door on another line still
// writes, nor a file of anyone else's; the caller sees nothing of it.
TEST_F(SeveralNetworksDoor, AStartRemovesGiftsLeftUnfinishedButNoneADoorStillWrites) {
  ASSERT_EQ(visit("yyy").exit_status, 0);
  const std::string plain = visit("xq").output;
  board_->write_file_as_named("net/testnet/wrenlow-a1b2c3.tmp", "half a gift..");
  board_->write_file_as_named("net/fsxnet/wrenlow-0z9y8x.tmp", "");
  // Empty, as a door killed right after making it leaves it, an hour ago.
  std::filesystem::last_write_time(root() + "/net/fsxnet/wrenlow-0z9y8x.tmp",
                                   std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  const std::vector<std::string> sysops = {"net/arpanet/wrenlow-a1b2c3.tmp.bak", "net/arpanet/WRENLOW-A1B2C3.TMP",
                                           "net/arpanet/wrenlow-a1b2c.tmp", "net/testnet/wrenlow-a1b2c3.txt"};
  for (const std::string& file : sysops) board_->write_file_as_named(file, "the sysop's");
  testing::StagedWriter writer(root() + "/net/arpanet", "wrenlow-", ".tmp", "a gift being written");
  ASSERT_FALSE(writer.name().empty());
  const std::size_t logged = line_count(read_file(root() + "/WRENLOW.LOG"));

  testing::DoorRun run = visit("xq");
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.output, plain);
  EXPECT_FALSE(file_exists(root() + "/net/testnet/wrenlow-a1b2c3.tmp"));
  EXPECT_FALSE(file_exists(root() + "/net/fsxnet/wrenlow-0z9y8x.tmp"));
  for (const std::string& file : sysops) EXPECT_EQ(read_file(root() + "/" + file), "the sysop's") << file;
  EXPECT_EQ(read_file(root() + "/net/arpanet/" + writer.name()), "a gift being written");
  EXPECT_EQ(log_events(read_file(root() + "/WRENLOW.LOG"), logged),
            (std::vector<std::string>{
                "removed net/testnet/wrenlow-a1b2c3.tmp, 13 bytes of a gift a door left unfinished",
                "removed net/fsxnet/wrenlow-0z9y8x.tmp, 0 bytes of a gift a door left unfinished"}));

  // A gift goes out beside the one being written; once that door is
  // killed, the next start removes what it left.
  run = visit("x1Joe\r12\r2nnxq");
  EXPECT_EQ(directories_with_gifts(), std::vector<std::string>{"net/arpanet/"});
  EXPECT_EQ(read_file(root() + "/net/arpanet/" + writer.name()), "a gift being written");
  writer.kill();
  const std::size_t before_kill = line_count(read_file(root() + "/WRENLOW.LOG"));
  run = visit("xq");
  EXPECT_EQ(run.output, plain);
  EXPECT_FALSE(file_exists(root() + "/net/arpanet/" + writer.name()));
  EXPECT_EQ(log_events(read_file(root() + "/WRENLOW.LOG"), before_kill),
            std::vector<std::string>{"removed net/arpanet/" + writer.name() +
                                     ", 20 bytes of a gift a door left unfinished"});
  EXPECT_EQ(directories_with_gifts(), std::vector<std::string>{"net/arpanet/"});
  for (const std::string& file : sysops) EXPECT_EQ(read_file(root() + "/" + file), "the sysop's") << file;
}


/// The fields before a type 7 text as WWIV's network software reads them:
/// each into 80 bytes with its NUL, then every NUL, CR and LF after it
/// skipped; what is left is the text the reader shows after the date.
std::vector<std::string> fields_as_wwiv_reads(std::string_view text, std::size_t count, std::string& rest) {
  std::vector<std::string> fields;
  std::size_t at = 0;
  for (std::size_t i = 0; i < count; ++i) {
    std::string field;
    while (at < text.size() && field.size() < 79 && text[at] != '\0' && text[at] != '\r' && text[at] != '\n')
      field.push_back(text[at++]);
    while (at < text.size() && (text[at] == '\0' || text[at] == '\r' || text[at] == '\n')) ++at;
    fields.push_back(field);
  }
  rest = std::string(text.substr(at));
  return fields;
}

// A network named by hand in networks.json far longer than wwivconfig's 15
// characters: the gift's title and sender line are cut where WWIV reads
// them, so its Subj:, From: and Date: show what the packet holds and the
// text after them is the art.
TEST(LongNetworkName, EachFieldIsWhatWwivReadsAndTheTextIsTheArt) {
  const std::string kLong = "WrenfieldAndAllTheBoardsOfTheNorthernValleysAndTheHillsBeyondThem";  // 65
  fixture::BoardFixture board(testing::make_temp_dir(), fixture::NameCase::Lower);
  Wwiv5Network testnet{Wwiv5NetType::wwivnet, "TESTNET", "net/testnet/", 1};
  Wwiv5Network valleys{Wwiv5NetType::wwivnet, kLong, "net/valleys/", 7};
  testnet.systems = {{1, "Wrenfield"}};
  valleys.systems = {{7, "Wrenfield"}, {12, "Valley Twelve"}};
  board.write_wwiv5_board({testnet, valleys}, {1});
  board.write_file_as_named("WRENLOW/WLFLOWER.WLX", "<flowers>");
  testing::DoorOptions options;
  options.args = {"e/1/temp/chain.txt"};
  ASSERT_EQ(run_door(board.root(), "yy", options).exit_status, 0);
  testing::DoorRun run = run_door(board.root(), "x1Joe\r12\rnnxq", options);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_NE(run.output.find("Giftmail Sent"), std::string::npos) << run.output;

  auto packets = testing::walk_packets(read_file(board.root() + "/net/valleys/pwrenlow.net"));
  ASSERT_TRUE(packets && packets->size() == 1);
  std::string rest;
  const std::vector<std::string> fields = fields_as_wwiv_reads(packets->front().text, 4, rest);
  EXPECT_EQ(fields, (std::vector<std::string>{
                        "Joe",
                        "A gift for you from the WrenfieldAndAllTheBoardsOfTheNorthernValleysAnd",
                        "Wrenlow v1.03 on WrenfieldAndAllTheBoardsOfTheNorthernValleysAndTheHillsBeyondT",
                        fields[3]}));
  EXPECT_EQ(fields[1].size(), 71u);
  EXPECT_TRUE(std::regex_match(fields[3], std::regex(R"(\d\d/\d\d/\d\d \d\d:\d\d:\d\d)"))) << fields[3];
  EXPECT_TRUE(rest.starts_with("<flowers>\r\n")) << rest;
}


}  // namespace
}  // namespace wrenlow
