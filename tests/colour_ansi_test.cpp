// WWIV colour codes as ANSI: the table both the door and wlboard translate with.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "caller/colour_ansi.h"

namespace wrenlow {
namespace {

TEST(ColourToAnsi, EachCodeGivesTheSgrOfItsDefaultAttribute) {
  // Attributes 7, 11, 14, 5, 31, 2, 12, 9, 6, 3 in ANSI terms.
  const char* const expected[10] = {
      "\x1b[0;37m",     // 0: grey
      "\x1b[0;1;36m",   // 1: bright cyan
      "\x1b[0;1;33m",   // 2: yellow (bright brown)
      "\x1b[0;35m",     // 3: magenta
      "\x1b[0;1;37;44m",  // 4: bright white on blue
      "\x1b[0;32m",     // 5: green
      "\x1b[0;1;31m",   // 6: bright red
      "\x1b[0;1;34m",   // 7: bright blue
      "\x1b[0;33m",     // 8: brown
      "\x1b[0;36m",     // 9: cyan
  };
  for (int code = 0; code < 10; ++code) {
    ColourToAnsi colour;
    std::string out;
    colour.translate(std::string("\x03") + static_cast<char>('0' + code), out);
    EXPECT_EQ(out, expected[code]) << "code " << code;
  }
}

TEST(ColourToAnsi, BlinkAndBackgroundBits) {
  struct Case {
    std::uint8_t attribute;
    const char* sgr;
  };
  const Case cases[] = {
      {0x00, "\x1b[0;30m"},
      {0x8C, "\x1b[0;1;5;31m"},
      {0x71, "\x1b[0;34;47m"},
      {0x62, "\x1b[0;32;43m"},
      {0xFF, "\x1b[0;1;5;37;47m"},
  };
  for (const Case& c : cases) EXPECT_EQ(sgr_for_dos_attribute(c.attribute), c.sgr) << int{c.attribute};
}

TEST(ColourToAnsi, CodesSplitOrBrokenOffAreHandledAsABoardWould) {
  struct Case {
    const char* name;
    std::vector<std::string> chunks;
    std::string expected;  // all chunks and finish() together
  };
  const std::vector<Case> cases = {
      {"code split across chunks", {"x\x03", "7y"}, "x\x1b[0;1;34my"},
      {"0x03 before a non-digit passes", {"\x03" "A"}, "\x03" "A"},
      {"0x03 twice then a digit", {"\x03\x03" "2"}, "\x03\x1b[0;1;33m"},
      {"0x03 at the very end is kept", {"end\x03"}, "end\x03"},
      {"form feed clears and homes", {"\f"}, "\x1b[2J\x1b[H"},
      {"CP437 and ANSI in art pass", {"\xC9\x1b[1;31m\xB0"}, "\xC9\x1b[1;31m\xB0"},
  };
  for (const Case& c : cases) {
    ColourToAnsi colour;
    std::string got;
    for (const std::string& chunk : c.chunks) colour.translate(chunk, got);
    got += colour.finish();
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

}  // namespace
}  // namespace wrenlow
