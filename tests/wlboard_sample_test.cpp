// The sample board: files the door accepts, set-up first or configured.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/host_records.h"
#include "config/wl_config.h"
#include "tests/support/run_door.h"
#include "tools/wlboard/sample_board.h"

namespace wrenlow::wlboard {
namespace {

namespace fs = std::filesystem;
using wrenlow::testing::file_exists;
using wrenlow::testing::make_temp_dir;
using wrenlow::testing::read_file;
using wrenlow::testing::run_door;

class WlboardSample : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = make_temp_dir();
    art_ = root_ + "/art";
    board_ = root_ + "/board";
    fs::create_directories(art_);
    write(art_ + "/WLFLOWER.WLX", "\x03" "5\xDB\xDB flowers \xDB\xDB\r\n");
    write(art_ + "/wlgetwel.wlx", std::string("get well\x1a\xff\0", 11));
    write(art_ + "/README.txt", "not art");
  }
  void TearDown() override { fs::remove_all(root_); }

  static void write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  SampleResult lay_out(bool configured) { return write_sample_board({board_, art_, configured}); }

  std::string root_, art_, board_;
};

TEST_F(WlboardSample, HoldsTheBoardFilesTheDoorReads) {
  SampleResult result = lay_out(false);
  ASSERT_TRUE(result.ok) << result.error;

  std::string config = read_file(board_ + "/CONFIG.DAT");
  ASSERT_EQ(config.size(), configrec::kSize);
  configrec board = decode_configrec({reinterpret_cast<const unsigned char*>(config.data()), config.size()});
  EXPECT_EQ(board.datadir, "DATA\\");

  std::string networks = read_file(board_ + "/DATA/NETWORKS.DAT");
  ASSERT_EQ(networks.size(), 2 * net_networks_rec::kSize);
  for (std::size_t i = 0; i < 2; ++i) {
    auto record = std::span<const unsigned char, net_networks_rec::kSize>(
        reinterpret_cast<const unsigned char*>(networks.data()) + i * net_networks_rec::kSize,
        net_networks_rec::kSize);
    net_networks_rec network = decode_net_networks_rec(record);
    // Each network's node list exists where the record says and lists its own node.
    std::string dir = network.dir;
    for (char& c : dir)
      if (c == '\\') c = '/';
    std::string nodes = read_file(board_ + "/" + dir + "BBSDATA.NET");
    ASSERT_EQ(nodes.size(), kSampleNodes.size() * net_system_list_rec::kSize) << network.name;
    bool lists_itself = false;
    for (std::size_t n = 0; n < kSampleNodes.size(); ++n) {
      auto node = decode_net_system_list_rec(std::span<const unsigned char, net_system_list_rec::kSize>(
          reinterpret_cast<const unsigned char*>(nodes.data()) + n * net_system_list_rec::kSize,
          net_system_list_rec::kSize));
      EXPECT_EQ(node.sysnum, kSampleNodes[n]);
      lists_itself = lists_itself || node.sysnum == network.sysnum;
    }
    EXPECT_TRUE(lists_itself) << network.name;
  }
  EXPECT_EQ(read_file(board_ + "/CHAIN.TXT"), "1\r\nSAMPLE CALLER\r\n");
  EXPECT_FALSE(file_exists(board_ + "/WRENLOW.CFG"));
}

TEST_F(WlboardSample, CopiesTheArtFoundUnderTheDoorsNames) {
  SampleResult result = lay_out(false);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(read_file(board_ + "/WRENLOW/WLFLOWER.WLX"), "\x03" "5\xDB\xDB flowers \xDB\xDB\r\n");
  EXPECT_EQ(read_file(board_ + "/WRENLOW/WLGETWEL.WLX"), std::string("get well\x1a\xff\0", 11));
  EXPECT_FALSE(file_exists(board_ + "/WRENLOW/README.TXT"));
  // The eight kinds without art are named, the two with art are not.
  EXPECT_EQ(result.notes.size(), 8u);
  for (const std::string& note : result.notes) {
    EXPECT_EQ(note.find("WLFLOWER"), std::string::npos) << note;
    EXPECT_EQ(note.find("WLGETWEL"), std::string::npos) << note;
  }
}

