// `wlboard remote`: the board's translation on a modern board's door line.

#include <gtest/gtest.h>

#ifdef WLBOARD_BINARY

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/run_door.h"
#include "tools/fixture/board_fixture.h"

namespace wrenlow::wlboard {
namespace {

using wrenlow::testing::read_file;

struct RemoteRun {
  int status = -1;
  std::string out;
};

/// wlboard remote with `keys` (written by printf, so escapes work) on its input.
RemoteRun run_remote(const std::string& dir, const std::string& printf_keys, const std::string& options) {
  std::string command = "printf '" + printf_keys + "' | '" + WLBOARD_BINARY + "' remote --door '" +
                        WRENLOW_BINARY + "' " + options + " '" + dir + "' >'" + dir + "/out' 2>/dev/null";
  int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_file(dir + "/out")};
}

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class WlboardRemote : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = testing::make_temp_dir(); }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string dir_;
};

TEST_F(WlboardRemote, EnterAsCrLfIsOneKeyAndColoursAreTranslated) {
  fixture::BoardFixture board(dir_);
  net_networks_rec network{"TESTNET", "NET\\", 1};
  board.write_configured_board(network, {1});
  // Welcome key, Enter as a telnet client sends it (one unknown key: one
  // redraw), then quit.
  RemoteRun run = run_remote(dir_, " \\r\\nQ", "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(count(run.out, "Main Menu"), 2u) << run.out;
  EXPECT_NE(run.out.find("\x1b[2J\x1b[H"), std::string::npos);
  EXPECT_NE(run.out.find("\x1b[0;35mTansywick for WWIV"), std::string::npos);
  EXPECT_EQ(run.out.find('\x03'), std::string::npos);
  // The goodbye's colour is reset at the end of the stream.
  EXPECT_TRUE(run.out.ends_with("\x1b[0;35mReturning to Wrenfield Sample Board...\r\n\r\x1b[0m")) << run.out;
}

TEST_F(WlboardRemote, Cp437PassesOnUnlessAskedForUtf8) {
  fixture::BoardFixture board(dir_);
  board.write_standard_board({net_networks_rec{"\xC9\xCDNet", "NET\\", 5}}, {5});
  RemoteRun raw = run_remote(dir_, "n", "");
  EXPECT_EQ(raw.status, 1);  // the door's status: no network configured
  EXPECT_NE(raw.out.find("Network  : \xC9\xCDNet  @5"), std::string::npos) << raw.out;

  RemoteRun utf8 = run_remote(dir_, "n", "--utf8");
  EXPECT_NE(utf8.out.find("Network  : \xE2\x95\x94\xE2\x95\x90Net  @5"), std::string::npos) << utf8.out;
}

TEST_F(WlboardRemote, CallerOptionWritesTheChainFile) {
  fixture::BoardFixture board(dir_);
  net_networks_rec network{"TESTNET", "NET\\", 1};
  board.write_configured_board(network, {1});
  RemoteRun run = run_remote(dir_, " Q", "--caller 5 'RED DRAGON'");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(read_file(dir_ + "/CHAIN.TXT"), "5\r\nRED DRAGON\r\n");

  // A caller the chain file cannot hold is refused before the door starts.
  // So is a number that is no user's, which the door would refuse at every gift.
  for (const char* caller : {"--caller x 'RED DRAGON'", "--caller 123456 NAME", "--caller 0 NAME",
                             "--caller 65536 NAME", "--caller 5 \"$(printf 'A\\nB')\""}) {
    RemoteRun refused = run_remote(dir_, " Q", caller);
    EXPECT_EQ(refused.status, 2) << caller;
    EXPECT_EQ(refused.out, "") << caller;
    EXPECT_EQ(read_file(dir_ + "/CHAIN.TXT"), "5\r\nRED DRAGON\r\n") << caller;
  }

  // Nor is a caller written for a board that is not there: no directory is
  // made for it.
  const std::string missing = dir_ + "/no-such-board";
  int raw = std::system(("printf ' Q' | '" + std::string(WLBOARD_BINARY) + "' remote --door '" + WRENLOW_BINARY +
                         "' --caller 5 'RED DRAGON' '" + missing + "' >'" + dir_ + "/out' 2>&1")
                            .c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  EXPECT_EQ(read_file(dir_ + "/out"),
            "wlboard: cannot enter the board directory " + missing + ": No such file or directory\n");
  EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
}  // namespace wrenlow::wlboard

#endif
