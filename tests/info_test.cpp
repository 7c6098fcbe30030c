/*
 * Draws the help and about screens on an in-memory terminal and compares the bytes sent with the
 * expected text. The help text is built from a list of served networks, so the tests pass
 * different lists and expect only its first two steps to differ. The about screen is checked piece
 * by piece, with an offset moved past each part once it has matched. Both screens end by waiting
 * for a key, so a terminal must be given one beforehand or the draw ends in CallerGone.
 */
#include "config/wwivnet/wwivnet_kind.h"
#include "config/ftn/ftn_kind.h"
#include "screens/info.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "giftmail/network_kinds.h"
#include "platform/memory_terminal.h"
#include "tests/support/screen_bytes.h"

namespace wrenlow {
namespace {

using testing::kAboutHead;
using testing::kAboutThirdLine;
using testing::kHelpScreen;
using testing::kHelpScreenHead;
using testing::kHelpScreenTail;
using testing::kPausePrompt;

const ServedNetwork kTestNet{"TESTNET", "NET\\", 1, &wwivnet_kind()};
const ServedNetwork kFsxNet{"fsxnet", "NET\\FSX\\", 9, &ftn_kind(), *make_ftn_network({"21:2/999@fsxnet", "FSXNET"}, "fsxnet")};

// On a door served on one WWIVnet network, as its network words steps 1 and 2.
void help_on_wwivnet(Terminal& terminal) {
  // Fixing the network here leaves a function that takes only a terminal, the same shape as
  // about_wl, so both can be run from one list of function pointers.
  help_wl(terminal, question_help(make_gift_networks({kTestNet}, "Wrenlow v1.03")));
}

// The single "x" answers the pause prompt, and no keys left over shows that it was read.
TEST(HelpScreen, IsTheSixteenLinesExactly) {
  MemoryTerminal terminal("x");
  help_on_wwivnet(terminal);
  EXPECT_EQ(terminal.output(), kHelpScreen);
  EXPECT_FALSE(terminal.keys_left());
}

// Whom a gift goes to and where, in the words of the door's networks: on
// FTN a name only, and the name question is that of the network served first.
TEST(HelpScreen, StepsOneAndTwoAreTheNetworksOwn) {
  // The first 1 after 0x03 is the colour and the second is the step number. The literal is split
  // because the hex escape would otherwise swallow both digits.
  const std::string ftn_name = "\x03" "11> You will be asked for the name of the user you wish to send the gift\r\n\r"
                               "\x03" "1   to.  Simply type the name and press ENTER.\r\n\r";
  // With both kinds served, the name step follows the first network in the list, while the place
  // step speaks for both.
  struct Case {
    const char* name;
    std::vector<ServedNetwork> served;
    std::string screen;
  } cases[] = {
      {"one WWIVnet network", {kTestNet}, kHelpScreen},
      {"one FTN network", {kFsxNet},
       kHelpScreenHead + ftn_name +
           "\x03" "12> You will be asked for the FTN address of the system the user is located\r\n\r"
           "\x03" "1   on, as zone:net/node (such as 21:2/100).  Press ENTER for this system.\r\n\r" +
           kHelpScreenTail},
      {"FTN first, then WWIVnet", {kFsxNet, kTestNet},
       kHelpScreenHead + ftn_name +
           "\x03" "12> You will be asked for the system the user is located on.  A gift can go\r\n\r"
           "\x03" "1   to any of this board's networks.  Type an FTN address or a node number.\r\n\r"
           "\x03" "1   An FTN address is typed zone:net/node, with .point and @domain if needed.\r\n\r" +
           kHelpScreenTail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryTerminal terminal("x");
    help_wl(terminal, question_help(make_gift_networks(c.served, "Wrenlow v1.03")));
    EXPECT_EQ(terminal.output(), c.screen);
  }
}

TEST(HelpScreen, PausePromptStandsOnLine23) {
  MemoryTerminal terminal("x");
  help_on_wwivnet(terminal);
  const std::string& out = terminal.output();
  std::size_t prompt = out.find("Please Press A Key");
  ASSERT_NE(prompt, std::string::npos);
  EXPECT_EQ(std::count(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(prompt), '\n'), 22);
}

// The description lines and the closing line are ours; what they must be
// is checked here, the rest byte for byte.
TEST(AboutScreen, FixedPartsExactAndOwnLinesWithinLimits) {
  MemoryTerminal terminal("x");
  about_wl(terminal);
  const std::string out = terminal.output();

  // A mismatch stops the test here, because every later offset is counted from the end of this
  // head.
  ASSERT_EQ(out.compare(0, kAboutHead.size(), kAboutHead), 0);
  std::size_t at = kAboutHead.size();
  for (int line = 1; line <= 2; ++line) {
    std::size_t end = out.find("\r\n\r", at);
    ASSERT_NE(end, std::string::npos);
    std::string text = out.substr(at, end - at);
    // The colour code takes two bytes, and substr(2) below would throw on a shorter line.
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(0, 2), "\x03" "1") << "line " << line;
    std::string shown = text.substr(2);
    EXPECT_LT(shown.size(), 80u) << "line " << line;
    EXPECT_FALSE(shown.empty()) << "line " << line;
    // With no control codes left in the text, its byte count can stand for the columns it fills.
    EXPECT_EQ(shown.find_first_of(std::string("\x03\x1b\r\n\f\b", 6)), std::string::npos) << "line " << line;
    if (line == 2) {
      EXPECT_NE(shown.back(), '.') << "the second line begins a sentence the third ends";
    }
    // Steps over the three bytes of the line end, CR LF CR, to the start of the next line.
    at = end + 3;
  }
  ASSERT_EQ(out.compare(at, kAboutThirdLine.size(), kAboutThirdLine), 0);
  at += kAboutThirdLine.size();

  // center(closing, 7): (80 - L) / 2 spaces, ^C7, the text, ^C0, line end.
  std::size_t closing_end = out.find("\x03" "0\r\n\r", at);
  ASSERT_NE(closing_end, std::string::npos);
  std::string centred = out.substr(at, closing_end - at);
  std::size_t spaces = centred.find_first_not_of(' ');
  ASSERT_NE(spaces, std::string::npos);
  ASSERT_EQ(centred.compare(spaces, 2, "\x03" "7"), 0);
  std::string closing = centred.substr(spaces + 2);
  EXPECT_FALSE(closing.empty());
  EXPECT_LE(closing.size(), 80u);
  // A closing line of 41 bytes gets (80 - 41) / 2 = 19 spaces. The size test keeps the unsigned
  // subtraction from wrapping when the text is longer than 80.
  EXPECT_EQ(spaces, closing.size() < 80 ? (80 - closing.size()) / 2 : 0);
  // Five bytes are skipped, two for the colour code and three for the line end. The rest must
  // equal the pause prompt exactly, so nothing may follow it.
  EXPECT_EQ(out.substr(closing_end + 5), kPausePrompt);
}

TEST(AboutScreen, PausePromptStandsOnLine13) {
  MemoryTerminal terminal("x");
  about_wl(terminal);
  const std::string& out = terminal.output();
  std::size_t prompt = out.find("Please Press A Key");
  ASSERT_NE(prompt, std::string::npos);
  EXPECT_EQ(std::count(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(prompt), '\n'), 12);
}

TEST(InfoScreens, EachReadsExactlyOneKey) {
  for (void (*screen)(Terminal&) : {&help_on_wwivnet, &about_wl}) {
    // Enter answers the prompt, and the keys of "next" must still be waiting afterwards.
    MemoryTerminal terminal("\r" "next");
    screen(terminal);
    EXPECT_TRUE(terminal.keys_left());
    // With no keys loaded, the wait at the prompt must throw and not return as if a key had come.
    MemoryTerminal gone;
    EXPECT_THROW(screen(gone), CallerGone);
  }
}

}  // namespace
}  // namespace wrenlow
