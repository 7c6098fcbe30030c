// `wlboard run` on a real pseudo-terminal: what the user's terminal receives,
// which keys the door gets, and the terminal's settings afterwards.

#include <gtest/gtest.h>

#ifdef WLBOARD_BINARY

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/pty_door.h"
#include "tests/support/run_door.h"
#include "tools/fixture/board_fixture.h"
#include "tools/wlboard/sample_board.h"

namespace wrenlow::wlboard {
namespace {

/// wlboard started on a pseudo-terminal in the cooked settings a shell
/// leaves it in.
class PtyRun : public testing::PtySession {
 public:
  explicit PtyRun(std::vector<std::string> args) : PtySession(with_program(std::move(args))) {}
  void press(const std::string& keys) { type(keys); }

 private:
  static std::vector<std::string> with_program(std::vector<std::string> args) {
    args.insert(args.begin(), WLBOARD_BINARY);
    return args;
  }
};

class WlboardRun : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = testing::make_temp_dir(); }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  /// A door that prints a line in colour, waits for three keys and shows
  /// their bytes in hexadecimal, then exits with status 3.
  std::string key_echo_door() {
    std::string path = dir_ + "/keydoor.sh";
    std::ofstream(path) << "#!/bin/sh\n"
                           "printf '\\003'2'ready\\r\\n'\n"
                           "printf 'got:'; dd bs=1 count=3 2>/dev/null | od -An -tx1\n"
                           "exit 3\n";
    ::chmod(path.c_str(), 0755);
    return path;
  }

  /// `dir` laid out as a board, which run checks before it starts a door.
  static void lay_out_board(const std::string& dir) {
    fixture::BoardFixture(dir).write_configured_board(net_networks_rec{"TESTNET", "NET\\", 1}, {1});
  }

  std::string dir_;
};

TEST_F(WlboardRun, VisitInColourWithClearScreens) {
  fixture::BoardFixture board(dir_);
  net_networks_rec network{"TESTNET", "NET\\", 1};
  board.write_configured_board(network, {1, 12});

  PtyRun run({"run", "--door", WRENLOW_BINARY, dir_});
  ASSERT_TRUE(run.started());
  // The pause line: ^C1, then ^C7 "[" ^C1 "Please Press A Key".
  ASSERT_TRUE(run.wait_for("\x1b[0;1;34m[\x1b[0;1;36mPlease Press A Key")) << run.screen();
  run.press(" ");
  ASSERT_TRUE(run.wait_for("Command  -  'Q' to Quit")) << run.screen();
  run.press("Q");
  std::optional<int> status = run.wait_exit();
  ASSERT_TRUE(status.has_value()) << run.screen();
  EXPECT_EQ(*status, 0);

  const std::string& screen = run.screen();
  // Each screen starts with a form feed: the welcome, the menu and the goodbye.
  std::size_t clears = 0;
  for (std::size_t at = screen.find("\x1b[2J\x1b[H"); at != std::string::npos; at = screen.find("\x1b[2J\x1b[H", at + 1))
    ++clears;
  EXPECT_EQ(clears, 3u);
  // The banner in colour 3 (magenta), back to colour 0 (grey) at its end.
  EXPECT_NE(screen.find("\x1b[0;35mTansywick for WWIV (Wrenlow)  Version 1.03\x1b[0;37m\r\n\r"), std::string::npos);
  EXPECT_NE(screen.find("\x1b[0;1;37;44mFor WWIV Version 4.23"), std::string::npos);
  // The goodbye's colour does not stay on the terminal.
  EXPECT_TRUE(screen.ends_with("\x1b[0;35mReturning to Wrenfield Sample Board...\r\n\r\x1b[0m")) << screen;
  EXPECT_EQ(screen.find('\x03'), std::string::npos) << "a colour code reached the terminal";
  EXPECT_EQ(screen.find('\f'), std::string::npos) << "a form feed reached the terminal";
  EXPECT_TRUE(run.settings_restored());
}

