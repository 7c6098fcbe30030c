// Start-up and the first-run set-up, run as the built door in real board
// directories with keys through a pipe.

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>

#include "tests/support/run_door.h"
#include "tests/support/wire.h"
#include "tools/fixture/board_fixture.h"
#include "tools/fixture/wwiv5_files.h"

namespace wrenlow {
namespace {

using fixture::BoardFixture;
using fixture::NameCase;
using testing::file_exists;
using testing::read_file;
using testing::run_door;
using testing::wire;

const std::string kNotFound = wire("\nWRENLOW.CFG not found.  Creating new configuration file.\n");
const std::string kNoNetworks = wire("\nNo Networks Configured.\n");
const std::string kCannotSendNow = wire("\nGifts cannot be sent now; the sysop has been told why.\n");

std::string offer(const std::string& name, unsigned sysnum) {
  return wire("\nNetwork  : " + name + "  @" + std::to_string(sysnum) +
              "\nConfigure for this network [Y/N]? ");
}

/// WRENLOW.CFG as the set-up must write it: each text at its offset with
/// zeros after it, the node number little-endian, the reserved bytes zero.
std::string cfg_bytes(std::string_view bbs_name, std::string_view phone, std::string_view sysop,
                      std::string_view net_directory, std::string_view net_name, std::uint16_t node) {
  std::string bytes(338, '\0');
  bytes.replace(0, bbs_name.size(), bbs_name);
  bytes.replace(51, phone.size(), phone);
  bytes.replace(64, sysop.size(), sysop);
  bytes.replace(115, net_directory.size(), net_directory);
  bytes.replace(316, net_name.size(), net_name);
  bytes[332] = static_cast<char>(node & 0xFF);
  bytes[333] = static_cast<char>(node >> 8);
  return bytes;
}

const net_networks_rec kWrenNet{"WRENNET", "NET\\WREN\\", 1};
const net_networks_rec kFidoish{"LARKNET", "NET\\LARK\\", 65535};

class StartUp : public ::testing::TestWithParam<NameCase> {
 protected:
  void SetUp() override { board_ = std::make_unique<BoardFixture>(testing::make_temp_dir(), GetParam()); }
  // A new file takes the name as written, whatever case the board uses.
  std::string cfg_path() const { return board_->root() + "/WRENLOW.CFG"; }
  std::unique_ptr<BoardFixture> board_;
};

TEST_P(StartUp, MissingConfigDatIsFatalEvenWithWrenlowCfg) {
  board_->write_wrenlow_cfg(fixture::standard_wl_config(kWrenNet));
  auto run = run_door(board_->root(), "");
  EXPECT_EQ(run.output, wire("\nUnable to open CONFIG.DAT (WWIV 4.2x) or config.json (WWIV 5).  Run Wrenlow from your WWIV directory.\n"));
  EXPECT_EQ(run.exit_status, 1);
}

TEST_P(StartUp, AcceptingTheOnlyNetworkWritesTheConfigurationAndEnds) {
  board_->write_standard_board({kWrenNet}, {1, 2});
  auto run = run_door(board_->root(), "yQ");
  EXPECT_EQ(run.output, kNotFound + offer("WRENNET", 1) + wire("\nConfiguration Complete.\n"));
  EXPECT_EQ(run.exit_status, 0);

  EXPECT_EQ(read_file(cfg_path()),
            cfg_bytes("Wrenfield Sample Board", "555-010-0100", "Sample Sysop", "NET\\WREN\\", "WRENNET", 1));

  // The next start finds it and greets the caller.
  auto second = run_door(board_->root(), "\rQ");
  EXPECT_EQ(second.exit_status, 0);
  EXPECT_EQ(second.output.substr(0, 1), "\f");
  EXPECT_NE(second.output.find("For WWIV Version 4.23"), std::string::npos);
  EXPECT_NE(second.output.find("Main Menu"), std::string::npos);
  EXPECT_TRUE(second.output.ends_with(
      "]> " + wire("\f^C3Returning to Wrenfield Sample Board...\n\r")));
}

TEST_P(StartUp, DecliningEveryNetworkWritesNothing) {
  // 250 bytes: two whole networks and half of a third, which is never offered.
  board_->write_standard_board({kWrenNet, kFidoish, {"HALFNET", "NET\\HALF\\", 3}}, {1});
  std::string bytes = read_file(board_->host_path("DATA\\NETWORKS.DAT"));
  board_->write_file("DATA\\NETWORKS.DAT", bytes.substr(0, 250));
  for (std::string keys : {"nN", "x\r", "N\x1b" "x"}) {
    auto run = run_door(board_->root(), keys);
    EXPECT_EQ(run.output, kNotFound + offer("WRENNET", 1) + offer("LARKNET", 65535) + kNoNetworks)
        << keys;
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_FALSE(file_exists(cfg_path()));
  }
}

TEST_P(StartUp, SecondNetworkCanBeChosen) {
  board_->write_standard_board({kWrenNet, kFidoish}, {1});
  auto run = run_door(board_->root(), "nY");
  EXPECT_EQ(run.output, kNotFound + offer("WRENNET", 1) + offer("LARKNET", 65535) +
                            wire("\nConfiguration Complete.\n"));
  std::string cfg = read_file(cfg_path());
  ASSERT_EQ(cfg.size(), 338u);
  EXPECT_EQ(cfg.substr(316, 8), std::string("LARKNET\0", 8));
  EXPECT_EQ(static_cast<unsigned char>(cfg[332]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(cfg[333]), 0xFF);
}

// An arrow or function key is no answer: it neither declines the network
// nor writes anything, and the key after it answers.
TEST_P(StartUp, AKeySentAsAnEscapeSequenceIsNoAnswer) {
  board_->write_standard_board({kWrenNet, kFidoish}, {1});
  auto run = run_door(board_->root(), "\x1b[A" "\x1bOP" "\x1b[[A" "\x1b[6~" "y" "\x1b[B" "n");
  EXPECT_EQ(run.output, kNotFound + offer("WRENNET", 1) +
                            wire("\nNetwork  : LARKNET  @65535\nAlso send gifts on this network [Y/N]? ") +
                            wire("\nConfiguration Complete.\n"));
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(read_file(cfg_path()),
            cfg_bytes("Wrenfield Sample Board", "555-010-0100", "Sample Sysop", "NET\\WREN\\", "WRENNET", 1));
}

// FidoNet, Internet e-mail and news networks carry no WWIV packets; a board
// of only those has no network to offer.
TEST_P(StartUp, OnlyWwivnetNetworksAreOffered) {
  net_networks_rec fido{"FIDONET", "NET\\FIDO\\", 100, 1};
  net_networks_rec mail{"MAIL", "NET\\MAIL\\", 0, 2};
  net_networks_rec news{"NEWS", "NET\\NEWS\\", 0, 3};
  board_->write_standard_board({fido, kWrenNet, mail, news, kFidoish}, {1});
  auto run = run_door(board_->root(), "nn");
  EXPECT_EQ(run.output, kNotFound + offer("WRENNET", 1) + offer("LARKNET", 65535) + kNoNetworks);
  EXPECT_EQ(run.exit_status, 1);

  board_->write_networks_dat("DATA\\", {fido, mail});
  run = run_door(board_->root(), "y");
  EXPECT_EQ(run.output, kNotFound + kNoNetworks);
  EXPECT_FALSE(file_exists(cfg_path()));
}

TEST_P(StartUp, EmptyNetworksDat) {
  board_->write_standard_board({}, {});
  auto run = run_door(board_->root(), "y");
  EXPECT_EQ(run.output, kNotFound + kNoNetworks);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_FALSE(file_exists(cfg_path()));
}

TEST_P(StartUp, MissingNetworksDat) {
  board_->write_config_dat(configrec{"DATA\\", "B", "", ""});
  auto run = run_door(board_->root(), "y");
  EXPECT_EQ(run.output, kNotFound + wire("\nUnable to open NETWORKS.DAT.\n"
                                         "Looked for it at ./DATA/NETWORKS.DAT: No such file or directory\n"));
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_FALSE(file_exists(cfg_path()));
}

TEST_P(StartUp, DataDirectoryWithoutItsSeparatorFindsNetworksDat) {
  board_->write_config_dat(configrec{"data", "B", "", ""});
  board_->write_networks_dat("DATA\\", {kWrenNet});
  auto run = run_door(board_->root(), "y");
  EXPECT_EQ(run.output, kNotFound + offer("WRENNET", 1) + wire("\nConfiguration Complete.\n"));
  EXPECT_EQ(run.exit_status, 0);
}

TEST_P(StartUp, ShortConfigDatIsToldAndTheSetUpGoesOn) {
  board_->write_standard_board({kWrenNet}, {1});
  std::string config_dat = read_file(board_->host_path("CONFIG.DAT"));
  board_->write_file("CONFIG.DAT", config_dat.substr(0, 700));  // datadir kept, names cut off
  auto run = run_door(board_->root(), "y");
  EXPECT_EQ(run.output, kNotFound + wire("CONFIG.DAT holds only 700 of its 5660 bytes; the rest is read as empty.\n") +
                            offer("WRENNET", 1) + wire("\nConfiguration Complete.\n"));
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(read_file(cfg_path()).substr(0, 51), std::string(51, '\0'));  // no board name was there
}

// WWIV 5 mirrors config.json in a CONFIG.DAT of 6228 bytes behind a 21-byte
// header; the fields the door reads stand where they stand in 5660 bytes.
TEST_P(StartUp, Wwiv5ConfigDatIsReadLikeTheOldOne) {
  board_->write_standard_board({kWrenNet}, {1});
  std::string config_dat = read_file(board_->host_path("CONFIG.DAT"));
  config_dat.replace(0, 21, std::string("WWIV\0\x05\x00\x02\x00", 9) + std::string(12, '\x01'));
  config_dat.append(6228 - config_dat.size(), '\x7f');
  board_->write_file("CONFIG.DAT", config_dat);
  auto run = run_door(board_->root(), "y");
  EXPECT_EQ(run.output, kNotFound + offer("WRENNET", 1) + wire("\nConfiguration Complete.\n"));
  EXPECT_EQ(read_file(cfg_path()).substr(0, 23), std::string("Wrenfield Sample Board\0", 23));
}

// A WRENLOW.CFG cut short, empty included, is no record to send gifts by:
// the sysop is told so, and how to set up again; it is left as it is.
TEST_P(StartUp, WrenlowCfgCutShortStopsTellingTheSysopSo) {
  const auto whole = encode_wl_config(fixture::standard_wl_config(kWrenNet));
  for (std::size_t kept : {0u, 10u, 337u}) {
    SCOPED_TRACE(kept);
    board_->write_standard_board({kWrenNet}, {1});
    board_->write_file("WRENLOW.CFG", std::string(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(kept)));
    const std::string report = "WRENLOW.CFG is cut short (" + std::to_string(kept) +
                               " of its 338 bytes): delete it to set up again.";
    testing::DoorOptions options;
    options.stderr_file = testing::make_temp_dir() + "/stderr";
    // A caller on the line (CHAIN.TXT): the log alone hears the reason.
    auto run = run_door(board_->root(), "xQ", options);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.output, kCannotSendNow);
    EXPECT_EQ(read_file(options.stderr_file), "");
    const std::string log = read_file(board_->root() + "/WRENLOW.LOG");
    ASSERT_GE(log.size(), 20u);
    EXPECT_EQ(log.substr(19), " stopped at start-up: " + report + "\n");
    EXPECT_EQ(read_file(board_->host_path("WRENLOW.CFG")).size(), kept);
    // Run from a shell, with no chain file: standard error, too.
    std::filesystem::remove(board_->host_path("CHAIN.TXT"));
    run = run_door(board_->root(), "xQ", options);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.output, kCannotSendNow);
    EXPECT_EQ(read_file(options.stderr_file), "wrenlow: " + report + "\n");
    EXPECT_EQ(read_file(board_->host_path("WRENLOW.CFG")).size(), kept);
    std::filesystem::remove(board_->root() + "/WRENLOW.LOG");
  }
}

TEST_P(StartUp, HangUpDuringTheQuestionWritesNothing) {
  board_->write_standard_board({kWrenNet}, {1});
  auto run = run_door(board_->root(), "");
  EXPECT_EQ(run.output, kNotFound + offer("WRENNET", 1));
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_FALSE(file_exists(cfg_path()));
}

TEST_P(StartUp, UnwritableWrenlowCfgLeavesNoPartialFile) {
  board_->write_standard_board({kWrenNet}, {1});
  testing::DoorOptions options;
  options.file_size_limit = 100;  // the record is 338 bytes
  auto run = run_door(board_->root(), "y", options);
  EXPECT_EQ(run.output, kNotFound + offer("WRENNET", 1) + wire("\nUnable to create WRENLOW.CFG.\n"));
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_FALSE(file_exists(cfg_path()));
  EXPECT_FALSE(file_exists(cfg_path() + ".tmp"));
  int leftovers = 0;
  if (DIR* dir = ::opendir(board_->root().c_str())) {
    while (dirent* entry = ::readdir(dir))
      if (std::strncmp(entry->d_name, "WRENLOW", 7) == 0 ||
          std::strncmp(entry->d_name, "wrenlow", 7) == 0)
        ++leftovers;
    ::closedir(dir);
  }
  EXPECT_EQ(leftovers, 0);
}

INSTANTIATE_TEST_SUITE_P(NameCases, StartUp, ::testing::Values(NameCase::Upper, NameCase::Lower),
                         [](const auto& info) {
                           return info.param == NameCase::Upper ? "UpperCaseBoard"
                                                                : "LowerCaseBoard";
                         });

// A WRENLOW.CFG that is there but cannot be read is no first run: the set-up
// would let a caller choose the board's network and rewrite the file.
TEST(StartUpUnreadableCfg, IsFatalNamingTheFileAndWhy) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> spoil;
    bool as_other_user;  // permission bits do not stop root
    const char* reason;
  } cases[] = {
      {"no permission to read it", [](const std::string& path) { ::chmod(path.c_str(), 0); }, true,
       "Permission denied"},
      {"a directory in its place",
       [](const std::string& path) {
         ::unlink(path.c_str());
         ::mkdir(path.c_str(), 0755);
       },
       false, "a directory, not a file"},
      {"a FIFO in its place",
       [](const std::string& path) {
         ::unlink(path.c_str());
         ::mkfifo(path.c_str(), 0644);
       },
       false, "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardFixture board(testing::make_temp_dir());
    board.write_configured_board(kWrenNet, {1});
    const std::string cfg = board.host_path("WRENLOW.CFG");
    c.spoil(cfg);
    testing::DoorOptions options;
    if (c.as_other_user && ::geteuid() == 0) {
      options.as_user = 65534;
      ::chmod(board.root().c_str(), 0777);  // where that user may write the log
    }
    const std::string said = "Unable to read WRENLOW.CFG.\nLooked for it at ./WRENLOW.CFG: " + std::string(c.reason);
    // With a caller on the line, the caller gets one line and the log the
    // reason; run from a shell (no chain file), the sysop reads it at once.
    std::vector<std::string> before = testing::paths_below(board.root());
    auto run = run_door(board.root(), "y\rQ", options);
    EXPECT_EQ(run.output, kCannotSendNow);
    EXPECT_EQ(run.exit_status, 1);
    const std::string log = read_file(board.host_path("WRENLOW.LOG"));
    ASSERT_GE(log.size(), 20u);
    EXPECT_EQ(log.substr(19), " stopped at start-up: Unable to read WRENLOW.CFG. Looked for it at ./WRENLOW.CFG: " +
                                  std::string(c.reason) + "\n");
    before.push_back(std::filesystem::relative(board.host_path("WRENLOW.LOG"), board.root()).string());
    std::sort(before.begin(), before.end());
    EXPECT_EQ(testing::paths_below(board.root()), before);

    std::filesystem::remove(board.host_path("WRENLOW.LOG"));
    std::filesystem::remove(board.host_path("CHAIN.TXT"));
    before = testing::paths_below(board.root());
    run = run_door(board.root(), "y\rQ", options);
    EXPECT_EQ(run.output, wire("\n" + said + "\n"));
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(testing::paths_below(board.root()), before);
  }
}

