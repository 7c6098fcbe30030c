// Who may run the first-run set-up: the sysop (security level 255, as the
// board's chain file says) or a run from a shell with no chain file. Any other
// caller of a door not yet set up gets one line and writes nothing; the
// sysop's log says who tried. Run as the built door in real board directories.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/run_door.h"
#include "tests/support/wire.h"
#include "tools/fixture/board_fixture.h"
#include "tools/fixture/wwiv5_files.h"

namespace wrenlow {
namespace {

using testing::file_exists;
using testing::read_file;
using testing::wire;

const std::string kNotSetUp = wire("\nWrenlow is not set up yet; the sysop has been told.\n");
const std::string kRefused =
    "was refused the set-up: Wrenlow is not set up yet, and only the sysop (security level 255) or a run from a "
    "shell with no chain file may set it up";
const std::string kSetUpStarts = wire("\nWRENLOW.CFG not found.  Creating new configuration file.\n");

const net_networks_rec kWrenNet{"WRENNET", "NET\\WREN\\", 1};

using testing::paths_below;

/// WRENLOW.LOG without the time in front of each line.
std::string log_without_time(const std::string& path) {
  std::string text = read_file(path), out;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    out += text.substr(at, end - at).substr(std::min<std::size_t>(20, end - at)) + "\n";
    at = end + 1;
  }
  return out;
}

/// The set-up ran: its first line, status 0, WRENLOW.CFG written.
void expect_set_up(const std::string& root, const testing::DoorRun& run) {
  EXPECT_TRUE(run.output.starts_with(kSetUpStarts)) << run.output;
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_TRUE(file_exists(root + "/WRENLOW.CFG"));
}

/// The caller was refused: one line, status 1, WRENLOW.LOG naming `who`,
/// and nothing written but the logs (`logs`, below `root`).
void expect_refused(const std::string& root, const testing::DoorRun& run, const std::string& who,
                    const std::vector<std::string>& before, const std::vector<std::string>& logs) {
  EXPECT_EQ(run.output, kNotSetUp);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(log_without_time(root + "/WRENLOW.LOG"), who + " " + kRefused + "\n");
  std::vector<std::string> after = paths_below(root);
  for (const std::string& log : logs) std::erase(after, log);
  EXPECT_EQ(after, before);
}

// WWIV 4.2x: CHAIN.TXT in the board directory, line 13 1 when the caller's
// security level is 255.
TEST(SetUpRight, OnWwiv4OnlyTheSysopsChainTxtRunsTheSetUp) {
  const std::string sysop = fixture::wwiv4_chain_txt(1, "SAMPLE SYSOP", true);
  const std::string caller = fixture::wwiv4_chain_txt(5, "RED DRAGON", false);
  struct Case {
    const char* name;
    std::string chain;  // empty for none
    bool sets_up;
    std::string who;  // in the log line of a refusal
  } cases[] = {
      {"the sysop", sysop, true, ""},
      {"the sysop, LF line ends", "1\nSAMPLE SYSOP\n" + std::string(8, '\n') + "255\n1\n1\n", true, ""},
      {"no chain file: a run from a shell", "", true, ""},
      {"a caller", caller, false, "user #5 (RED DRAGON)"},
      {"line 13 with blanks around its 0", fixture::with_chain_lines(sysop, {{13, " 0 "}}), false,
       "user #1 (SAMPLE SYSOP)"},
      {"level 255 on line 11, but line 13 says no sysop", fixture::with_chain_lines(caller, {{11, "255"}}), false,
       "user #5 (RED DRAGON)"},
      {"line 13 something else than 1", fixture::with_chain_lines(caller, {{13, "255"}}), false,
       "user #5 (RED DRAGON)"},
      {"a chain file of two lines", "7\r\nSHORT ONE\r\n", false, "user #7 (SHORT ONE)"},
      {"a chain file with no user number", "SYSOP\r\n" + sysop, false, "user ?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fixture::BoardFixture board(testing::make_temp_dir());
    board.write_standard_board({kWrenNet}, {1});
    std::filesystem::remove(board.host_path("CHAIN.TXT"));
    if (!c.chain.empty()) board.write_chain_txt(c.chain);
    const std::vector<std::string> before = paths_below(board.root());
    testing::DoorOptions options;
    options.stderr_file = testing::make_temp_dir() + "/stderr";
    testing::DoorRun run = testing::run_door(board.root(), "y", options);
    EXPECT_EQ(read_file(options.stderr_file), "");
    if (c.sets_up)
      expect_set_up(board.root(), run);
    else
      expect_refused(board.root(), run, c.who, before, {"WRENLOW.LOG"});
  }
}

// WWIV 5 names the caller's chain.txt on the command line; its sysop log of
// the node hears who tried, in WWIV's own form.
TEST(SetUpRight, OnWwiv5TheChainFileGivenDecides) {
  const std::string sysop =
      fixture::wwiv5_chain_txt(1, "Five Sysop", "Five Sysop", fixture::standard_wwiv5_config(), 1);
  const std::string caller = fixture::with_chain_lines(
      fixture::wwiv5_chain_txt(9, "Wren Caller", "Wren Caller", fixture::standard_wwiv5_config(), 1),
      {{11, "50"}, {12, "0"}, {13, "0"}});
  for (bool is_sysop : {true, false}) {
    SCOPED_TRACE(is_sysop ? "the sysop" : "a caller");
    fixture::BoardFixture board(testing::make_temp_dir(), fixture::NameCase::Lower);
    board.write_wwiv5_board(fixture::standard_wwiv5_networks(), {1, 42});
    board.write_wwiv5_chain_txt(1, is_sysop ? sysop : caller);
    std::filesystem::create_directory(board.root() + "/gfiles");
    const std::vector<std::string> before = paths_below(board.root());
    testing::DoorOptions options;
    options.args = {"e/1/temp/chain.txt"};
    options.stderr_file = testing::make_temp_dir() + "/stderr";
    testing::DoorRun run = testing::run_door(board.root(), "yyy", options);
    EXPECT_EQ(read_file(options.stderr_file), "");
    if (is_sysop) {
      expect_set_up(board.root(), run);
      continue;
    }
    expect_refused(board.root(), run, "user #9 (WREN CALLER)", before, {"WRENLOW.LOG", "gfiles/inst-001.log"});
    EXPECT_EQ(read_file(board.root() + "/gfiles/inst-001.log"),
              "   Wrenlow: user #9 (WREN CALLER) " + kRefused + "\r\n");
  }
}

// A chain file named on the command line that is not there is a caller the
// door cannot know: not the sysop.
TEST(SetUpRight, AChainFileGivenButMissingIsNoSysop) {
  fixture::BoardFixture board(testing::make_temp_dir());
  board.write_standard_board({kWrenNet}, {1});
  testing::DoorOptions options;
  options.args = {"NODE1/CHAIN.TXT"};
  const std::vector<std::string> before = paths_below(board.root());
  testing::DoorRun run = testing::run_door(board.root(), "y", options);
  expect_refused(board.root(), run, "user ?", before, {"WRENLOW.LOG"});
}

}  // namespace
}  // namespace wrenlow
