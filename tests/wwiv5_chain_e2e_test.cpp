// The door as WWIV 5 runs a STDIO chain: through /bin/bash -c with the chain
// file's path on its command line, in the board's main directory, on a
// pseudo-terminal in WWIV 5's settings, on a fresh WWIV 5 board.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "config/byte_fields.h"
#include "giftmail/net_header.h"
#include "tests/support/packet_walk.h"
#include "tests/support/pty_door.h"
#include "tests/support/run_door.h"
#include "tools/fixture/board_fixture.h"

namespace wrenlow {
namespace {

using testing::read_file;

constexpr std::string_view kArt = "\x1b[1;35m\xDB\xDB flowers \xDB\xDB\r\n";

class Wwiv5Chain : public ::testing::Test {
 protected:
  void SetUp() override {
    board_ = std::make_unique<fixture::BoardFixture>(testing::make_temp_dir(), fixture::NameCase::Lower);
    board_->write_wwiv5_board(fixture::standard_wwiv5_networks(), {1, 12, 42});
    // As `cmake --install` lays it out: the art in WRENLOW/, beside the door.
    board_->write_file_as_named("WRENLOW/WLFLOWER.WLX", kArt);
    std::filesystem::copy_file(WRENLOW_BINARY, board_->root() + "/wrenlow");
  }
  /// The chain as WWIV 5 starts it, %C filled in.
  testing::PtySession start_chain() {
    const std::string& root = board_->root();
    return testing::PtySession({"/bin/bash", "-c", root + "/wrenlow " + root + "/e/1/temp/chain.txt"}, root,
                               testing::wwiv5_chain_settings());
  }
  std::unique_ptr<fixture::BoardFixture> board_;
};

TEST_F(Wwiv5Chain, SetsUpFromNetworksJsonThenSendsAGiftWholeAsWwiv5DeliversIt) {
  {
    testing::PtySession setup = start_chain();
    ASSERT_TRUE(setup.wait_for("Network  : WrenNet  @42\r\nConfigure for this network [Y/N]? ")) << setup.screen();
    setup.type("y");
    // The board's FTN network is offered as well; N keeps the door on WrenNet alone.
    ASSERT_TRUE(setup.wait_for("Network  : FidoNet  1:99/42@fidonet\r\nAlso send gifts on this network [Y/N]? "))
        << setup.screen();
    setup.type("n");
    EXPECT_EQ(setup.wait_exit(), 0);
    EXPECT_NE(setup.screen().find("\r\nConfiguration Complete.\r\n"), std::string::npos);
  }

  testing::PtySession visit = start_chain();
  const std::time_t before = std::time(nullptr);
  ASSERT_TRUE(visit.wait_for("Please Press A Key")) << visit.screen();
  visit.type("x");
  ASSERT_TRUE(visit.wait_for("'Q' to Quit"));
  visit.type("1");
  ASSERT_TRUE(visit.wait_for("Send To\r\n\r: "));
  visit.type("SYSX\bOP\r");  // a Backspace, on a terminal whose erase key is none
  ASSERT_TRUE(visit.wait_for("(Or press ENTER for this system)\r\n\r@"));
  visit.type("12\r");
  ASSERT_TRUE(visit.wait_for("(Y/N)?"));
  visit.type("y");
  ASSERT_TRUE(visit.wait_for("Message\r\n\r:"));
  visit.type("Caf\x82 for you\r");  // the eighth bit must survive a 7-bit terminal
  ASSERT_TRUE(visit.wait_for("anonymous (Y/N)?"));
  visit.type("n");
  ASSERT_TRUE(visit.wait_for("Giftmail Sent"));
  visit.type("x");
  ASSERT_TRUE(visit.wait_for("'Q' to Quit"));
  visit.type("q");
  EXPECT_EQ(visit.wait_exit(), 0);
  const std::time_t after = std::time(nullptr);

  const std::string& screen = visit.screen();
  EXPECT_EQ(screen.find('\x03'), std::string::npos);
  EXPECT_EQ(screen.find('\f'), std::string::npos);
  EXPECT_NE(screen.find("\x1b[2J\x1b[H"), std::string::npos);
  EXPECT_NE(screen.find("\x1b[0;1;36mPlease Press A Key"), std::string::npos);
  EXPECT_NE(screen.find(": SYSX\b \bOP"), std::string::npos);  // echoed and erased once, by the door
  EXPECT_NE(screen.find("Returning to Wrenfield Sample Board...\r\n\r"), std::string::npos);

  // A WWIV 5 board names its files in lower case, and so does the gift.
  std::string outbound = read_file(board_->root() + "/net/wrennet/pwrenlow.net");
  ASSERT_GE(outbound.size(), net_header_rec::kSize);
  auto header_bytes = std::span<const unsigned char, net_header_rec::kSize>(
      reinterpret_cast<const unsigned char*>(outbound.data()), net_header_rec::kSize);
  net_header_rec header = decode_net_header(header_bytes);
  ASSERT_GE(header.daten, static_cast<std::uint32_t>(before));
  ASSERT_LE(header.daten, static_cast<std::uint32_t>(after));
  std::time_t sent = header.daten;
  std::tm local{};
  localtime_r(&sent, &local);
  char date_line[32];
  std::strftime(date_line, sizeof date_line, "%m/%d/%y %H:%M:%S", &local);

  const std::string text = std::string("SYSOP") + '\0' + "A gift for you from the WrenNet Tansywick!" + '\0' +
                           "Wrenlow v1.03 on WrenNet @42\r\n" + date_line + "\r\n" + std::string(kArt) +
                           "\r\n\x1B[0;1;34m[\x1B[0;1;36mMessage\x1B[0;1;34m]:  Caf\x82 for you\r\n"
                           "\x1B[0;1;34m[\x1B[0;1;36mFrom   \x1B[0;1;34m]:  SAMPLE CALLER #1 @42\r\n";
  std::string expected_header;
  for (unsigned value : {12u, 0u, 42u, 1u, 7u, 0u, 0u}) {
    expected_header.push_back(static_cast<char>(value & 0xFF));
    expected_header.push_back(static_cast<char>(value >> 8));
  }
  for (std::uint32_t value : {header.daten, static_cast<std::uint32_t>(text.size())})
    for (int shift = 0; shift < 32; shift += 8) expected_header.push_back(static_cast<char>((value >> shift) & 0xFF));
  expected_header.append(2, '\0');
  EXPECT_EQ(outbound, expected_header + text);
}

}  // namespace
}  // namespace wrenlow
