// The built door on a WWIV 5 board whose FidoNet network is an FTN network:
// set up for it, then a gift sent as netmail, keys through a pipe.

#include <gtest/gtest.h>

#include <string>

#include "config/wl_config.h"
#include "giftmail/net_header.h"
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
  auto text = testing::split_gift_text(packets->front().text, 9);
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
}

}  // namespace
}  // namespace wrenlow