TEST(StartUpPaths, DriveLetterDataDirectoryIsNamed) {
  BoardFixture board(testing::make_temp_dir());
  board.write_config_dat(configrec{"C:\\WWIV\\DATA\\", "B", "", ""});
  auto run = run_door(board.root(), "y");
  EXPECT_EQ(run.output,
            kNotFound + wire("\nUnable to open NETWORKS.DAT.\n"
                             "Looked for it at C:\\WWIV\\DATA\\NETWORKS.DAT: "
                             "cannot resolve the drive-letter path C:\\WWIV\\DATA\\NETWORKS.DAT\n"));
  EXPECT_EQ(run.exit_status, 1);
}

}  // namespace
}  // namespace wrenlow

namespace wrenlow {
namespace {

// Once the caller's line is gone, failed writes end the visit as a hang-up
// does: the door ends normally, not by SIGPIPE.
TEST(CallerStream, ABrokenOutputDoesNotKillTheDoor) {
  BoardFixture board(testing::make_temp_dir());
  board.write_configured_board(kWrenNet, {1});
  testing::DoorOptions options;
  options.output_closed = true;
  auto run = run_door(board.root(), "xHxAxPqQ", options);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exit_status, 0);
}

// ---- A WWIV 5 board: config.json and networks.json ------------------------

class Wwiv5StartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    board_ = std::make_unique<BoardFixture>(testing::make_temp_dir(), NameCase::Lower);
    board_->write_file("config.json", R"({"version": 1, "config": {"systemname": "Wrenfield Five",
        "systemphone": "555-010-0500", "sysopname": "Five Sysop", "datadir": "data", "msgsdir": "msgs/"}})");
    board_->write_file("data\\networks.json", R"({"networks": [
        {"type": "fido", "name": "FidoNet", "dir": "net/fido/", "sysnum": 0},
        {"type": "wwivnet", "name": "WrenNet", "dir": "net/wrennet/", "sysnum": 42}]})");
    board_->write_networks_dat("data\\", {{"DATONLY", "net/datonly/", 9}});
  }
  std::string cfg_path() const { return board_->root() + "/WRENLOW.CFG"; }
  std::unique_ptr<BoardFixture> board_;
};

