// The destination-user line when the caller sits at a real terminal: read in
// the terminal's own canonical mode, then back to single unechoed keys.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "giftmail/catalogue.h"
#include "tests/support/packet_walk.h"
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
  int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return "no pty";
  std::string slave_name = ::ptsname(master);
  pid_t child = ::fork();
  if (child == 0) {
    ::setsid();
    int slave = ::open(slave_name.c_str(), O_RDWR);
    if (slave < 0) ::_exit(127);
    ::dup2(slave, STDIN_FILENO);
    ::dup2(slave, STDOUT_FILENO);
    ::close(slave);
    ::close(master);
    if (::chdir(board_dir.c_str()) != 0) ::_exit(127);
    ::execl(WRENLOW_BINARY, WRENLOW_BINARY, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  std::string screen;
  std::size_t next = 0;
  std::size_t seen_to = 0;  // each wait looks only past what the last one found
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    while (next < typing.size()) {
      std::size_t found = screen.find(typing[next].after, seen_to);
      if (found == std::string::npos) break;
      seen_to = found + typing[next].after.size();
      std::string_view keys = typing[next].keys;
      if (::write(master, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) break;
      ++next;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      break;
    }
    pollfd wait{master, POLLIN, 0};
    if (::poll(&wait, 1, 100) <= 0) continue;
    char buffer[4096];
    ssize_t got = ::read(master, buffer, sizeof buffer);
    if (got <= 0) break;  // EIO: the door has closed its terminal
    screen.append(buffer, static_cast<std::size_t>(got));
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(master);
  return screen;
}

class DestinationLineTtyTest : public ::testing::Test {
 protected:
  DestinationLineTtyTest() : board_(make_temp_dir()) {
    net_networks_rec network;
    network.name = "TESTNET";
    network.dir = "NET\\";
    network.sysnum = 1;
    board_.write_standard_board({network}, {1, 12});
    board_.write_wrenlow_cfg(fixture::standard_wl_config(network));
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

TEST_F(DestinationLineTtyTest, TheTerminalEchoesAndEditsTheLine) {
  struct Case {
    const char* name;
    std::string typed, alias;
  } cases[] = {
      {"plain", "SYSOP\r", "SYSOP"},
      {"erased with the terminal's erase key", "SYSX\x7FOP\r", "SYSOP"},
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
    // The terminal's echo, and after it the door's own unechoed single keys.
    EXPECT_NE(screen.find(kUserPrompt + c.typed.substr(0, 3)), std::string::npos);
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