TEST_F(WlboardSample, MissingArtDirectoryIsOneNoteNotAFailure) {
  SampleResult result = write_sample_board({board_, root_ + "/no-such-dir", false});
  ASSERT_TRUE(result.ok) << result.error;
  ASSERT_EQ(result.notes.size(), 1u);
  EXPECT_EQ(result.notes[0].rfind("no art copied", 0), 0u) << result.notes[0];
  EXPECT_TRUE(file_exists(board_ + "/CONFIG.DAT"));
}

TEST_F(WlboardSample, BoardDirectoryThatCannotBeMadeFails) {
  write(root_ + "/plain-file", "x");
  SampleResult result = write_sample_board({root_ + "/plain-file/board", art_, false});
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error, "");
}

TEST_F(WlboardSample, DoorRunsTheSetUpThenTheVisit) {
  ASSERT_TRUE(lay_out(false).ok);
  // Decline the first network, take the second.
  testing::DoorRun setup = run_door(board_, "ny");
  EXPECT_EQ(setup.exit_status, 0);
  EXPECT_NE(setup.output.find("\r\nNetwork  : TansyNet  @7\r\nConfigure for this network [Y/N]? "),
            std::string::npos)
      << setup.output;
  EXPECT_NE(setup.output.find("\r\nNetwork  : WrenNet  @42\r\n"), std::string::npos);
  EXPECT_NE(setup.output.find("\r\nConfiguration Complete.\r\n"), std::string::npos);

  std::string cfg = read_file(board_ + "/WRENLOW.CFG");
  ASSERT_EQ(cfg.size(), wl_config::kSize);
  wl_config config = decode_wl_config({reinterpret_cast<const unsigned char*>(cfg.data()), cfg.size()});
  EXPECT_EQ(config.net_name, "WrenNet");
  EXPECT_EQ(config.node_number, 42);
  EXPECT_EQ(config.net_directory, "NETS\\WREN\\");

  testing::DoorRun visit = run_door(board_, " Q");
  EXPECT_NE(visit.output.find("Tansywick for WWIV (Wrenlow)  Version 1.03"), std::string::npos) << visit.output;
  EXPECT_NE(visit.output.find("Main Menu"), std::string::npos);
}

TEST_F(WlboardSample, ConfiguredBoardGoesStraightToTheWelcome) {
  ASSERT_TRUE(lay_out(false).ok);
  ASSERT_TRUE(lay_out(true).ok);  // laying out again over the first
  testing::DoorRun visit = run_door(board_, " Q");
  EXPECT_EQ(visit.output.find("WRENLOW.CFG not found"), std::string::npos) << visit.output;
  EXPECT_NE(visit.output.find("Tansywick for WWIV (Wrenlow)  Version 1.03"), std::string::npos);
  EXPECT_NE(visit.output.find("Returning to Wrenfield Sample Board..."), std::string::npos);

  // Laid out once more without the option, the board is back to its first run.
  SampleResult again = lay_out(false);
  ASSERT_TRUE(again.ok);
  EXPECT_FALSE(file_exists(board_ + "/WRENLOW.CFG"));
  EXPECT_NE(run_door(board_, "n").output.find("WRENLOW.CFG not found"), std::string::npos);
}

#ifdef WLBOARD_BINARY
TEST_F(WlboardSample, CommandLaysOutAConfiguredBoard) {
  std::string command = std::string("'") + WLBOARD_BINARY + "' sample --configured --art '" + art_ + "' '" +
                        board_ + "' >/dev/null 2>&1";
  int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 0);
  EXPECT_EQ(read_file(board_ + "/WRENLOW.CFG").size(), wl_config::kSize);
  EXPECT_TRUE(file_exists(board_ + "/WRENLOW/WLFLOWER.WLX"));

  raw = std::system((std::string("'") + WLBOARD_BINARY + "' sample >/dev/null 2>&1").c_str());
  EXPECT_EQ(WEXITSTATUS(raw), 2);  // no board directory given
}
#endif

}  // namespace
}  // namespace wrenlow::wlboard
