// center, nl, pause and wl_gets: the bytes every screen is built from.

#include <gtest/gtest.h>

#include "caller/caller.h"
#include "platform/memory_terminal.h"
#include "tests/support/wire.h"

namespace wrenlow {
namespace {

using testing::wire;

struct CenterCase {
  const char* name;
  std::string text;
  int color;
  std::size_t spaces;
};

class Center : public ::testing::TestWithParam<CenterCase> {};

TEST_P(Center, PadsByByteLengthAndEndsTheLine) {
  const CenterCase& c = GetParam();
  MemoryTerminal terminal;
  center(terminal, c.text, c.color);
  EXPECT_EQ(terminal.output(), std::string(c.spaces, ' ') + "\x03" + std::to_string(c.color) +
                                   c.text + "\x03" "0\r\n\r");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Center,
    ::testing::Values(CenterCase{"MainMenu", "Main Menu", 3, 35},
                      CenterCase{"ForWwiv", "For WWIV Version 4.23", 4, 29},
                      CenterCase{"ColourCodesCount", wire("^C7[^C1Please Press A Key^C7]"), 1, 27},
                      CenterCase{"Banner", "Tansywick for WWIV (Wrenlow)  Version 1.03", 3, 19},
                      CenterCase{"SeventyNineBytes", std::string(79, 'x'), 7, 0},
                      CenterCase{"SeventyEightBytes", std::string(78, 'x'), 7, 1},
                      CenterCase{"EightyBytes", std::string(80, 'x'), 7, 0},
                      CenterCase{"LongerThanAScreen", std::string(120, 'x'), 7, 0},
                      CenterCase{"Empty", "", 2, 40}),
    [](const auto& info) { return info.param.name; });

TEST(Nl, WritesLineFeedsThatBecomeCrLf) {
  MemoryTerminal terminal;
  nl(terminal, 3);
  EXPECT_EQ(terminal.take_output(), "\r\n\r\n\r\n");
  nl(terminal, 0);
  nl(terminal, -2);
  EXPECT_EQ(terminal.take_output(), "");
}

TEST(Nl, AfterAnOpenPromptStartsTheNextLine) {
  MemoryTerminal terminal;
  terminal.write("Configure (Y/N)?");
  nl(terminal, 1);
  EXPECT_EQ(terminal.output(), "Configure (Y/N)?\r\n");
}

TEST(Pause, PromptsThenConsumesExactlyOneKey) {
  for (const std::string& key : {std::string("\r"), std::string("\x1b"), std::string("q"), std::string(1, '\0')}) {
    MemoryTerminal terminal(key + "N");
    pause(terminal);
    EXPECT_EQ(terminal.output(),
              "\r\n\r" + std::string(27, ' ') + wire("^C1^C7[^C1Please Press A Key^C7]^C0\n\r"));
    EXPECT_EQ(terminal.getch(), 'N') << "pause must read one key only";
  }
}

struct GetsCase {
  const char* name;
  std::string keys;
  std::size_t maxlen;
  std::string text;
  std::string echo;
};

class WlGets : public ::testing::TestWithParam<GetsCase> {};

TEST_P(WlGets, EditsAndLimits) {
  const GetsCase& c = GetParam();
  MemoryTerminal terminal(c.keys);
  EXPECT_EQ(wl_gets(terminal, c.maxlen), c.text);
  EXPECT_EQ(terminal.output(), c.echo);
  EXPECT_FALSE(terminal.keys_left());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WlGets,
    ::testing::Values(
        GetsCase{"SixDigitsIntoFive", "123456\r", 5, "12345", "12345"},
        GetsCase{"EnterAlone", "\r", 5, "", ""},
        GetsCase{"BackspaceFirstWritesNothing", "\b1\r", 5, "1", "1"},
        GetsCase{"BackspaceAtLimitMakesRoomForOne", "123456\b78\r", 5, "12347",
                 "12345\b \b7"},
        GetsCase{"TypingABBackspaceC", "ab\bc\r", 60, "ac", "ab\b \bc"},
        GetsCase{"EscapeAndDelAreOrdinary", "\x1b\x7f\r", 5, "\x1b\x7f", "\x1b\x7f"},
        // An LF is stored like a letter, and so goes out as CR LF.
        GetsCase{"LfIsStored", "a\nb\r", 5, "a\nb", "a\r\nb"},
        GetsCase{"HighBytesStored", "\xb0\xff\r", 5, "\xb0\xff", "\xb0\xff"},
        // Echoed like any byte, but the text ends there, as a C string does.
        GetsCase{"TypedNulEndsTheText", std::string("a\0b\r", 4), 5, "a", std::string("a\0b", 3)},
        GetsCase{"SixtyCharacterNote", std::string(61, 'n') + "\r", 60, std::string(60, 'n'),
                 std::string(60, 'n')}),
    [](const auto& info) { return info.param.name; });

TEST(WlGets, HangUpMidLineEndsTheVisit) {
  MemoryTerminal terminal("12");
  EXPECT_THROW(wl_gets(terminal, 5), CallerGone);
}

TEST(YesNo, OnlyYMeansYes) {
  EXPECT_TRUE(is_yes('Y'));
  EXPECT_TRUE(is_yes('y'));
  for (unsigned char key : {'N', 'n', '\r', ' ', 'x', '\x1b', '\xd9'}) EXPECT_FALSE(is_yes(key));
}

TEST(ScreenStart, IsAFormFeedOnly) {
  MemoryTerminal terminal;
  screen_start(terminal);
  EXPECT_EQ(terminal.output(), "\f");
}

}  // namespace
}  // namespace wrenlow
