// The door's command line: one optional chain file, --help and --version.

#include <gtest/gtest.h>

#include <dirent.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/packet_walk.h"
#include "tests/support/run_door.h"
#include "tests/support/wire.h"
#include "tools/fixture/board_fixture.h"

namespace wrenlow {
namespace {

std::size_t entries(const std::string& dir) {
  std::size_t count = 0;
  if (DIR* listing = ::opendir(dir.c_str())) {
    while (const dirent* entry = ::readdir(listing)) count += entry->d_name[0] != '.';
    ::closedir(listing);
  }
  return count;
}

testing::DoorRun run_with_args(const std::string& board, const std::vector<std::string>& args) {
  testing::DoorOptions options;
  options.args = args;
  options.stderr_into_output = true;
  return testing::run_door(board, "q", options);
}

TEST(DoorArguments, AnswerOrRefuseWithoutTouchingTheBoard) {
  const std::string usage = run_with_args(testing::make_temp_dir(), {"--help"}).output;
  struct Case {
    std::vector<std::string> args;
    int exit_status;
    std::string output;  // a refusal names what is wrong, then gives the usage
  } cases[] = {
      {{"--help"}, 0, usage},
      {{"-h"}, 0, usage},
      {{"--version"}, 0, "Wrenlow 1.03\n"},
      {{"--chain"}, 2, "wrenlow: unknown option --chain\n" + usage},
      {{"-x", "chain.txt"}, 2, "wrenlow: unknown option -x\n" + usage},
      {{"chain.txt", "--bogus"}, 2, "wrenlow: unknown option --bogus\n" + usage},
      {{""}, 2, "wrenlow: the chain file's name is empty\n" + usage},
  };
  EXPECT_TRUE(usage.starts_with("usage: wrenlow [CHAIN_FILE]\n       wrenlow --help | --version\n")) << usage;
  EXPECT_NE(usage.find("the\nchain's command line is \"wrenlow %C\");"), std::string::npos) << usage;
  EXPECT_EQ(usage.find('\r'), std::string::npos);  // plain text, not the caller stream
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    std::string board = testing::make_temp_dir();  // no board at all: nothing may be read
    testing::DoorRun run = run_with_args(board, c.args);
    EXPECT_EQ(run.exit_status, c.exit_status);
    EXPECT_EQ(run.output, c.output);
    EXPECT_EQ(entries(board), 0u);
  }
}

TEST(DoorArguments, AChainFileArgumentStartsTheDoorAsUsual) {
  // "--" ends the options, so a path may even begin with a dash.
  std::string board = testing::make_temp_dir();
  testing::DoorOptions options;
  options.args = {"--", "-chain.txt"};
  options.stderr_into_output = true;
  testing::DoorRun run = testing::run_door(board, "", options);
  EXPECT_EQ(run.exit_status, 1);
  // A chain file means a caller on the line: one line for the caller, the
  // reason in the log.
  EXPECT_EQ(run.output, "\r\nGifts cannot be sent now; the sysop has been told why.\r\n");
  const std::string log = testing::read_file(board + "/WRENLOW.LOG");
  ASSERT_GE(log.size(), 20u);
  EXPECT_EQ(log.substr(19), " stopped at start-up: Unable to open CONFIG.DAT (WWIV 4.2x) or config.json (WWIV 5).  "
                            "Run Wrenlow from your WWIV directory.\n");
}

// Pieces that name no file joined are no caller record: the caller hears so
// in one line, the log why, the pieces included, and nothing is sent.
TEST(DoorArguments, PiecesThatNameNoFileAreToldToTheCallerAndLogged) {
  fixture::BoardFixture board(testing::make_temp_dir());
  board.write_configured_board({"TESTNET", "NET\\", 1}, {1});
  testing::DoorOptions options;
  options.args = {"MY", "BBS/CHAIN.TXT"};
  options.stderr_file = testing::make_temp_dir() + "/stderr";
  testing::DoorRun run = testing::run_door(board.root(), "x1SYSOP\r\rnnxq", options);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.output, testing::wire("\n\r^C7Your caller record (CHAIN.TXT) cannot be read, so no gift can "
                                      "be sent.\n\r^C3Returning to Wrenfield Sample Board...\n\r"));
  EXPECT_EQ(testing::read_file(options.stderr_file), "");
  const std::string log = testing::read_file(board.host_path("WRENLOW.LOG"));
  ASSERT_GE(log.size(), 20u);
  EXPECT_EQ(log.substr(19), " user ? could not start: cannot read the caller record MY BBS/CHAIN.TXT: No such file "
                            "or directory (the board gave the path as 2 arguments, joined here with spaces)\n");
  EXPECT_FALSE(testing::file_exists(board.host_path("NET\\PWRENLOW.NET")));
}

