// The built door on a WWIV 5 board whose FidoNet network is an FTN network:
// set up for it, then gifts sent as netmail, keys through a pipe, and what
// WWIV 5's FTN exporter makes of them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/wl_config.h"
#include "giftmail/catalogue.h"
#include "giftmail/net_header.h"
#include "tests/support/dialogue_texts.h"
#include "tests/support/networkf_model.h"
#include "tests/support/outbound_dir.h"
#include "tests/support/packet_walk.h"
#include "tests/support/run_door.h"
#include "tools/fixture/board_fixture.h"

namespace wrenlow {
namespace {

using testing::read_file;
using testing::run_door;

TEST(FtnBoard, SetsUpForItsFtnNetworkThenSendsAGiftAsNetmail) {
  fixture::BoardFixture board(testing::make_temp_dir(), fixture::NameCase::Lower);
  const std::vector<fixture::Wwiv5Network> networks = fixture::standard_wwiv5_networks();
  board.write_wwiv5_board(networks, {1, 12, 42});
  board.write_file_as_named("WRENLOW/WLFLOWER.WLX", "<flowers>");
  testing::DoorOptions options;
  options.args = {board.root() + "/e/1/temp/chain.txt"};

  // WrenNet is offered first; N passes it over, Y takes FidoNet.
  auto setup = run_door(board.root(), "ny", options);
  EXPECT_EQ(setup.exit_status, 0);
  EXPECT_NE(setup.output.find("\r\nNetwork  : FidoNet  1:99/42@fidonet\r\nConfigure for this network [Y/N]? \r\n"
                              "Configuration Complete.\r\n"),
            std::string::npos)
      << setup.output;
  const auto cfg = encode_wl_config(fixture::wwiv5_wl_config(networks[1]));
  EXPECT_EQ(read_file(board.root() + "/WRENLOW.CFG"), std::string(cfg.begin(), cfg.end()));

  // Node 13 is Down in the nodelist; node 7 is listed.
  auto visit = run_door(board.root(), "x1Tansy Sysop\r1:99/13\r1:99/7\rnnxq", options);
  EXPECT_EQ(visit.exit_status, 0);
  EXPECT_NE(visit.output.find("Please Enter Destination Address [zone:net/node] (Or press ENTER for this "
                              "system)\r\n\r: 1:99/13"),
            std::string::npos)
      << visit.output;
  EXPECT_NE(visit.output.find("There is no node 1:99/13 on FidoNet.  Please Enter a Valid Address."),
            std::string::npos);
  EXPECT_NE(visit.output.find("Giftmail Sent"), std::string::npos);

  // No node list there: the gift takes the lower case of the directory's own name.
  auto packets = testing::walk_packets(read_file(board.root() + "/net/fidonet/pwrenlow.net"));
  ASSERT_TRUE(packets);
  ASSERT_EQ(packets->size(), 1u);
  const net_header_rec& header = packets->front().header;
  EXPECT_EQ(header.tosys, 32765);
  EXPECT_EQ(header.touser, 0);
  EXPECT_EQ(header.fromsys, 1);
  EXPECT_EQ(header.fromuser, 1);
  EXPECT_EQ(header.main_type, 7);
  auto text = testing::split_ftn_gift_text(packets->front().text, 9);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->alias, "Tansy Sysop (1:99/7)");
  EXPECT_EQ(text->title, "A gift for you from the FidoNet Tansywick!");
  EXPECT_EQ(text->sender, "SAMPLE CALLER");
  EXPECT_EQ(text->art, "<flowers>");
  EXPECT_TRUE(text->from.ends_with("]:  SAMPLE CALLER #1 @1:99/42")) << text->from;

  std::string log = read_file(board.root() + "/WRENLOW.LOG");
  EXPECT_NE(log.find(" user #1 (SAMPLE CALLER) sent Flowers to \"Tansy Sysop\" at 1:99/7, "), std::string::npos)
      << log;

