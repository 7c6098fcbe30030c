// The board's translation of the door's output and of the caller's keys.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tools/wlboard/board_input.h"
#include "tools/wlboard/board_output.h"
#include "tools/wlboard/cp437.h"

namespace wrenlow::wlboard {
namespace {

// Each case feeds its chunks one by one to a single BoardOutput, so what that object remembers
// between calls is tested along with the mapping itself. An 0x03 followed by a digit becomes an
// ANSI colour sequence: 0x03 and '1' give ESC[0;1;36m, and 0x03 and '0' give ESC[0;37m.
TEST(WlboardOutput, TranslatesChunksAsABoardWould) {
  struct Case {
    const char* name;
    std::vector<std::string> chunks;
    Charset charset;
    std::string expected;  // all chunks and finish() together, before the final reset
  };
  // Literals such as "\x03" "1b" are split because a hex escape takes in as many hex digits as
  // follow it. The control byte case passes length 7, which is six written characters plus the
  // literal's own terminator, so two NULs must come through.
  const std::vector<Case> cases = {
      {"text unchanged", {"Hello, caller\r\n\r"}, Charset::Utf8, "Hello, caller\r\n\r"},
      {"colour inside text", {"a\x03" "1b\x03" "0c"}, Charset::Utf8, "a\x1b[0;1;36mb\x1b[0;37mc"},
      {"code split across chunks", {"x\x03", "7y"}, Charset::Utf8, "x\x1b[0;1;34my"},
      {"0x03 before a non-digit passes", {"\x03" "A"}, Charset::Utf8, "\x03" "A"},
      {"0x03 before a non-digit, split", {"\x03", "A"}, Charset::Utf8, "\x03" "A"},
      {"0x03 twice then a digit", {"\x03\x03" "2"}, Charset::Utf8, "\x03\x1b[0;1;33m"},
      {"0x03 at the very end is kept", {"end\x03"}, Charset::Utf8, "end\x03"},
      {"form feed clears and homes", {"\f"}, Charset::Utf8, "\x1b[2J\x1b[H"},
      {"0x03 before form feed", {"\x03\f"}, Charset::Utf8, "\x03\x1b[2J\x1b[H"},
      {"ANSI escape in art passes", {"\x1b[1;31m\x1b[2;5H"}, Charset::Utf8, "\x1b[1;31m\x1b[2;5H"},
      {"control bytes stay", {std::string("\b \b\t\a\0", 7)}, Charset::Utf8, std::string("\b \b\t\a\0", 7)},
      {"box drawing to UTF-8", {"\xC9\xCD\xBB"}, Charset::Utf8, "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97"},
      {"shades and blocks to UTF-8", {"\xB0\xB1\xB2\xDB"}, Charset::Utf8,
       "\xE2\x96\x91\xE2\x96\x92\xE2\x96\x93\xE2\x96\x88"},
      {"CP437 split between chunks", {"\xC9", "\xBB"}, Charset::Utf8, "\xE2\x95\x94\xE2\x95\x97"},
      {"raw CP437 kept", {"\xC9\xCD\xBB\x03" "5\xB0"}, Charset::RawCp437, "\xC9\xCD\xBB\x1b[0;32m\xB0"},
      {"no chunks", {}, Charset::Utf8, ""},
  };
  for (const Case& c : cases) {
    // A new object for each case keeps an 0x03 left waiting by one case from joining the first
    // digit of the next.
    BoardOutput output(c.charset);
    std::string got;
    for (const std::string& chunk : c.chunks) got += output.translate(chunk);
    // finish() has to come after the last chunk: it gives out an 0x03 still waiting for its digit,
    // as in "end\x03", and then the reset.
    got += output.finish();
    // The reset is added here once, so the "no chunks" case, with an empty expectation, still
    // demands ESC[0m.
    EXPECT_EQ(got, c.expected + "\x1b[0m") << c.name;
  }
}

TEST(WlboardOutput, FinishAfterACompleteCodeAddsOnlyTheReset) {
  BoardOutput output(Charset::Utf8);
  // The digit arrives in the same chunk, so the colour code is already complete and nothing is
  // left for finish() to give out before the reset.
  output.translate("\x03" "4");
  EXPECT_EQ(output.finish(), "\x1b[0m");
}

TEST(WlboardCp437, UpperHalfAsUtf8) {
  struct Case {
    unsigned char byte;
    const char* utf8;
  };
  // The rows cover both two-byte and three-byte results: 0x9B is U+00A2, written C2 A2, while 0xFE
  // is U+25A0, written E2 96 A0.
  const Case cases[] = {
      {0x80, "\xC3\x87"},      // Ç
      {0x81, "\xC3\xBC"},      // ü
      {0x9B, "\xC2\xA2"},      // ¢
      {0x9E, "\xE2\x82\xA7"},  // ₧
      {0x9F, "\xC6\x92"},      // ƒ
      {0xA9, "\xE2\x8C\x90"},  // ⌐
      {0xB3, "\xE2\x94\x82"},  // │
      {0xC4, "\xE2\x94\x80"},  // ─
      {0xC5, "\xE2\x94\xBC"},  // ┼
      {0xD9, "\xE2\x94\x98"},  // ┘
      {0xDA, "\xE2\x94\x8C"},  // ┌
      {0xDC, "\xE2\x96\x84"},  // ▄
      {0xDF, "\xE2\x96\x80"},  // ▀
      {0xE0, "\xCE\xB1"},      // α
      {0xE1, "\xC3\x9F"},      // ß
      {0xEC, "\xE2\x88\x9E"},  // ∞
      {0xF8, "\xC2\xB0"},      // °
      {0xFE, "\xE2\x96\xA0"},  // ■
      {0xFF, "\xC2\xA0"},      // no-break space
  };
  for (const Case& c : cases) {
    // append_cp437_as_utf8 adds to the string it is given, so each row starts with an empty one.
    std::string out;
    append_cp437_as_utf8(c.byte, out);
    // The cast to int makes a failure print the byte as a hex number; an unsigned char would be
    // printed as a character.
    EXPECT_EQ(out, c.utf8) << std::hex << int{c.byte};
  }
}

TEST(WlboardCp437, LowerHalfIsItselfAndUpperHalfIsAllDistinct) {
  // Control codes count as themselves here, not as the pictures CP437 has for them: 0x03 must stay
  // U+0003.
  for (int byte = 0; byte < 0x80; ++byte)
    EXPECT_EQ(cp437_code_point(static_cast<unsigned char>(byte)), static_cast<char32_t>(byte)) << byte;
  std::set<char32_t> seen;
  // The counter is an int because an unsigned char would wrap from 0xFF to 0 and never reach
  // 0x100.
  for (int byte = 0x80; byte < 0x100; ++byte) {
    char32_t c = cp437_code_point(static_cast<unsigned char>(byte));
    EXPECT_GE(c, char32_t{0xA0}) << byte;  // never a control character or plain ASCII
    // insert() reports false in second when the value is already in the set. Two bytes sharing a
    // code point would leave no single byte to choose when a typed character is turned back into
    // CP437.
    EXPECT_TRUE(seen.insert(c).second) << "code point repeated at " << byte;
  }
}

TEST(WlboardInput, KeysReachTheDoorAsABoardSendsThem) {
  struct Case {
    const char* name;
    KeySource source;
    std::vector<std::string> chunks;
    std::string expected;
  };
  // BoardLine folds CR LF, CR NUL and a lone LF into one CR, while RawTerminal leaves them alone.
  // Two CRs stay two Enters, so only an LF or NUL right after a CR is dropped. The explicit
  // lengths 4 and 1 keep the NULs inside the strings.
  const std::vector<Case> cases = {
      {"DEL becomes BS", KeySource::RawTerminal, {"ab\x7f"}, "ab\b"},
      {"BS stays BS", KeySource::RawTerminal, {"\b"}, "\b"},
      {"Enter as CR stays", KeySource::RawTerminal, {"\r"}, "\r"},
      {"raw terminal keeps LF and CR LF", KeySource::RawTerminal, {"\n\r\n"}, "\n\r\n"},
      {"Ctrl-C and Escape are keys", KeySource::RawTerminal, {"\x03\x1b"}, "\x03\x1b"},
      {"board CR LF is one Enter", KeySource::BoardLine, {"a\r\nb"}, "a\rb"},
      {"board CR NUL is one Enter", KeySource::BoardLine, {std::string("a\r\0b", 4)}, "a\rb"},
      {"board CR LF split", KeySource::BoardLine, {"a\r", "\nb"}, "a\rb"},
      {"board lone LF is Enter", KeySource::BoardLine, {"x\n"}, "x\r"},
      {"board two Enters", KeySource::BoardLine, {"\r\r"}, "\r\r"},
      {"board DEL becomes BS", KeySource::BoardLine, {"\x7f"}, "\b"},
      {"board NUL not after CR stays", KeySource::BoardLine, {std::string("\0", 1)}, std::string("\0", 1)},
  };
  for (const Case& c : cases) {
    // The object must remember a CR from one chunk to the next: "a\r" then "\nb" gives "a\rb", not
    // a second Enter.
    BoardInput input(c.source);
    std::string got;
    for (const std::string& chunk : c.chunks) got += input.translate(chunk);
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

// The door takes CP437 keys, as a caller's DOS terminal sends them; a UTF-8
// terminal's characters must reach it as those bytes, or "é" is stored as the
// two characters "├⌐" and echoed so, and one Backspace takes back only half.
TEST(WlboardInput, AUtf8TerminalsCharactersReachTheDoorAsCodePage437) {
  struct Case {
    const char* name;
    KeySource source;
    Charset charset;
    std::vector<std::string> chunks;
    std::string expected;
  };
  // C3 A9 is U+00E9, which CP437 holds at 0x82. The euro sign, E2 82 AC, has no CP437 byte and
  // vanishes without disturbing its neighbours. A lead byte cut short by CR is dropped, but the CR
  // itself still counts as a key.
  const std::vector<Case> cases = {
      {"two-byte character", KeySource::RawTerminal, Charset::Utf8, {"Jos\xC3\xA9"}, "Jos\x82"},
      {"three-byte character", KeySource::RawTerminal, Charset::Utf8, {"\xE2\x96\x91\xE2\x94\x82"}, "\xB0\xB3"},
      {"no-break space is the last byte", KeySource::RawTerminal, Charset::Utf8, {"\xC2\xA0"}, "\xFF"},
      {"character split between reads", KeySource::RawTerminal, Charset::Utf8, {"\xE2", "\x96", "\x91x"}, "\xB0x"},
      {"character CP437 lacks is no key", KeySource::RawTerminal, Charset::Utf8, {"a\xE2\x82\xAC" "b"}, "ab"},
      {"four-byte character is no key", KeySource::RawTerminal, Charset::Utf8, {"\xF0\x9F\x98\x80" "b"}, "b"},
      {"stray continuation byte is no key", KeySource::RawTerminal, Charset::Utf8, {"\xA9" "b"}, "b"},
      {"character cut short by Enter", KeySource::RawTerminal, Charset::Utf8, {"\xC3\r"}, "\r"},
      {"board line too, Enter after a character", KeySource::BoardLine, Charset::Utf8, {"\xC3\xA9\r\n"}, "\x82\r"},
      {"CP437 terminal's bytes kept", KeySource::RawTerminal, Charset::RawCp437, {"Jos\x82\xC3\xA9"},
       "Jos\x82\xC3\xA9"},
  };
  for (const Case& c : cases) {
    BoardInput input(c.source, c.charset);
    std::string got;
    // For the split character, E2 and 96 must add nothing by themselves; the third read completes
    // U+2591 and yields B0, then "x".
    for (const std::string& chunk : c.chunks) got += input.translate(chunk);
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

}  // namespace
}  // namespace wrenlow::wlboard
