// What WWIV 5's chain.txt tells the door beyond who the caller is: whether
// the caller's terminal has ANSI (line 14), and the node's sysop log (line 19,
// in the directory of line 17). The built door on a WWIV 5 board, keys
// through a pipe, the chain file's path on its command line.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "tests/support/run_door.h"
#include "tests/support/screen_bytes.h"
#include "tests/support/wire.h"
#include "tools/fixture/board_fixture.h"
#include "tools/fixture/wwiv5_files.h"

namespace wrenlow {
namespace {

using testing::file_exists;
using testing::read_file;
using testing::wire;

// Art as an ANSI artist draws it: its own escape sequences, CR LF line ends.
constexpr std::string_view kArt = "\x1b[1;35m\xDB\xDB flowers \xDB\xDB\r\n";

/// `stream` as a caller without ANSI must get it: every colour code (0x03
/// and a digit) left out, all else as it is.
std::string without_colour_codes(const std::string& stream) {
  std::string out;
  for (std::size_t at = 0; at < stream.size(); ++at) {
    if (stream[at] == '\x03' && at + 1 < stream.size() && std::isdigit(static_cast<unsigned char>(stream[at + 1])))
      ++at;
    else
      out.push_back(stream[at]);
  }
  return out;
}

/// Every path below `root`.
std::vector<std::string> entries(const std::string& root) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) names.push_back(entry.path().string());
  std::sort(names.begin(), names.end());
  return names;
}

/// The bytes of every packet waiting in `dir`: each file whose name p*.net
/// matches in any letter case.
std::size_t packet_bytes_waiting(const std::string& dir) {
  std::size_t bytes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name.starts_with('p') && name.ends_with(".net")) bytes += entry.file_size();
  }
  return bytes;
}

class Wwiv5Host : public ::testing::Test {
 protected:
  void SetUp() override {
    board_ = std::make_unique<fixture::BoardFixture>(testing::make_temp_dir(), fixture::NameCase::Lower);
    const std::vector<fixture::Wwiv5Network> networks = fixture::standard_wwiv5_networks();
    board_->write_wwiv5_board(networks, {1, 12, 42});
    board_->write_wrenlow_cfg(fixture::wwiv5_wl_config(networks[0]));
    board_->write_file_as_named("WRENLOW/WLFLOWER.WLX", kArt);
    ASSERT_EQ(::mkdir((root() + "/gfiles").c_str(), 0755), 0);
  }
  const std::string& root() const { return board_->root(); }

  /// The door run with keys `keys` for a caller whose chain.txt is WWIV 5's
  /// with the lines in `replaced` replaced.
  testing::DoorRun visit(const std::string& keys, std::initializer_list<std::pair<int, std::string>> replaced) {
    const fixture::Wwiv5Config config = fixture::standard_wwiv5_config();
    board_->write_wwiv5_chain_txt(
        1, fixture::with_chain_lines(fixture::wwiv5_chain_txt(1, "Sample Caller", "Sample Caller", config, 1),
                                     replaced));
    testing::DoorOptions options;
    options.args = {root() + "/e/1/temp/chain.txt"};
    return run_door(root(), keys, options);
  }

  std::unique_ptr<fixture::BoardFixture> board_;
};

// ---- A caller without ANSI ---------------------------------------------------

// The same screens, their colour codes left out, a form feed to clear the
// screen: no escape sequence but the art's own reaches a plain terminal.
TEST_F(Wwiv5Host, ACallerWithoutAnsiGetsEveryScreenWithoutEscapeSequences) {
  testing::DoorRun run = visit("xp1xqq", {{14, "0"}});
  EXPECT_EQ(run.exit_status, 0);

  const std::string notice = "Send a friend flowers, a note or a smile, anywhere on the network";
  const std::string welcome = "\f" + testing::kBannerLine + wire("\n\n\n") +
                              std::string((80 - notice.size()) / 2, ' ') + wire("^C7" + notice + "^C0\n\r") +
                              wire("\n\n\n") + std::string(31, ' ') + wire("^C4For WWIV Version 5^C0\n\r") +
                              wire("\n\n\n\n") + testing::kPausePrompt;
  const std::string art_shown = "\x1b[1;35m\xDB\xDB flowers \xDB\xDB\r\r\n";  // each LF goes out as CR LF
  const std::string expected =
      without_colour_codes(welcome + testing::kMainMenu + testing::kPreviewMenu + testing::viewer_header("Flowers")) +
      art_shown +
      without_colour_codes(testing::kPausePrompt + testing::kPreviewMenu + testing::kMainMenu +
                           wire("\f^C3Returning to Wrenfield Sample Board...\n\r"));
  EXPECT_EQ(run.output, expected);
  EXPECT_EQ(run.output.find('\x03'), std::string::npos);
}