  // Help tells of an FTN address where a WWIVnet door tells of a node number.
  auto help = run_door(board.root(), "xhxq", options);
  EXPECT_NE(help.output.find("2> You will be asked for the FTN address of the system the user is located\r\n"),
            std::string::npos)
      << help.output;
  EXPECT_NE(help.output.find("   on, as zone:net/node (such as 21:2/100).  Press ENTER for this system.\r\n"),
            std::string::npos);
  EXPECT_EQ(help.output.find("node number"), std::string::npos);
  EXPECT_NE(help.output.find("1> You will be asked for the name of the user you wish to send the gift\r\n"),
            std::string::npos);
  EXPECT_EQ(help.output.find("or number"), std::string::npos);
}

// ---- Through the exporter ---------------------------------------------------------

/// The board set up for FidoNet, 1:99/42; `pipes` changes its networks.json.
struct FtnBoardSetUp {
  explicit FtnBoardSetUp(void (*pipes)(fixture::Wwiv5Network&) = nullptr)
      : board(testing::make_temp_dir(), fixture::NameCase::Lower) {
    std::vector<fixture::Wwiv5Network> networks = fixture::standard_wwiv5_networks();
    if (pipes) pipes(networks[1]);
    board.write_wwiv5_board(networks, {1, 12, 42});
    board.write_wrenlow_cfg(fixture::wwiv5_wl_config(networks[1]));
    options.args = {board.root() + "/e/1/temp/chain.txt"};
  }
  std::vector<testing::WalkedPacket> packets() const {
    return testing::outbound_packets(board.root() + "/net/fidonet").value_or(std::vector<testing::WalkedPacket>{});
  }

  fixture::BoardFixture board;
  testing::DoorOptions options;
};

/// Lines of `text`, each ended by CR LF; what follows the last one is a line too.
std::vector<std::string> crlf_lines(std::string_view text) {
  std::vector<std::string> lines;
  for (;;) {
    std::size_t end = text.find("\r\n");
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) return lines;
    text.remove_prefix(end + 2);
  }
}

/// The lines of an FTN message, each ended by a CR.
std::vector<std::string> cr_lines(std::string_view text) {
  std::vector<std::string> lines;
  for (;;) {
    std::size_t end = text.find('\r');
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) return lines;
    text.remove_prefix(end + 1);
  }
}

/// Whether `prefix` is only colour changes (ESC [ digits and ; m), which show nothing.
bool shows_nothing(std::string_view prefix) {
  while (!prefix.empty()) {
    if (!prefix.starts_with("\x1B[")) return false;
    std::size_t end = prefix.find_first_not_of("0123456789;", 2);
    if (end == std::string_view::npos || prefix[end] != 'm') return false;
    prefix.remove_prefix(end + 1);
  }
  return true;
}

// The exporter skips every CR and LF after the date line; five of the ten
// pictures begin with empty lines, which must arrive all the same.
TEST(FtnExport, EveryGiftArrivesWithEveryLineOfItsArt) {
  FtnBoardSetUp set_up;
  std::string keys = "x";
  std::vector<std::string> arts;
  for (const GiftKind& kind : gift_catalogue) {
    const std::string art = read_file(std::string(WRENLOW_SOURCE_DIR "/art/") + std::string(kind.filename));
    ASSERT_FALSE(art.empty()) << kind.filename;
    set_up.board.write_art(kind.filename, art);
    arts.push_back(art);
    keys += std::string(1, kind.digit) + "Tansy Sysop\r1:99/7\rnnx";
  }
  keys += "4Tansy Sysop\r1:99/7\rnyx" "q";  // the sympathy note, anonymous
  arts.push_back(arts[3]);
  auto visit = run_door(set_up.board.root(), keys, set_up.options);
  EXPECT_EQ(visit.exit_status, 0);

  const std::vector<testing::WalkedPacket> packets = set_up.packets();
  ASSERT_EQ(packets.size(), arts.size());
  for (std::size_t i = 0; i < packets.size(); ++i) {
    const bool anonymous = i + 1 == packets.size();
    SCOPED_TRACE(anonymous ? "anonymous" : std::string(gift_catalogue[i].filename));
    testing::FtnExport exported = testing::networkf_export(packets[i].text, FtnPipeCodes{});
    EXPECT_FALSE(exported.stopped);
    EXPECT_EQ(exported.to, "Tansy Sysop (1:99/7)");
    EXPECT_EQ(exported.from, anonymous ? "Anonymous" : "SAMPLE CALLER");

    // The art's lines, the last one empty where the packet's line end after
    // the art ends it; then the note and signature lines.
    const std::vector<std::string> art_lines = crlf_lines(arts[i]);
    const std::vector<std::string> lines = cr_lines(exported.text);
    ASSERT_EQ(lines.size(), art_lines.size() + 3) << exported.text;
    // Before the first line of the art may stand what shows nothing.
    ASSERT_TRUE(lines[0].ends_with(art_lines[0])) << lines[0];
    EXPECT_TRUE(shows_nothing(std::string_view(lines[0]).substr(0, lines[0].size() - art_lines[0].size())))
        << lines[0];
    for (std::size_t line = 1; line < art_lines.size(); ++line) EXPECT_EQ(lines[line], art_lines[line]);
    using namespace testing::dialogue;
    EXPECT_EQ(lines[art_lines.size()], kMessagePrefix + kNoMessage);
    EXPECT_EQ(lines[art_lines.size() + 1], kFromPrefix + (anonymous ? kAnonymous : "SAMPLE CALLER #1 @1:99/42"));
    EXPECT_EQ(lines.back(), "");
  }
}