TEST_F(Wwiv5StartUp, SetsUpFromTheJsonFilesWithNoConfigDat) {
  auto run = run_door(board_->root(), "y");
  // An FTN network with no address of its own cannot carry a gift.
  EXPECT_EQ(run.output, kNotFound +
                            wire("\nFidoNet is not offered: its \"fido_address\" in networks.json, \"\", "
                                 "is no ZONE:NET/NODE address.\n") +
                            offer("WrenNet", 42) + wire("\nConfiguration Complete.\n"));
  EXPECT_EQ(run.exit_status, 0);

  EXPECT_EQ(read_file(cfg_path()),
            cfg_bytes("Wrenfield Five", "555-010-0500", "Five Sysop", "net/wrennet/", "WrenNet", 42));
}

// An FTN network is offered with the board's address where a WWIVnet one
// shows its node; WRENLOW.CFG is the same 338 bytes either way.
TEST_F(Wwiv5StartUp, OffersAnFtnNetworkWithItsAddress) {
  board_->write_file("data\\networks.json", R"({"networks": [
      {"type": "wwivnet", "name": "WrenNet", "dir": "net/wrennet/", "sysnum": 42},
      {"type": "internet", "name": "Mail", "dir": "net/mail/", "sysnum": 0},
      {"type": "fido", "name": "fsxnet", "dir": "net/fsx/", "sysnum": 3,
       "fido": {"fido_address": " 21:2/999@fsxnet", "nodelist_base": "FSXNET"}}]})");
  auto run = run_door(board_->root(), "ny");
  EXPECT_EQ(run.output, kNotFound + offer("WrenNet", 42) +
                            wire("\nNetwork  : fsxnet  21:2/999@fsxnet\nConfigure for this network [Y/N]? ") +
                            wire("\nConfiguration Complete.\n"));
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(read_file(cfg_path()),
            cfg_bytes("Wrenfield Five", "555-010-0500", "Five Sysop", "net/fsx/", "fsxnet", 3));
}