// Line 14 alone decides: any other value, or none, is a terminal with ANSI.
TEST_F(Wwiv5Host, AnyOtherLine14IsACallerWithAnsi) {
  const std::string screen_start = "\x1b[2J\x1b[H" + std::string(19, ' ') + "\x1b[0;35mTansywick";
  for (const std::string line_14 : {"1", "", " 1 "}) {
    SCOPED_TRACE("line 14: \"" + line_14 + "\"");
    testing::DoorRun run = visit("xq", {{14, line_14}});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_TRUE(run.output.starts_with(screen_start)) << run.output;
    EXPECT_TRUE(run.output.ends_with("\x1b[0m")) << run.output;  // the terminal's own colours back
    EXPECT_EQ(run.output.find('\f'), std::string::npos);
    EXPECT_EQ(run.output.find('\x03'), std::string::npos);
  }
}

// ---- The node's sysop log ----------------------------------------------------

// WWIV copies the node's log into the day's log when the caller logs off:
// each gift sent or not sent is a line there, after the board's own lines.
TEST_F(Wwiv5Host, TheNodesSysopLogHearsOfEachGiftSentOrNot) {
  const std::string log_path = root() + "/gfiles/inst-001.log";
  board_->write_file_as_named("gfiles/inst-001.log", "   Sample Caller logged on\r\n");
  testing::DoorRun run = visit("x1SYSOP\r12\rnnx2xq", {});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_NE(run.output.find("Giftmail Sent"), std::string::npos);

  const std::size_t packet = packet_bytes_waiting(root() + "/net/wrennet");
  ASSERT_GT(packet, 0u);
  EXPECT_EQ(read_file(log_path), "   Sample Caller logged on\r\n"
                                 "   Wrenlow: sent Flowers to \"SYSOP\" @12, " + std::to_string(packet) +
                                     " bytes in net/wrennet/pwrenlow.net\r\n"
                                 "   Wrenlow: could not send Love Note: cannot open the art .\\WRENLOW\\WLLOVENT.WLX "
                                 "(./WRENLOW/WLLOVENT.WLX): No such file or directory\r\n");
  // WRENLOW.LOG has its own lines as ever.
  const std::string own_log = read_file(root() + "/WRENLOW.LOG");
  EXPECT_NE(own_log.find(" user #1 (SAMPLE CALLER) sent Flowers to \"SYSOP\" @12, "), std::string::npos) << own_log;
  EXPECT_EQ(std::count(own_log.begin(), own_log.end(), '\n'), 2);
}

// A chain.txt that names the node's log but no user number ends the visit
// at once: the node's log hears why, as WRENLOW.LOG does.
TEST_F(Wwiv5Host, AVisitEndedAtStartUpIsInTheNodesSysopLogToo) {
  const std::string log_path = root() + "/gfiles/inst-001.log";
  testing::DoorRun run = visit("x1SYSOP\r12\rnnxq", {{1, "none"}});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.output.find("Giftmail Sent"), std::string::npos);
  const std::string event = "could not start: no user number on the first line of the caller record " + root() +
                            "/e/1/temp/chain.txt";
  EXPECT_EQ(read_file(log_path), "   Wrenlow: " + event + "\r\n");
  const std::string own_log = read_file(root() + "/WRENLOW.LOG");
  EXPECT_TRUE(own_log.ends_with(" user ? " + event + "\n")) << own_log;
}

