// The destination-user line when the caller sits at a real terminal: echoed
// and edited by the door itself, whatever the terminal's own line editing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "giftmail/catalogue.h"
#include "tests/support/packet_walk.h"
#include "tests/support/pty_door.h"
#include "tests/support/run_door.h"
#include "tools/fixture/board_fixture.h"

namespace wrenlow {
namespace {

using testing::make_temp_dir;
using testing::read_file;

/// Keys to type once the screen shows `after` (empty: at once).
struct Typing {
  std::string after;
  std::string keys;
};

/// Runs the door on a pseudo-terminal and types; returns all it showed.
/// Gives up (killing the door) after a few seconds, so a lost key cannot hang.
std::string run_door_on_tty(const std::string& board_dir, const std::vector<Typing>& typing) {
  testing::PtySession session({WRENLOW_BINARY}, board_dir);
  for (const Typing& step : typing) {
    if (!session.wait_for(step.after)) break;
    session.type(step.keys);
  }
  session.wait_exit();
  return session.screen();
}

class DestinationLineTtyTest : public ::testing::Test {
 protected:
  DestinationLineTtyTest() : board_(make_temp_dir()) {
    board_.write_configured_board({"TESTNET", "NET\\", 1}, {1, 12});
    board_.write_art("WLFLOWER.WLX", "art");
  }
  std::string sent_alias() {
    auto packets = testing::walk_packets(read_file(board_.host_path("NET\\PWRENLOW.NET")));
    if (!packets || packets->size() != 1) return "<no single packet>";
    auto gift = testing::split_gift_text(packets->front().text, 3);
    return gift ? gift->alias : "<malformed packet>";
  }

  fixture::BoardFixture board_;
};

const std::string kUserPrompt = "Send To\r\n\r: ";
const std::string kNodePrompt = "(Or press ENTER for this system)\r\n\r@";
const std::string kMenuPrompt = "'Q' to Quit\x03" "7]> ";

TEST_F(DestinationLineTtyTest, TheDoorEchoesAndEditsTheLine) {
  struct Case {
    const char* name;
    std::string typed, alias;
  } cases[] = {
      {"plain", "SYSOP\r", "SYSOP"},
      {"erased with DEL", "SYSX\x7FOP\r", "SYSOP"},
      {"erased with BS", "SYSXY\b\bOP\r", "SYSOP"},
      {"ended by LF", "SYSOP\n", "SYSOP"},
      {"longer than 40: the rest of the line is dropped", std::string(45, 'w') + "\r",
       std::string(40, 'w')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::unlink(board_.host_path("NET\\PWRENLOW.NET").c_str());
    std::string screen = run_door_on_tty(
        board_.root(), {{"Please Press A Key", "x"}, {kMenuPrompt, "1"}, {kUserPrompt, c.typed},
                        {kNodePrompt, "12\r"}, {"(Y/N)?", "n"}, {"(Y/N)?", "y"},
                        {"Please Press A Key", "x"}, {kMenuPrompt, "q"}});
    EXPECT_EQ(sent_alias(), c.alias);
    // The door's echo, each erase as back, blank, back; then unechoed single keys.
    EXPECT_NE(screen.find(kUserPrompt + c.typed.substr(0, 3)), std::string::npos);
    if (c.typed.find_first_of("\b\x7F") != std::string::npos) {
      EXPECT_NE(screen.find("\b \b"), std::string::npos);
    }
    EXPECT_NE(screen.find(kNodePrompt + "12\r\n\rDo you wish"), std::string::npos);
    EXPECT_NE(screen.find("Returning to"), std::string::npos);
  }
}

TEST_F(DestinationLineTtyTest, KeysTypedAheadAreNotLost) {
  std::string screen =
      run_door_on_tty(board_.root(), {{"Please Press A Key", "x1SYSOP\r12\rnyxq"}});
  EXPECT_EQ(sent_alias(), "SYSOP");
  EXPECT_NE(screen.find("Returning to"), std::string::npos);
}

}  // namespace
}  // namespace wrenlow