TEST_F(Wwiv5StartUp, WithoutNetworksJsonOffersNetworksDat) {
  ::unlink(board_->host_path("data\\networks.json").c_str());
  board_->write_wwiv5_networks_dat("data", {{fixture::Wwiv5NetType::fido, "FIDONET", "net/fido/", 0},
                                            {fixture::Wwiv5NetType::wwivnet, "DATONLY", "net/datonly/", 9},
                                            {fixture::Wwiv5NetType::internet, "MAIL", "net/mail/", 0}});
  auto run = run_door(board_->root(), "n");
  EXPECT_EQ(run.output, kNotFound + offer("DATONLY", 9) + kNoNetworks);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_FALSE(file_exists(cfg_path()));
}

TEST_F(Wwiv5StartUp, ABadFileIsFatalAndWritesNothing) {
  struct Case {
    const char* file;
    const char* contents;
    std::string expected;
  } cases[] = {
      {"config.json", "{\"config\": {\"systemname\": \"x\"", wire("\nconfig.json is not valid JSON (at byte 30).\n")},
      {"config.json", R"({"config": {"systemname": "x", "systemphone": "", "sysopname": ""}})",
       wire("\nconfig.json: \"config\".\"datadir\" is missing.\n")},
      {"data\\networks.json", R"({"networks": [{"type": "wwivnet", "name": "W", "dir": "w/", "sysnum": "42"}]})",
       kNotFound + wire("\nnetworks.json: \"networks\"[0].\"sysnum\" is not a whole number.\n")},
      // Numbers beyond a double: the library's own failure, told like any other.
      {"config.json", R"({"version": 1e999, "config": {}})",
       wire("\nconfig.json is not valid JSON (a number too large, at byte 17).\n")},
      {"data\\networks.json", R"({"networks": [{"type": "wwivnet", "name": "W", "dir": "w/", "sysnum": -1e999}]})",
       kNotFound + wire("\nnetworks.json is not valid JSON (a number too large, at byte 76).\n")},
  };
  for (const Case& c : cases) {
    SetUp();
    board_->write_file(c.file, c.contents);
    auto run = run_door(board_->root(), "y");
    EXPECT_EQ(run.output, c.expected) << c.file;
    EXPECT_EQ(run.exit_status, 1) << c.file;
    EXPECT_FALSE(file_exists(cfg_path())) << c.file;
  }
}

