// The built door on a WWIV 5 board with art as an ANSI editor saves it
// (Ctrl-Z, comments and a SAUCE record, all holding NULs): the gift reaches
// a WWIV mailbox with its note and signature, and the FTN exporter as one
// message.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/dialogue_texts.h"
#include "tests/support/editor_art.h"
#include "tests/support/networkf_model.h"
#include "tests/support/outbound_dir.h"
#include "tests/support/run_door.h"
#include "tools/fixture/board_fixture.h"

namespace wrenlow {
namespace {

using namespace testing::dialogue;

const std::string kArt = "\r\n  \x1B[0;1;35m\xDB\xDB flowers \x1B[0;32m\xB3\x1B[0m\r\n";

/// One gift of the editor's art on the network `index` of the standard WWIV 5
/// board, with the note "hello", sent to `destination` keys.
std::vector<testing::WalkedPacket> send_editor_art(std::size_t index, const std::string& destination) {
  fixture::BoardFixture board(testing::make_temp_dir(), fixture::NameCase::Lower);
  const std::vector<fixture::Wwiv5Network> networks = fixture::standard_wwiv5_networks();
  board.write_wwiv5_board(networks, {1, 12, 42});
  board.write_wrenlow_cfg(fixture::wwiv5_wl_config(networks[index]));
  board.write_art("WLFLOWER.WLX", testing::as_saved_by_an_editor(kArt));
  testing::DoorOptions options;
  options.args = {board.root() + "/e/1/temp/chain.txt"};
  auto visit = testing::run_door(board.root(), "x1" + destination + "yhello\rnxq", options);
  EXPECT_EQ(visit.exit_status, 0);
  return testing::outbound_packets(board.root() + "/" + networks[index].dir)
      .value_or(std::vector<testing::WalkedPacket>{});
}

// WWIV stores an e-mail's text after the title up to its first NUL. The art
// begins with an empty line, which the reset in front of it keeps.
TEST(EditorArt, ReachesAWwivMailboxWithItsNoteAndSignature) {
  auto packets = send_editor_art(0, "SYSOP\r12\r");
  ASSERT_EQ(packets.size(), 1u);
  const std::string& text = packets[0].text;
  const std::size_t after_title = text.find('\0', text.find('\0') + 1) + 1;
  ASSERT_NE(after_title, 0u);
  const std::string stored = text.substr(after_title);
  EXPECT_EQ(stored.find('\0'), std::string::npos);
  EXPECT_TRUE(stored.ends_with("\r\n\x1B[0m" + kArt + "\r\n" + kMessagePrefix + "hello\r\n" + kFromPrefix +
                               "SAMPLE CALLER #1 @42\r\n"))
      << stored;
}

TEST(EditorArt, ReachesTheFtnExporterAsOneMessage) {
  auto packets = send_editor_art(1, "Tansy Sysop\r1:99/7\r");
  ASSERT_EQ(packets.size(), 1u);
  testing::FtnExport exported = testing::networkf_export(packets[0].text, FtnPipeCodes{});
  EXPECT_FALSE(exported.stopped);
  std::string lines = kArt + "\r\n" + kMessagePrefix + "hello\r\n" + kFromPrefix + "SAMPLE CALLER #1 @1:99/42\r\n";
  std::erase(lines, '\n');  // the exporter keeps each line's CR alone
  EXPECT_TRUE(exported.text.ends_with(lines))
      << exported.text;
  // Nothing after the message that could be read as a second one.
  const std::string& text = packets[0].text;
  EXPECT_EQ(text.find('\0', text.find('\0') + 1), text.rfind('\0'));
}

}  // namespace
}  // namespace wrenlow