// A note or name holding `|` or 0x8D, under each of the network's pipe code
// settings, is exported and reads as typed: a `|` the exporter would take as
// a code arrives as CP437's vertical line, 0x8D (i grave) as i acute.
TEST(FtnExport, NotesAndNamesWithPipesExportAsTypedUnderEverySetting) {
  struct Setting {
    const char* name;
    void (*pipes)(fixture::Wwiv5Network&);
    FtnPipeCodes codes;  // what networkf takes from networks.json
  } settings[] = {
      {"left out", nullptr, {true, true}},
      {"both on", [](fixture::Wwiv5Network& n) { n.allow_any_pipe_codes = n.wwiv_pipe_color_codes = true; },
       {true, true}},
      {"colours off", [](fixture::Wwiv5Network& n) { n.wwiv_pipe_color_codes = false; }, {true, false}},
      {"codes dropped", [](fixture::Wwiv5Network& n) { n.allow_any_pipe_codes = false; }, {false, true}},
      {"both off", [](fixture::Wwiv5Network& n) { n.allow_any_pipe_codes = n.wwiv_pipe_color_codes = false; },
       {false, false}},
  };
  struct Gift {
    std::string name, note;
    std::string name_when_allowed, note_when_allowed;  // allow_any_pipe_codes true
    std::string name_when_dropped, note_when_dropped;  // allow_any_pipe_codes false
  } gifts[] = {
      {"Tansy Sysop", "see you |#Atonight", "Tansy Sysop", "see you \xB3#Atonight", "Tansy Sysop",
       "see you \xB3#Atonight"},
      {"Tansy|Sysop", "a|b|c note", "Tansy|Sysop", "a|b|c note", "Tansy\xB3Sysop", "a\xB3" "b\xB3" "c note"},
      {"Tansy Sysop", "cos\x8D ciao", "Tansy Sysop", "cos\xA1 ciao", "Tansy Sysop", "cos\xA1 ciao"},
  };
  for (const Setting& setting : settings) {
    SCOPED_TRACE(setting.name);
    FtnBoardSetUp set_up(setting.pipes);
    set_up.board.write_art("WLFLOWER.WLX", "<flowers>\r\n");
    std::string keys = "x";
    for (const Gift& gift : gifts) keys += "1" + gift.name + "\r1:99/7\ry" + gift.note + "\rnx";
    auto visit = run_door(set_up.board.root(), keys + "q", set_up.options);
    EXPECT_EQ(visit.exit_status, 0);

    const std::vector<testing::WalkedPacket> packets = set_up.packets();
    ASSERT_EQ(packets.size(), std::size(gifts));
    for (std::size_t i = 0; i < packets.size(); ++i) {
      const Gift& gift = gifts[i];
      SCOPED_TRACE(gift.note);
      testing::FtnExport exported = testing::networkf_export(packets[i].text, setting.codes);
      EXPECT_FALSE(exported.stopped);
      const bool allowed = setting.codes.allow_any_pipe_codes;
      EXPECT_EQ(exported.to, (allowed ? gift.name_when_allowed : gift.name_when_dropped) + " (1:99/7)");
      const std::vector<std::string> lines = cr_lines(exported.text);
      ASSERT_EQ(lines.size(), 5u) << exported.text;  // the art, an empty line, note, signature
      EXPECT_EQ(lines[2], testing::dialogue::kMessagePrefix + (allowed ? gift.note_when_allowed : gift.note_when_dropped));
    }
  }
}

}  // namespace
}  // namespace wrenlow
