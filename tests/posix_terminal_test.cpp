// The door at a real terminal: single unechoed keys, one CR per line end, the
// erase key as BS, and the terminal's settings back on every way out.

#include <gtest/gtest.h>

#include <csignal>

#include "tests/support/pty_door.h"
#include "tests/support/run_door.h"
#include "tests/support/wire.h"
#include "tools/fixture/board_fixture.h"

namespace wrenlow {
namespace {

using testing::PtySession;
using testing::wire;

const net_networks_rec kWrenNet{"WRENNET", "NET\\WREN\\", 1};

std::string configured_board() {
  fixture::BoardFixture board(testing::make_temp_dir());
  board.write_configured_board(kWrenNet, {1});
  return board.root();
}

TEST(PosixTerminal, SingleKeysNoEchoAndNoDoubledCr) {
  PtySession session({WRENLOW_BINARY}, configured_board());
  ASSERT_TRUE(session.wait_for("Please Press A Key"));
  termios during = session.settings();
  EXPECT_EQ(during.c_lflag & (ICANON | ECHO), 0u);
  EXPECT_EQ(during.c_oflag & ONLCR, 0u);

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

TEST(PosixTerminal, SettingsComeBackAfterEachSignal) {
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    PtySession session({WRENLOW_BINARY}, configured_board());
    ASSERT_TRUE(session.wait_for("Please Press A Key"));
    ::kill(session.pid(), signal_number);
    EXPECT_EQ(session.wait_exit(), 128 + signal_number);
    EXPECT_TRUE(session.settings_restored()) << signal_number;
  }
}

TEST(PosixTerminal, SettingsComeBackAfterAFatalMessage) {
  PtySession session({WRENLOW_BINARY}, testing::make_temp_dir());
  EXPECT_EQ(session.wait_exit(), 1);
  EXPECT_TRUE(session.wait_for("Unable to open CONFIG.DAT."));
  EXPECT_TRUE(session.settings_restored());
}

}  // namespace
}  // namespace wrenlow
