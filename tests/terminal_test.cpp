// The caller stream's line-end rule, buffering and the end of input.

#include <gtest/gtest.h>

#include "platform/memory_terminal.h"

namespace wrenlow {
namespace {

TEST(CallerStream, EveryLfGoesOutAsCrLfAndNothingElseChanges) {
  MemoryTerminal terminal;
  terminal.write(std::string("a\n\rb\x03" "1\f\b\x00\xff\n", 11));
  EXPECT_EQ(terminal.output(), std::string("a\r\n\rb\x03" "1\f\b\x00\xff\r\n", 13));
}

TEST(CallerStream, PromptIsSentBeforeTheWaitForAKey) {
  MemoryTerminal terminal("x");
  terminal.write("Prompt> ");
  EXPECT_EQ(terminal.send_calls(), 0u);  // held until the wait
  EXPECT_EQ(terminal.getch(), 'x');
  EXPECT_EQ(terminal.send_calls(), 1u);
  EXPECT_EQ(terminal.output(), "Prompt> ");
}

TEST(CallerStream, LargeOutputGoesOutInFewLargeWrites) {
  MemoryTerminal terminal;
  std::string chunk(4096, 'x');
  for (int i = 0; i < 1024; ++i) terminal.write(chunk);  // 4 MiB
  terminal.flush();
  EXPECT_EQ(terminal.output().size(), 4u << 20);
  EXPECT_LE(terminal.send_calls(), 70u);
}

TEST(CallerStream, OneHugeWriteOfLineFeedsIsTranslatedWholeInBoundedPieces) {
  MemoryTerminal terminal;
  std::string lines;
  for (int i = 0; i < 300000; ++i) lines += i % 3 ? "\n" : "ab\n";
  std::string expected;
  for (char c : lines) expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
  terminal.write(lines);
  EXPECT_EQ(terminal.output(), expected);
  // Every send but the last is one flush's worth, about 64 KiB.
  EXPECT_LE(terminal.send_calls(), expected.size() / (64 * 1024) + 1);
}

TEST(CallerStream, EndOfInputEndsTheVisitAtEveryRead) {
  MemoryTerminal terminal("k");
  EXPECT_EQ(terminal.getch(), 'k');
  EXPECT_THROW(terminal.getch(), CallerGone);
  EXPECT_THROW(terminal.read_line(40), CallerGone);
}

TEST(CallerStream, GetchReturnsEveryByteValue) {
  std::string all;
  for (int value = 0; value < 256; ++value) all.push_back(static_cast<char>(value));
  MemoryTerminal terminal(all);
  for (int value = 0; value < 256; ++value) EXPECT_EQ(terminal.getch(), value);
}

// ---- Whole-line input through a pipe: our own echo and editing --------------

struct LineCase {
  const char* name;
  std::string keys;
  std::string line;
  std::string echo;
  int next_key;  // what the following getch sees, -1 for end of input
};

class LineInput : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineInput, ReadsOneLine) {
  const LineCase& c = GetParam();
  MemoryTerminal terminal(c.keys);
  EXPECT_EQ(terminal.read_line(40), c.line);
  EXPECT_EQ(terminal.take_output(), c.echo);
  if (c.next_key < 0) {
    EXPECT_THROW(terminal.getch(), CallerGone);
  } else {
    EXPECT_EQ(terminal.getch(), c.next_key);
  }
}

const std::string k41 = std::string(41, 'a');
INSTANTIATE_TEST_SUITE_P(
    Cases, LineInput,
    ::testing::Values(
        LineCase{"CrEnds", "SYSOP\r", "SYSOP", "SYSOP", -1},
        LineCase{"LfEnds", "SYSOP\nz", "SYSOP", "SYSOP", 'z'},
        LineCase{"CrLfIsOneLineEnd", "SYSOP\r\nz", "SYSOP", "SYSOP", 'z'},
        LineCase{"CrLfEvenForEmptyLine", "\r\n\r", "", "", '\r'},
        LineCase{"LfAfterLaterKeyIsKept", "A\rz\n", "A", "A", 'z'},
        LineCase{"BackspaceErases", "ab\bc\r", "ac", "ab\b \bc", -1},
        LineCase{"DeleteErasesToo", "ab\x7f\x7f\x7f" "c\r", "c", "ab\b \b\b \bc", -1},
        LineCase{"BackspaceOnEmptyWritesNothing", "\b\bx\r", "x", "x", -1},
        LineCase{"CutAtFortyRestDiscarded", std::string(45, 'a') + "\rn", k41.substr(1),
                 k41.substr(1), 'n'},
        LineCase{"EmptyLine", "\r", "", "", -1},
        LineCase{"TypedNulEndsTheText", std::string("SY\0SOP\r", 7), "SY",
                 std::string("SY\0SOP", 6), -1}),
    [](const auto& info) { return info.param.name; });

// ---- Colour as ANSI, for a board that passes the stream on untranslated ------

TEST(CallerStreamAnsi, ColourCodesAndFormFeedsBecomeAnsiAndNothingElseChanges) {
  MemoryTerminal terminal;
  terminal.set_colour_to_ansi(true);
  terminal.write("\f\x03" "3Hi\x03" "0\n\r\xC9\xCD\xBB\x1b[1m\b");
  EXPECT_EQ(terminal.output(), "\x1b[2J\x1b[H\x1b[0;35mHi\x1b[0;37m\r\n\r\xC9\xCD\xBB\x1b[1m\b");
}

TEST(CallerStreamAnsi, ACodeSplitBetweenWritesAndFlushesIsTranslatedWhole) {
  MemoryTerminal terminal("k");
  terminal.set_colour_to_ansi(true);
  terminal.write("a\x03");
  EXPECT_EQ(terminal.getch(), 'k');  // flushes what is whole
  terminal.write("1b");
  EXPECT_EQ(terminal.output(), "a\x1b[0;1;36mb");
}

TEST(CallerStreamAnsi, TheStreamEndsWithTheColourResetOnlyWhenColourIsAnsi) {
  struct Case {
    bool ansi;
    std::string written;
    std::string sent;  // after finish()
  } cases[] = {
      {true, "\x03" "3bye\n\r", "\x1b[0;35mbye\r\n\r\x1b[0m"},
      {true, "end\x03", "end\x03\x1b[0m"},  // a lone 0x03 goes out as it came, before the reset
      {false, "\x03" "3bye\n\r", "\x03" "3bye\r\n\r"},
      {false, "end\x03", "end\x03"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written + (c.ansi ? " as ANSI" : " as codes"));
    MemoryTerminal terminal;
    terminal.set_colour_to_ansi(c.ansi);
    terminal.write(c.written);
    terminal.finish();
    EXPECT_EQ(terminal.output(), c.sent);
  }
}

TEST(CallerStreamAnsi, LargeArtIsTranslatedWholeInFewWrites) {
  MemoryTerminal terminal;
  terminal.set_colour_to_ansi(true);
  std::string art;
  for (int i = 0; i < 100000; ++i) art += "\x03" "1\xDB\n";
  terminal.write(art);
  terminal.flush();
  std::string line = "\x1b[0;1;36m\xDB\r\n";
  ASSERT_EQ(terminal.output().size(), line.size() * 100000);
  for (std::size_t at = 0; at < terminal.output().size(); at += line.size())
    ASSERT_EQ(terminal.output().compare(at, line.size(), line), 0) << at;
  EXPECT_LE(terminal.send_calls(), terminal.output().size() / (64 * 1024) + 1);
}

}  // namespace
}  // namespace wrenlow