TEST_F(WlboardRun, CodePage437ArrivesAsUtf8AndTheDoorsStatusIsKept) {
  fixture::BoardFixture board(dir_);
  // The set-up shows the network's name as the board has it, in CP437.
  net_networks_rec network{"\xC9\xCDNet\xCD\xBB", "NET\\", 5};
  board.write_standard_board({network}, {5});

  PtyRun run({"run", "--door", WRENLOW_BINARY, dir_});
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.wait_for("[Y/N]? ")) << run.screen();
  run.press("n");  // the only network declined: the door ends with status 1
  std::optional<int> status = run.wait_exit();
  ASSERT_TRUE(status.has_value()) << run.screen();
  EXPECT_EQ(*status, 1);
  EXPECT_NE(run.screen().find("Network  : \xE2\x95\x94\xE2\x95\x90Net\xE2\x95\x90\xE2\x95\x97  @5\r\n"),
            std::string::npos)
      << run.screen();
  EXPECT_NE(run.screen().find("\r\nNo Networks Configured.\r\n"), std::string::npos);
  EXPECT_TRUE(run.settings_restored());
}

TEST_F(WlboardRun, RawCp437OptionKeepsTheBytes) {
  fixture::BoardFixture board(dir_);
  board.write_standard_board({net_networks_rec{"\xB0\xB1Net", "NET\\", 5}}, {5});
  PtyRun run({"run", "--raw-cp437", "--door", WRENLOW_BINARY, dir_});
  ASSERT_TRUE(run.wait_for("[Y/N]? ")) << run.screen();
  run.press("n");
  ASSERT_TRUE(run.wait_exit().has_value());
  EXPECT_NE(run.screen().find("Network  : \xB0\xB1Net  @5"), std::string::npos) << run.screen();
}

TEST_F(WlboardRun, KeysReachTheDoorAsTheBoardSendsThem) {
  lay_out_board(dir_);
  PtyRun run({"run", "--door", key_echo_door(), dir_});
  ASSERT_TRUE(run.wait_for("ready")) << run.screen();
  EXPECT_NE(run.screen().find("\x1b[0;1;33mready"), std::string::npos);
  run.press("\x7f\ra");  // Backspace as the terminal sends it, Enter, a letter
  std::optional<int> status = run.wait_exit();
  ASSERT_TRUE(status.has_value()) << run.screen();
  EXPECT_EQ(*status, 3);
  // BS, CR (not the LF a cooked terminal makes of Enter), and no echo of ours.
  EXPECT_NE(run.screen().find("got: 08 0d 61"), std::string::npos) << run.screen();
  EXPECT_TRUE(run.settings_restored());
}

TEST_F(WlboardRun, AUtf8KeyReachesTheDoorAsItsCodePage437Byte) {
  lay_out_board(dir_);
  PtyRun run({"run", "--door", key_echo_door(), dir_});
  ASSERT_TRUE(run.wait_for("ready")) << run.screen();
  run.press("\xC3\xA9\ra");  // é, as a UTF-8 terminal sends it, Enter, a letter
  std::optional<int> status = run.wait_exit();
  ASSERT_TRUE(status.has_value()) << run.screen();
  EXPECT_NE(run.screen().find("got: 82 0d 61"), std::string::npos) << run.screen();
}

// The door is started in the board directory, but a relative --door names it
// from where wlboard was started, as every other path on its command line.
TEST_F(WlboardRun, ARelativeDoorPathIsTakenFromWhereWlboardStarts) {
  key_echo_door();
  lay_out_board(dir_ + "/board");
  testing::PtySession run({WLBOARD_BINARY, "run", "--door", "./keydoor.sh", "board"}, dir_);
  ASSERT_TRUE(run.wait_for("ready")) << run.screen();
  run.type("abc");
  std::optional<int> status = run.wait_exit();
  ASSERT_TRUE(status.has_value()) << run.screen();
  EXPECT_EQ(*status, 3);
  EXPECT_NE(run.screen().find("got: 61 62 63"), std::string::npos) << run.screen();
}

