#include "screens/info.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "giftmail/wwivnet_gift_network.h"
#include "platform/memory_terminal.h"
#include "tests/support/screen_bytes.h"

namespace wrenlow {
namespace {

using testing::kAboutHead;
using testing::kAboutThirdLine;
using testing::kHelpScreen;
using testing::kPausePrompt;

// On a door served on one WWIVnet network, as its network words step 2.
void help_on_wwivnet(Terminal& terminal) {
  help_wl(terminal, WwivnetGiftNetwork(wl_config{}, "Wrenlow v1.03").help_lines());
}

TEST(HelpScreen, IsTheSixteenLinesExactly) {
  MemoryTerminal terminal("x");
  help_on_wwivnet(terminal);
  EXPECT_EQ(terminal.output(), kHelpScreen);
  EXPECT_FALSE(terminal.keys_left());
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

  ASSERT_EQ(out.compare(0, kAboutHead.size(), kAboutHead), 0);
  std::size_t at = kAboutHead.size();
  for (int line = 1; line <= 2; ++line) {
    std::size_t end = out.find("\r\n\r", at);
    ASSERT_NE(end, std::string::npos);
    std::string text = out.substr(at, end - at);
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(0, 2), "\x03" "1") << "line " << line;
    std::string shown = text.substr(2);
    EXPECT_LT(shown.size(), 80u) << "line " << line;
    EXPECT_FALSE(shown.empty()) << "line " << line;
    EXPECT_EQ(shown.find_first_of(std::string("\x03\x1b\r\n\f\b", 6)), std::string::npos) << "line " << line;
    if (line == 2) {
      EXPECT_NE(shown.back(), '.') << "the second line begins a sentence the third ends";
    }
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
  EXPECT_EQ(spaces, closing.size() < 80 ? (80 - closing.size()) / 2 : 0);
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
    MemoryTerminal terminal("\r" "next");
    screen(terminal);
    EXPECT_TRUE(terminal.keys_left());
    MemoryTerminal gone;
    EXPECT_THROW(screen(gone), CallerGone);
  }
}

}  // namespace
}  // namespace wrenlow
