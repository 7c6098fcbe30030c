// The caller stream's line-end rule, buffering and the end of input.

#include <gtest/gtest.h>

#include "caller/colour_ansi.h"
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

TEST(CallerStream, EndOfInputEndsTheVisit) {
  MemoryTerminal terminal("k");
  EXPECT_EQ(terminal.getch(), 'k');
  EXPECT_THROW(terminal.getch(), CallerGone);
}

TEST(CallerStream, GetchReturnsEveryByteValueButNulAndLf) {
  std::string all;
  for (int value = 0; value < 256; ++value) all.push_back(static_cast<char>(value));
  MemoryTerminal terminal(all);
  for (int value = 1; value < 256; ++value) EXPECT_EQ(terminal.getch(), value == '\n' ? '\r' : value);
  EXPECT_THROW(terminal.getch(), CallerGone);
}

// ---- Enter as telnet clients send it: CR, CR LF, CR NUL or LF alone ----------

TEST(Keystrokes, EveryFormOfEnterIsOneCrAndNulIsNoKey) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    std::string keys;
    std::string seen;  // what getch returns, one byte a key, until input ends
  } cases[] = {
      {"CR", "\rx", "\rx"},
      {"CR LF", "\r\nx", "\rx"},
      {"CR NUL", "\r\0x"s, "\rx"},
      {"LF alone", "\nx", "\rx"},
      {"two CRs are two", "\r\r", "\r\r"},
      {"two LFs are two", "\n\n", "\r\r"},
      {"CR LF then LF is two", "\r\n\n", "\r\r"},
      {"CR LF twice is two", "\r\n\r\n", "\r\r"},
      {"CR NUL LF is one", "\r\0\n"s, "\r"},
      {"an LF after a later key is an Enter of its own", "\rz\n", "\rz\r"},
      {"NULs alone are nothing", "\0\0a\0"s, "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryTerminal terminal(c.keys);
    std::string seen;
    try {
      for (;;) seen.push_back(static_cast<char>(terminal.getch()));
    } catch (const CallerGone&) {
    }
    EXPECT_EQ(seen, c.seen);
  }
}

// ---- Colour as ANSI, for a board that passes the stream on untranslated ------

TEST(CallerStreamAnsi, ColourCodesAndFormFeedsBecomeAnsiAndNothingElseChanges) {
  MemoryTerminal terminal;
  set_caller_stream(terminal, CallerStream::ansi);
  terminal.write("\f\x03" "3Hi\x03" "0\n\r\xC9\xCD\xBB\x1b[1m\b");
  EXPECT_EQ(terminal.output(), "\x1b[2J\x1b[H\x1b[0;35mHi\x1b[0;37m\r\n\r\xC9\xCD\xBB\x1b[1m\b");
}

TEST(CallerStreamAnsi, ACodeSplitBetweenWritesAndFlushesIsTranslatedWhole) {
  MemoryTerminal terminal("k");
  set_caller_stream(terminal, CallerStream::ansi);
  terminal.write("a\x03");
  EXPECT_EQ(terminal.getch(), 'k');  // flushes what is whole
  terminal.write("1b");
  EXPECT_EQ(terminal.output(), "a\x1b[0;1;36mb");
}

TEST(CallerStreamAnsi, TheStreamEndsWithTheColourResetOnlyWhenColourIsAnsi) {
  using Stream = CallerStream;
  struct Case {
    Stream stream;
    std::string written;
    std::string sent;  // after finish()
  } cases[] = {
      {Stream::ansi, "\x03" "3bye\n\r", "\x1b[0;35mbye\r\n\r\x1b[0m"},
      {Stream::ansi, "end\x03", "end\x03\x1b[0m"},  // a lone 0x03 goes out as it came, before the reset
      {Stream::colour_codes, "\x03" "3bye\n\r", "\x03" "3bye\r\n\r"},
      {Stream::colour_codes, "end\x03", "end\x03"},
      {Stream::plain, "\x03" "3bye\n\r", "bye\r\n\r"},  // no colour, so nothing to reset
      {Stream::plain, "end\x03", "end\x03"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written + " as stream " + std::to_string(static_cast<int>(c.stream)));
    MemoryTerminal terminal;
    set_caller_stream(terminal, c.stream);
    terminal.write(c.written);
    terminal.finish();
    EXPECT_EQ(terminal.output(), c.sent);
  }
}

TEST(CallerStreamAnsi, LargeArtIsTranslatedWholeInFewWrites) {
  MemoryTerminal terminal;
  set_caller_stream(terminal, CallerStream::ansi);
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

// A caller without ANSI sees the same screens with no escape sequence: no
// colour, and a form feed to clear the screen. Other bytes, art's own escape
// sequences included, pass unchanged.
TEST(CallerStreamPlain, ColourCodesAreLeftOutAndFormFeedsStay) {
  MemoryTerminal terminal("k");
  set_caller_stream(terminal, CallerStream::plain);
  terminal.write("\f\x03" "3Hi\x03" "0\n\r\xC9\xCD\x1b[1m\b\x03" "x\x03");
  EXPECT_EQ(terminal.getch(), 'k');
  terminal.write("7split");
  terminal.write("end\x03");
  terminal.finish();
  EXPECT_EQ(terminal.output(), "\fHi\r\n\r\xC9\xCD\x1b[1m\b\x03xsplitend\x03");
}

}  // namespace
}  // namespace wrenlow