// Names as the board's files hold them, in its own code page or in UTF-8,
// reach the set-up screen and WRENLOW.CFG byte for byte.
TEST_F(Wwiv5StartUp, NamesKeepTheirBytesInEveryCodePage) {
  struct Case {
    const char* name;
    std::string board_name;
    std::string network_name;
  } cases[] = {
      {"code page 437", "Wr\x82nfield \xDB\xB1", "Wr\x82nN\x82t"},
      {"UTF-8", "Wr\xC3\xA9nfield \xE2\x96\x88", "Wr\xC3\xA9nNet"},
  };
  for (const Case& c : cases) {
    SetUp();
    board_->write_file("config.json", "{\"config\": {\"systemname\": \"" + c.board_name +
                                          "\", \"systemphone\": \"555\", \"sysopname\": \"S\xFE\", \"datadir\": \"data\"}}");
    board_->write_file("data\\networks.json", "{\"networks\": [{\"type\": \"wwivnet\", \"name\": \"" + c.network_name +
                                                   "\", \"dir\": \"net/\xE9/\", \"sysnum\": 42}]}");
    auto run = run_door(board_->root(), "y");
    EXPECT_EQ(run.output, kNotFound + offer(c.network_name, 42) + wire("\nConfiguration Complete.\n")) << c.name;
    EXPECT_EQ(run.exit_status, 0) << c.name;
    EXPECT_EQ(read_file(cfg_path()), cfg_bytes(c.board_name, "555", "S\xFE", "net/\xE9/", c.network_name, 42))
        << c.name;
    ::unlink(cfg_path().c_str());
  }
}