// Lines 17 and 19 can only name a file in a directory: nothing else is
// written, and a log that cannot be written never stops the gift.
TEST_F(Wwiv5Host, ALogThatIsNotThereOrCannotBeWrittenLeavesTheGiftAlone) {
  const std::string elsewhere = testing::make_temp_dir();
  struct Case {
    const char* name;
    std::string line_17, line_19;
    std::string log;  // the file that gets the line, below the board unless absolute; "" for none
  } cases[] = {
      {"an absolute directory", elsewhere + "/", "inst-001.log", elsewhere + "/inst-001.log"},
      {"the directory in another letter case", "GFILES", "inst-001.log", "gfiles/inst-001.log"},
      {"a name that climbs out", "gfiles/", "../WRENLOW.CFG", ""},
      {"a name with a path", "e/1", "temp/inst-001.log", ""},
      {"a name with a DOS path", "e/1", "temp\\inst-001.log", ""},
      {"no line 17", "", "inst-001.log", ""},
      {"no line 19", "gfiles/", "", ""},
      {"a directory that is not there", "nogfiles/", "inst-001.log", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    const std::string log = c.log.empty() || c.log.starts_with('/') ? c.log : root() + "/" + c.log;
    std::vector<std::string> before = entries(root());
    const std::string cfg = read_file(root() + "/wrenlow.cfg");
    testing::DoorRun run = visit("x1SYSOP\r12\rnnxq", {{17, c.line_17}, {19, c.line_19}});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_NE(run.output.find("Giftmail Sent"), std::string::npos);
    EXPECT_EQ(read_file(root() + "/wrenlow.cfg"), cfg);

    std::vector<std::string> after = entries(root());
    std::vector<std::string> added;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
    std::erase_if(added, [&](const std::string& path) {
      return path == root() + "/WRENLOW.LOG" || path.starts_with(root() + "/net/wrennet/") || path == log;
    });
    EXPECT_EQ(added, std::vector<std::string>{});
    if (!log.empty()) {
      const std::string line = read_file(log);
      EXPECT_TRUE(line.starts_with("   Wrenlow: sent Flowers to \"SYSOP\" @12, ") && line.ends_with(" bytes in net/wrennet/pwrenlow.net\r\n"))
          << line;
    }
  }

  // A directory where the log should be: the gift goes out all the same.
  SetUp();
  ASSERT_EQ(::mkdir((root() + "/gfiles/inst-001.log").c_str(), 0755), 0);
  testing::DoorRun run = visit("x1SYSOP\r12\rnnxq", {});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_NE(run.output.find("Giftmail Sent"), std::string::npos);
  EXPECT_GT(packet_bytes_waiting(root() + "/net/wrennet"), 0u);
}

// A WWIV 4.2x board turns colour codes into colour itself and keeps its own
// log: its CHAIN.TXT beyond line 2 means nothing to the door.
TEST(Wwiv4Host, TheChainFileBeyondTheCallerIsNotRead) {
  fixture::BoardFixture board(testing::make_temp_dir());
  board.write_configured_board(net_networks_rec{"WRENNET", "NET\\", 1}, {1, 12});
  board.write_art("WLFLOWER.WLX", kArt);
  ASSERT_EQ(::mkdir((board.root() + "/gfiles").c_str(), 0755), 0);
  board.write_chain_txt(fixture::with_chain_lines(
      fixture::wwiv5_chain_txt(1, "Sample Caller", "Sample Caller", fixture::standard_wwiv5_config(), 1),
      {{14, "0"}}));
  testing::DoorRun run = testing::run_door(board.root(), "x1SYSOP\r12\rnnxq");
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_TRUE(run.output.starts_with("\f" + testing::kBannerLine)) << run.output;
  EXPECT_NE(run.output.find("Giftmail Sent"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty(board.root() + "/gfiles"));
  EXPECT_FALSE(file_exists(board.root() + "/gfiles/inst-001.log"));
}

}  // namespace
}  // namespace wrenlow