TEST_F(WlboardRun, ClosedTerminalEndsTheDoorsInput) {
  fixture::BoardFixture board(dir_);
  net_networks_rec network{"TESTNET", "NET\\", 1};
  board.write_configured_board(network, {1});
  PtyRun run({"run", "--door", WRENLOW_BINARY, dir_});
  ASSERT_TRUE(run.wait_for("Please Press A Key")) << run.screen();
  run.hang_up();
  // The door, waiting for a key, sees the end of its input and ends normally.
  std::optional<int> status = run.wait_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 0);
}

TEST_F(WlboardRun, TerminationSignalStillRestoresTheTerminal) {
  fixture::BoardFixture board(dir_);
  net_networks_rec network{"TESTNET", "NET\\", 1};
  board.write_configured_board(network, {1});
  PtyRun run({"run", "--door", WRENLOW_BINARY, dir_});
  ASSERT_TRUE(run.wait_for("Please Press A Key")) << run.screen();
  ::kill(run.pid(), SIGTERM);
  std::optional<int> status = run.wait_exit();
  ASSERT_TRUE(status.has_value()) << "wlboard did not exit";
  EXPECT_TRUE(run.settings_restored());
}

// Status 1 and the reason, on a terminal put back as it was: 127 would mean
// "command not found" to the shell that started wlboard. The board is
// checked as install checks it, before any door is started.
TEST_F(WlboardRun, ABoardOrDoorThatIsNotThereIsReportedWithStatus1) {
  lay_out_board(dir_);
  const std::string no_board = dir_ + "/no-board";
  std::filesystem::create_directory(no_board);
  std::string no_shell_door = dir_ + "/broken.sh";
  std::ofstream(no_shell_door) << "#!/no/such/shell\n";
  ::chmod(no_shell_door.c_str(), 0755);
  std::string plain_file = dir_ + "/plain";
  std::ofstream(plain_file) << "not a directory\n";
  struct Case {
    std::string door;
    std::string board;
    std::string said;
  } cases[] = {
      {dir_ + "/no-such-door", dir_,
       "wlboard: cannot run the door " + dir_ + "/no-such-door: No such file or directory\r\n"},
      {dir_, dir_, "wlboard: cannot run the door " + dir_ + ": it is not a program file\r\n"},
      {plain_file, dir_, "wlboard: cannot run the door " + plain_file + ": Permission denied\r\n"},
      {no_shell_door, dir_, "wlboard: cannot start the door " + no_shell_door + ": No such file or directory\r\n"},
      {WRENLOW_BINARY, dir_ + "/no-such-board", "wlboard: the board directory " + dir_ + "/no-such-board is not there\r\n"},
      {WRENLOW_BINARY, plain_file, "wlboard: " + plain_file + " is no directory, so no WWIV board\r\n"},
      {WRENLOW_BINARY, no_board,
       "wlboard: " + no_board + " is no WWIV board: it holds neither config.json (WWIV 5) nor CONFIG.DAT (WWIV 4.2x)\r\n"},
      {dir_ + "/no-such-door", no_board,
       "wlboard: " + no_board + " is no WWIV board: it holds neither config.json (WWIV 5) nor CONFIG.DAT (WWIV 4.2x)\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    PtyRun run({"run", "--door", c.door, c.board});
    std::optional<int> status = run.wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 1);
    EXPECT_EQ(run.screen(), c.said);
    EXPECT_TRUE(run.settings_restored());
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/no-such-board"));
}

// ---- wlboard run on a WWIV 5 board --------------------------------------------

// WWIV 5 starts a chain as "wrenlow %C"; a door started without it on a WWIV 5
// board would find no caller and send no gift.
TEST_F(WlboardRun, OnAWwiv5BoardTheDoorGetsNode1sChainFileAsWwiv5GivesIt) {
  std::string door = dir_ + "/argsdoor.sh";
  std::ofstream(door) << "#!/bin/sh\nprintf 'args %s: %s\\r\\n' \"$#\" \"$*\"\n";
  ::chmod(door.c_str(), 0755);
  struct Case {
    const char* name;
    BoardKind kind;
    const char* said;
  } cases[] = {
      {"WWIV 5", BoardKind::Wwiv5, "args 1: e/1/temp/chain.txt"},
      {"WWIV 4.2x", BoardKind::Wwiv4, "args 0: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string board = dir_ + "/" + (c.kind == BoardKind::Wwiv5 ? "five" : "four");
    ASSERT_TRUE(write_sample_board({board, WRENLOW_SOURCE_DIR "/art", true, false, c.kind}).ok);
    PtyRun run({"run", "--door", door, board});
    ASSERT_TRUE(run.wait_exit().has_value()) << run.screen();
    EXPECT_NE(run.screen().find(std::string(c.said) + "\r\n"), std::string::npos) << run.screen();
  }
}

TEST_F(WlboardRun, AGiftFromTheWwiv5SampleBoardGoesOutAndIntoTheNodesSysopLog) {
  ASSERT_TRUE(write_sample_board({dir_, WRENLOW_SOURCE_DIR "/art", true, false, BoardKind::Wwiv5}).ok);
  PtyRun run({"run", "--door", WRENLOW_BINARY, dir_});
  ASSERT_TRUE(run.wait_for("Please Press A Key")) << run.screen();
  run.press(" ");
  ASSERT_TRUE(run.wait_for("'Q' to Quit")) << run.screen();
  run.press("1");
  ASSERT_TRUE(run.wait_for("Send To")) << run.screen();
  run.press("SYSOP\r");
  ASSERT_TRUE(run.wait_for("this system")) << run.screen();
  run.press("\r");  // this board
  ASSERT_TRUE(run.wait_for("(Y/N)?")) << run.screen();
  run.press("n");
  ASSERT_TRUE(run.wait_for("(Y/N)?")) << run.screen();
  run.press("n");
  ASSERT_TRUE(run.wait_for("Giftmail Sent")) << run.screen();
  run.press(" ");
  ASSERT_TRUE(run.wait_for("'Q' to Quit")) << run.screen();
  run.press("Q");
  std::optional<int> status = run.wait_exit();
  ASSERT_TRUE(status.has_value()) << run.screen();
  EXPECT_EQ(*status, 0);

  // The caller is the one node 1's chain.txt names, not one of a CHAIN.TXT.
  const std::string packet = testing::read_file(dir_ + "/net/testnet/pwrenlow.net");
  EXPECT_NE(packet.find("SAMPLE CALLER #1 @1"), std::string::npos) << packet;
  // The sample board serves several networks: the log names the gift's.
  // No handle is SYSOP, so it is user #1, as WWIV's own e-mail takes it.
  EXPECT_EQ(testing::read_file(dir_ + "/gfiles/inst-001.log"),
            "   Wrenlow: sent Flowers to user #1 @1 on TESTNET, " + std::to_string(packet.size()) +
                " bytes in net/testnet/pwrenlow.net\r\n");
}

// ---- wlboard remote as WWIV 5 runs a STDIO chain -----------------------------

/// wlboard remote on an 80x25 pty in the settings WWIV 5 gives a chain's.
class Wwiv5Chain : public testing::PtySession {
 public:
  Wwiv5Chain(const std::string& door, const std::string& dir)
      : PtySession({WLBOARD_BINARY, "remote", "--door", door, dir}, dir, testing::wwiv5_chain_settings()) {}
};

/// The settings a door needs: each key at once, eight bits, unechoed, no
/// signal keys and no flow control, output untouched.
::testing::AssertionResult is_raw(const termios& mode) {
  if (mode.c_lflag & (ICANON | ECHO | ISIG | IEXTEN)) return ::testing::AssertionFailure() << "lflag " << std::hex << mode.c_lflag;
  if (mode.c_iflag & (ICRNL | ISTRIP | IXON)) return ::testing::AssertionFailure() << "iflag " << std::hex << mode.c_iflag;
  if (mode.c_oflag & OPOST) return ::testing::AssertionFailure() << "oflag " << std::hex << mode.c_oflag;
  if ((mode.c_cflag & CSIZE) != CS8 || (mode.c_cflag & PARENB))
    return ::testing::AssertionFailure() << "cflag " << std::hex << mode.c_cflag;
  if (mode.c_cc[VMIN] != 1 || mode.c_cc[VTIME] != 0)
    return ::testing::AssertionFailure() << "VMIN " << int{mode.c_cc[VMIN]} << " VTIME " << int{mode.c_cc[VTIME]};
  return ::testing::AssertionSuccess();
}

TEST_F(WlboardRun, RemoteOnWwiv5sTerminalGetsEachKeyAtOnceUnechoed) {
  Wwiv5Chain run(key_echo_door(), dir_);
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.wait_for("ready")) << run.screen();
  EXPECT_TRUE(is_raw(run.settings()));
  // No Enter: a canonical terminal would hold these back. 0xE9 is a CP437
  // key that ISTRIP would cut to 7 bits; ^D is this terminal's VINTR.
  run.type("a\xe9\x04");
  std::optional<int> status = run.wait_exit();
  ASSERT_TRUE(status.has_value()) << run.screen();
  EXPECT_EQ(*status, 3);
  // Nothing between the door's two lines: no echo of ours, and its CR LF
  // not made CR CR LF.
  EXPECT_NE(run.screen().find("ready\r\ngot: 61 e9 04"), std::string::npos) << run.screen();
  EXPECT_TRUE(run.settings_restored());
}

TEST_F(WlboardRun, RemoteOnWwiv5sTerminalPutsItsSettingsBackHoweverItEnds) {
  std::string broken_door = dir_ + "/broken.sh";
  std::ofstream(broken_door) << "#!/no/such/shell\n";
  ::chmod(broken_door.c_str(), 0755);
  struct Ending {
    const char* name;
    std::string door;
    bool terminate;
  };
  for (const Ending& ending : {Ending{"door ends by itself", key_echo_door(), false},
                               Ending{"wlboard told to stop", key_echo_door(), true},
                               Ending{"door cannot start", broken_door, false}}) {
    SCOPED_TRACE(ending.name);
    Wwiv5Chain run(ending.door, dir_);
    ASSERT_TRUE(run.started());
    if (ending.door != broken_door) {
      ASSERT_TRUE(run.wait_for("ready")) << run.screen();
      if (ending.terminate) ::kill(run.pid(), SIGTERM);
      else run.type("xyz");
    }
    std::optional<int> status = run.wait_exit();
    ASSERT_TRUE(status.has_value()) << run.screen();
    if (ending.door == broken_door) {
      EXPECT_EQ(*status, 1);
    }
    EXPECT_TRUE(run.settings_restored());
  }
}

TEST_F(WlboardRun, RemoteOnWwiv5sTerminalEndsWithTheDoorWhenTheCallerDrops) {
  fixture::BoardFixture board(dir_);
  net_networks_rec network{"TESTNET", "NET\\", 1};
  board.write_configured_board(network, {1});
  // The door as a child that leaves its process id behind.
  std::string door = dir_ + "/door.sh";
  std::ofstream(door) << "#!/bin/sh\necho $$ >door.pid\nexec '" << WRENLOW_BINARY << "'\n";
  ::chmod(door.c_str(), 0755);

  Wwiv5Chain run(door, dir_);
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.wait_for("Please Press A Key")) << run.screen();
  run.type(" ");  // one key, no Enter
  ASSERT_TRUE(run.wait_for("Command  -  'Q' to Quit")) << run.screen();
  run.hang_up();
  ASSERT_TRUE(run.wait_exit().has_value()) << "wlboard did not end";
  pid_t door_pid = static_cast<pid_t>(std::stol(testing::read_file(dir_ + "/door.pid")));
  EXPECT_EQ(::kill(door_pid, 0), -1) << "the door is still running";
}

}  // namespace
}  // namespace wrenlow::wlboard

#endif
