// The door at a real terminal: single unechoed keys, one CR per line end, the
// erase key as BS, and the terminal's settings back on every way out.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "tests/support/packet_walk.h"
#include "tests/support/pty_door.h"
#include "tests/support/run_door.h"
#include "tests/support/wire.h"
#include "tools/fixture/board_fixture.h"

namespace wrenlow {
namespace {

using testing::PtySession;
using testing::wire;

// The tests run the built door on a pseudo-terminal in a board directory of their own, wait for
// prompts, type keys and then check the screen text, the exit status and, in many cases, the
// terminal settings. Typing mostly follows a wait_for, so that the keys reach the prompt they are
// meant for; one test types early on purpose. Where a gift is sent, two tests also read the packet
// back from the network's directory. Only the fatal-message test runs without a configured board.
const net_networks_rec kWrenNet{"WRENNET", "NET\\WREN\\", 1};

// Hands back just the path, enough for tests that start the door and quit. Tests that also need
// art, a second node or a packet file build a BoardFixture themselves and keep it for write_art
// and host_path.
std::string configured_board() {
  fixture::BoardFixture board(testing::make_temp_dir());
  board.write_configured_board(kWrenNet, {1});
  return board.root();
}

TEST(StdioTerminalAtATerminal, SingleKeysNoEchoAndNoDoubledCr) {
  PtySession session({WRENLOW_BINARY}, configured_board());
  ASSERT_TRUE(session.wait_for("Please Press A Key"));
  // Read while the door waits for a key, so these are the settings it chose and not the ones it
  // started with.
  termios during = session.settings();
  // ICANON off delivers a key without Enter, ISIG off turns ^C into a plain byte, and IEXTEN off
  // keeps ^V from being held back to quote the next key.
  EXPECT_EQ(during.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
  // ICRNL would turn Enter's CR into LF, IXON would swallow ^S and ^Q, and ISTRIP would cut the
  // eighth bit off high characters.
  EXPECT_EQ(during.c_iflag & (ICRNL | IXON | ISTRIP), 0u);
  // With OPOST and ONLCR on, the terminal would put a CR before each LF, and the "\r\n\r" expected
  // below would arrive as "\r\r\n\r".
  EXPECT_EQ(during.c_oflag & OPOST, 0u);

  session.type("x");  // no Enter needed
  ASSERT_TRUE(session.wait_for("'Q' to Quit"));
  session.type("Q");
  EXPECT_EQ(session.wait_exit(), 0);
  EXPECT_TRUE(session.wait_for("Returning to Wrenfield Sample Board...\r\n\r", 2000));
  // Exactly the door's bytes: the tty adds no CR of its own.
  EXPECT_TRUE(session.screen().starts_with(
      "\f" + std::string(19, ' ') +
      wire("^C3Tansywick for WWIV (Wrenlow)  Version 1.03^C0\n\r\n\n\n ")));
  EXPECT_EQ(session.screen().find("xQ"), std::string::npos) << "keys must not be echoed";
  EXPECT_TRUE(session.settings_restored());
}

TEST(StdioTerminalAtATerminal, ControlKeysAreKeysNotSignalsOrFlowControl) {
  PtySession session({WRENLOW_BINARY}, configured_board());
  ASSERT_TRUE(session.wait_for("Please Press A Key"));
  session.type("x");
  ASSERT_TRUE(session.wait_for("'Q' to Quit"));
  // ^C, ^\, ^Z, ^S and ^V: at a board these are keys like any other, and
  // each only redraws the menu.
  for (char key : {'\x03', '\x1c', '\x1a', '\x13', '\x16'}) {
    session.type(std::string(1, key));
    ASSERT_TRUE(session.wait_for("'Q' to Quit")) << "after key " << int(key);
  }
  // An exit status of 0 after Q shows that the door lived through all five keys and still took the
  // next one.
  session.type("Q");
  EXPECT_EQ(session.wait_exit(), 0);
  EXPECT_TRUE(session.settings_restored());
}

TEST(StdioTerminalAtATerminal, KeysTypedBeforeTheDoorIsReadyCount) {
  PtySession session({WRENLOW_BINARY}, configured_board());
  // The two bytes wait in the terminal's input queue. If the door changed its settings with
  // TCSAFLUSH they would be thrown away, and it would sit at the first prompt instead of exiting
  // with 0.
  session.type("xQ");  // at once, before the door has set up its terminal
  EXPECT_EQ(session.wait_exit(), 0);
  EXPECT_TRUE(session.wait_for("Returning to Wrenfield Sample Board..."));
}

TEST(StdioTerminalAtATerminal, TheEraseKeyIsBackspace) {
  fixture::BoardFixture board(testing::make_temp_dir());
  // Node 12 is listed and 13 is not, so the node field shows by its outcome which number it ended
  // up with.
  board.write_configured_board(kWrenNet, {1, 12});
  board.write_art("WLFLOWER.WLX", "art");
  PtySession session({WRENLOW_BINARY}, board.root());
  ASSERT_TRUE(session.wait_for("Please Press A Key"));
  // Taken from the terminal's own settings, because the erase byte differs between systems: often
  // 0x7F, sometimes 0x08.
  const char erase = static_cast<char>(session.settings().c_cc[VERASE]);
  session.type("x1");
  ASSERT_TRUE(session.wait_for("Send To\r\n\r: "));
  session.type("SYSOP\r");
  ASSERT_TRUE(session.wait_for("this system)\r\n\r@"));
  // The field goes from "13" to "1" and then to "12". On screen the erase shows as "\b \b": step
  // back, blank the 3, step back again.
  session.type(std::string("13") + erase + "2\r");
  // Node 13 is not listed: had the erase key been stored, "13" would be asked for again.
  ASSERT_TRUE(session.wait_for("13\b \b2\r\n\rDo you wish to enter a short note"));
  // The two n's decline the note and anonymity, x passes the pause after the gift is sent, and Q
  // leaves the menu.
  session.type("nnxQ");
  EXPECT_EQ(session.wait_exit(), 0);
  EXPECT_EQ(session.screen().find("There is no Node"), std::string::npos);
}

TEST(StdioTerminalAtATerminal, OnARawTerminalTheUserLineIsStillEchoedAndEdited) {
  fixture::BoardFixture board(testing::make_temp_dir());
  board.write_configured_board(kWrenNet, {1, 12});
  board.write_art("WLFLOWER.WLX", "art");
  // Starting raw means that line editing and echo are off before the door runs, so the echo and
  // erase seen below cannot come from the starting settings.
  PtySession session({WRENLOW_BINARY}, board.root(), PtySession::Start::raw);
  ASSERT_TRUE(session.wait_for("Please Press A Key"));
  const char erase = static_cast<char>(session.settings().c_cc[VERASE]);
  session.type("x1");
  ASSERT_TRUE(session.wait_for("Send To\r\n\r: "));
  // The erase key takes back the X, so "SYSX" and "OP" make SYSOP, which the packet check below
  // confirms.
  session.type(std::string("SYSX") + erase + "OP\r");
  ASSERT_TRUE(session.wait_for("SYSX"));  // the terminal's own echo
  ASSERT_TRUE(session.wait_for("this system)\r\n\r@"));
  session.type("12\rnnxQ");
  EXPECT_EQ(session.wait_exit(), 0);
  auto packets = testing::walk_packets(testing::read_file(board.host_path("NET\\WREN\\PWRENLOW.NET")));
  ASSERT_TRUE(packets.has_value());
  ASSERT_EQ(packets->size(), 1u);
  // The explicit length of 6 keeps the NUL in the comparison, so a longer name such as SYSOPX
  // would not pass.
  EXPECT_TRUE(packets->front().text.starts_with(std::string("SYSOP\0", 6)));
  EXPECT_TRUE(session.settings_restored());
}

TEST(StdioTerminalAtATerminal, CrLfEndsTheUserLineOnce) {
  fixture::BoardFixture board(testing::make_temp_dir());
  board.write_configured_board(kWrenNet, {1, 12});
  board.write_art("WLFLOWER.WLX", "art");
  PtySession session({WRENLOW_BINARY}, board.root());
  ASSERT_TRUE(session.wait_for("Please Press A Key"));
  session.type("x1");
  ASSERT_TRUE(session.wait_for("Send To\r\n\r: "));
  session.type("SYSOP\r\n");
  ASSERT_TRUE(session.wait_for("this system)\r\n\r@"));
  session.type("12\r");
  // Both searches below look at the whole screen, so the node line has to be finished first.
  ASSERT_TRUE(session.wait_for("Do you wish to enter a short note"));
  // Had the LF been left over, the node field would hold it before the 12.
  EXPECT_NE(session.screen().find("this system)\r\n\r@12\r\n\rDo you wish"), std::string::npos);
  // The key that ended the line is not echoed: the next prompt starts the line.
  EXPECT_NE(session.screen().find(": SYSOP\r\n\rPlease Enter Destination"), std::string::npos);
  session.type("nnxQ");
  EXPECT_EQ(session.wait_exit(), 0);
}

TEST(StdioTerminalAtATerminal, ANonBlockingTerminalIsWaitedOnAtEveryKindOfInput) {
  fixture::BoardFixture board(testing::make_temp_dir());
  board.write_configured_board(kWrenNet, {1, 12});
  board.write_art("WLFLOWER.WLX", "art");
  PtySession session({WRENLOW_BINARY}, board.root());
  // A read with nothing typed now fails at once instead of sleeping. The door has to wait for a
  // key then and not take the failure for the end of its input.
  session.set_non_blocking();
  ASSERT_TRUE(session.wait_for("Please Press A Key"));
  session.type("x1");
  ASSERT_TRUE(session.wait_for("Send To\r\n\r: "));
  // The pause leaves the name prompt without input for a while, so this line is tested on an empty
  // queue too, not just the single-key prompts.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // nothing typed yet
  session.type("SYSOP\r");
  ASSERT_TRUE(session.wait_for("this system)\r\n\r@"));
  session.type("12\rnn");
  EXPECT_TRUE(session.wait_for("Giftmail Sent"));
  session.type("xQ");
  EXPECT_EQ(session.wait_exit(), 0);
  auto packets = testing::walk_packets(testing::read_file(board.host_path("NET\\WREN\\PWRENLOW.NET")));
  ASSERT_TRUE(packets.has_value());
  // One packet shows that the empty reads neither lost the gift nor sent it twice.
  EXPECT_EQ(packets->size(), 1u);
}

TEST(StdioTerminalAtATerminal, SettingsComeBackAfterEachSignal) {
  // Every signal ends its door, so each round needs a new session.
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    PtySession session({WRENLOW_BINARY}, configured_board());
    ASSERT_TRUE(session.wait_for("Please Press A Key"));
    ::kill(session.pid(), signal_number);
    // The shell's convention: SIGHUP (1) gives 129, SIGINT (2) gives 130 and SIGTERM (15) gives
    // 143.
    EXPECT_EQ(session.wait_exit(), 128 + signal_number);
    EXPECT_TRUE(session.settings_restored()) << signal_number;
  }
}

TEST(StdioTerminalAtATerminal, SettingsComeBackAfterAFatalMessage) {
  // An empty directory holds neither configuration file, so the door gives up by itself and no key
  // is typed.
  PtySession session({WRENLOW_BINARY}, testing::make_temp_dir());
  EXPECT_EQ(session.wait_exit(), 1);
  EXPECT_TRUE(session.wait_for("Unable to open CONFIG.DAT (WWIV 4.2x) or config.json (WWIV 5)."));
  EXPECT_TRUE(session.settings_restored());
}

}  // namespace
}  // namespace wrenlow