TEST_F(Wwiv5StartUp, ABadConfigJsonIsFatalOnEveryStart) {
  board_->write_wrenlow_cfg(fixture::standard_wl_config(kWrenNet));
  board_->write_file("config.json", "[]");
  auto run = run_door(board_->root(), "\rQ");
  EXPECT_EQ(run.output, wire("\nconfig.json does not hold a JSON object.\n"));
  EXPECT_EQ(run.exit_status, 1);
}

// With a caller on the line (WWIV 5 named its chain.txt), what the start-up
// would have said is the sysop's: one line for the caller, the rest in
// WRENLOW.LOG and in WWIV's sysop log of the node, as WWIV writes its own.
TEST_F(Wwiv5StartUp, ABadNetworksJsonInACallersVisitIsToldToTheSysopAlone) {
  board_->write_wrenlow_cfg(fixture::standard_wl_config({"WrenNet", "net/wrennet/", 42}));
  board_->write_file("data\\networks.json", "{\"networks\": [");
  board_->write_wwiv5_chain_txt(1, fixture::wwiv5_chain_txt(1, "Sample Caller", "Sample Caller",
                                                            fixture::standard_wwiv5_config(), 1));
  std::filesystem::create_directory(board_->root() + "/gfiles");
  testing::DoorOptions chain;
  chain.args = {"e/1/temp/chain.txt"};
  chain.stderr_file = testing::make_temp_dir() + "/stderr";
  auto run = run_door(board_->root(), "\rQ", chain);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.output, kCannotSendNow);
  EXPECT_EQ(read_file(chain.stderr_file), "");
  // 14 bytes, and the 15th, which is not there, is where it fails.
  const std::string event = "stopped at start-up: networks.json is not valid JSON (at byte 15).";
  const std::string log = read_file(board_->root() + "/WRENLOW.LOG");
  ASSERT_GE(log.size(), 20u);
  EXPECT_EQ(log.substr(20), event + "\n");
  EXPECT_EQ(read_file(board_->root() + "/gfiles/inst-001.log"), "   Wrenlow: " + event + "\r\n");
}

