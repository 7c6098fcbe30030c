// The built door, run as a board runs it: preview a gift, read help and
// about, and leave, with the real art installed in the board's WRENLOW.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "giftmail/catalogue.h"
#include "tests/support/run_door.h"
#include "tests/support/screen_bytes.h"
#include "tools/fixture/board_fixture.h"

namespace wrenlow {
namespace {

using namespace testing;

std::vector<std::string> split_screens(const std::string& stream) {
  std::vector<std::string> screens;
  std::size_t start = 0;
  for (;;) {
    std::size_t ff = stream.find('\f', start);
    screens.push_back(stream.substr(start, ff == std::string::npos ? std::string::npos : ff - start));
    if (ff == std::string::npos) return screens;
    start = ff + 1;
  }
}

std::string with_cr_before_lf(const std::string& bytes) {
  std::string out;
  for (char c : bytes) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

TEST(ScreensDoor, PreviewHelpAboutAndBack) {
  fixture::BoardFixture board(make_temp_dir());
  net_networks_rec network{"WWIVnet", "NET\\WWIVNET\\", 1234};
  board.write_standard_board({network}, {1, 1234});
  wl_config config = fixture::standard_wl_config(network);
  board.write_wrenlow_cfg(config);
  for (const GiftKind& kind : gift_catalogue)
    board.write_art(kind.filename, read_file(std::string(WRENLOW_SOURCE_DIR "/art/") + std::string(kind.filename)));
  const std::string art = read_file(WRENLOW_SOURCE_DIR "/art/WLCONGRT.WLX");
  ASSERT_FALSE(art.empty());

  // welcome pause, P, 7, pause, Q; H, pause; A, pause; q
  DoorRun run = run_door(board.root(), "xp7 Qh\raZq");
  EXPECT_EQ(run.exit_status, 0);

  std::vector<std::string> screens = split_screens(run.output);
  ASSERT_EQ(screens.size(), 12u) << run.output;
  EXPECT_EQ(screens[0], "");  // the welcome screen opens the stream
  const std::string& main_menu = screens[2];
  EXPECT_NE(main_menu.find("Main Menu"), std::string::npos);
  EXPECT_EQ("\f" + screens[3], kPreviewMenu);
  EXPECT_TRUE("\f" + screens[4] == viewer_header("Congratulations Note") + with_cr_before_lf(art) + kPausePrompt);
  EXPECT_EQ("\f" + screens[5], kPreviewMenu);
  EXPECT_EQ(screens[6], main_menu);
  EXPECT_EQ("\f" + screens[7], kHelpScreen);
  EXPECT_EQ(screens[8], main_menu);
  EXPECT_EQ(("\f" + screens[9]).compare(0, kAboutHead.size(), kAboutHead), 0);
  EXPECT_NE(screens[9].find(kAboutThirdLine), std::string::npos);
  EXPECT_EQ(screens[10], main_menu);
  EXPECT_EQ(screens[11], "\x03" "3Returning to " + config.bbs_name + "...\r\n\r");
}

}  // namespace
}  // namespace wrenlow