// WWIV 5 writes the caller's chain file into the node's temporary directory
// and names it on the command line; CHAIN.TXT in the board directory is then
// not the caller's, and must not be read. WWIV fills in %C unquoted: on a
// board whose path holds a space the path comes in pieces, taken whole when
// joined by spaces they name a file.
TEST(DoorArguments, TheChainFileNamedOnTheCommandLineIsTheCaller) {
  fixture::BoardFixture board(testing::make_temp_dir());
  board.write_configured_board({"TESTNET", "NET\\", 1}, {1});
  board.write_art("WLFLOWER.WLX", "art");
  board.write_chain_txt("7\r\nSOMEONE ELSE\r\n");
  board.write_file("E\\1\\TEMP\\CHAIN.TXT", "12\nRED DRAGON\nRed Dragon\n");
  board.write_file("MY BBS\\E 1\\CHAIN.TXT", "12\nRED DRAGON\nRed Dragon\n");
  const std::vector<std::vector<std::string>> arguments = {
      {board.root() + "/E/1/TEMP/CHAIN.TXT"},
      {"E/1/TEMP/CHAIN.TXT"},
      {board.root() + "/MY", "BBS/E", "1/CHAIN.TXT"},
  };
  for (const std::vector<std::string>& args : arguments) {
    SCOPED_TRACE(args.back());
    ::unlink(board.host_path("NET\\PWRENLOW.NET").c_str());
    testing::DoorOptions options;
    options.args = args;
    testing::DoorRun run = testing::run_door(board.root(), "x1SYSOP\r\rnnxq", options);
    EXPECT_EQ(run.exit_status, 0);
    auto packets = testing::walk_packets(testing::read_file(board.host_path("NET\\PWRENLOW.NET")));
    ASSERT_TRUE(packets && packets->size() == 1);
    EXPECT_EQ(packets->front().header.fromuser, 12);
    EXPECT_TRUE(packets->front().text.ends_with("RED DRAGON #12 @1\r\n"));
  }
}

// A caller record the door cannot use is told at once, by the name the door
// was given, to the caller and in WRENLOW.LOG, and the visit ends: no gift
// could be signed. The log line follows its date and time.
TEST(DoorArguments, AChainFileThatCannotBeUsedIsToldAtStartUpByItsName) {
  struct Case {
    const char* name;
    std::string arg;  // relative to the board; none for CHAIN.TXT
    std::function<void(fixture::BoardFixture&)> spoil;
    std::string told;  // between the leading line end and the return line
    std::string logged;
  };
  const std::string missing = "e/1/temp/chain.txt";
  const std::vector<Case> cases = {
      {"named and missing", missing, [](fixture::BoardFixture&) {},
       "Your caller record (chain.txt) cannot be read, so no gift can be sent.",
       "user ? could not start: cannot read the caller record " + missing + ": No such file or directory"},
      {"named and a directory", "E", [](fixture::BoardFixture& b) { b.write_file("E\\X", ""); },
       "Your caller record (E) cannot be read, so no gift can be sent.",
       "user ? could not start: cannot read the caller record E: "},
      {"named as a directory", "E/", [](fixture::BoardFixture& b) { b.write_file("E\\X", ""); },
       "Your caller record cannot be read, so no gift can be sent.",
       "user ? could not start: cannot read the caller record E/: "},
      {"named, without a number", "NODE1.TXT",
       [](fixture::BoardFixture& b) { b.write_file("NODE1.TXT", "RED DRAGON\r\n"); },
       "Your caller record (NODE1.TXT) holds no user number, so no gift can be sent.",
       "user ? could not start: no user number on the first line of the caller record NODE1.TXT"},
      {"named, a number no user has", "NODE1.TXT",
       [](fixture::BoardFixture& b) { b.write_file("NODE1.TXT", "70000\r\nRED DRAGON\r\n"); },
       "Your caller record (NODE1.TXT) cannot be read, so no gift can be sent.",
       "user ? could not start: no user number from 1 to 65535 on the first line of the caller record "
       "NODE1.TXT: it reads 70000"},
      {"CHAIN.TXT missing", "", [](fixture::BoardFixture& b) { ::unlink(b.host_path("CHAIN.TXT").c_str()); },
       "Your caller record (CHAIN.TXT) cannot be read, so no gift can be sent.",
       "user ? could not start: cannot read the caller record CHAIN.TXT (./CHAIN.TXT): No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fixture::BoardFixture board(testing::make_temp_dir());
    board.write_configured_board({"TESTNET", "NET\\", 1}, {1});
    board.write_art("WLFLOWER.WLX", "art");
    c.spoil(board);
    testing::DoorOptions options;
    if (!c.arg.empty()) options.args = {c.arg};
    testing::DoorRun run = testing::run_door(board.root(), "x1SYSOP\r\rnnxq", options);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.output,
              testing::wire("\n\r^C7" + c.told + "\n\r^C3Returning to Wrenfield Sample Board...\n\r"));
    const std::string log = testing::read_file(board.root() + "/WRENLOW.LOG");
    EXPECT_EQ(log.size() > 20 ? log.substr(20, c.logged.size()) : log, c.logged) << log;
    EXPECT_TRUE(log.ends_with("\n") && log.find('\n') == log.size() - 1) << log;  // one line
    EXPECT_FALSE(testing::file_exists(board.host_path("NET\\PWRENLOW.NET")));
  }
}

}  // namespace
}  // namespace wrenlow