// WWIV 5 passes a chain's output on untranslated: the door's own colour codes
// and form feeds must arrive as ANSI, and no 0x03 may reach the caller.
TEST_F(Wwiv5StartUp, AVisitSpeaksAnsi) {
  board_->write_wrenlow_cfg(fixture::standard_wl_config({"WrenNet", "net/wrennet/", 42}));
  // As WWIV 5 starts the chain: "wrenlow %C".
  board_->write_wwiv5_chain_txt(1, "1\r\nSAMPLE CALLER\r\n");
  testing::DoorOptions chain;
  chain.args = {"e/1/temp/chain.txt"};
  auto run = run_door(board_->root(), "\rQ", chain);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.output.find('\x03'), std::string::npos);
  EXPECT_EQ(run.output.find('\f'), std::string::npos);
  EXPECT_TRUE(run.output.starts_with("\x1b[2J\x1b[H" + std::string(19, ' ') +
                                     "\x1b[0;35mTansywick for WWIV (Wrenlow)  Version 1.03\x1b[0;37m\r\n\r"))
      << run.output;
  // The welcome names the board's version: colour 4 is bright white on blue.
  EXPECT_NE(run.output.find("network\x1b[0;37m\r\n\r\r\n\r\n\r\n" + std::string(31, ' ') +
                            "\x1b[0;1;37;44mFor WWIV Version 5\x1b[0;37m\r\n\r\r\n\r\n\r\n\r\n"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("4.23"), std::string::npos);
  // The last screen ends with the colour reset, not in the goodbye's magenta.
  EXPECT_TRUE(run.output.ends_with("\x1b[0;1;34m[\x1b[0;1;36mCommand  -  'Q' to Quit\x1b[0;1;34m]> "
                                   "\x1b[2J\x1b[H\x1b[0;35mReturning to Wrenfield Sample Board...\r\n\r\x1b[0m"))
      << run.output;
}

// WWIV 5 names the caller's chain.txt on the command line; one that is not
// there is told at once in the caller's ANSI, and the door ends.
TEST_F(Wwiv5StartUp, AChainFileThatIsNotThereEndsTheVisitAtOnceInAnsi) {
  board_->write_wrenlow_cfg(fixture::standard_wl_config({"WrenNet", "net/wrennet/", 42}));
  testing::DoorOptions chain;
  chain.args = {board_->root() + "/e/1/temp/chain.txt"};
  auto run = run_door(board_->root(), "\r1SYSOP\r\rnnxq", chain);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.output, "\r\n\r\x1b[0;1;34mYour caller record (chain.txt) cannot be read, so no gift can be sent.\r\n\r"
                            "\x1b[0;35mReturning to Wrenfield Sample Board...\r\n\r\x1b[0m");
}

}  // namespace
}  // namespace wrenlow
