// A packet's head field cut to what WWIV's network software reads of it:
// whole characters only, a colour code, pipe code, escape sequence or UTF-8
// character never split.

#include "giftmail/header_field.h"

#include <gtest/gtest.h>

#include <string>

namespace wrenlow {
namespace {

using namespace std::string_literals;

TEST(HeaderField, IsCutAtTheLastWholeCharacterThatFits) {
  struct Case {
    const char* name;
    std::string field;
    std::size_t most;
    std::string kept;
  } cases[] = {
      {"shorter", "abc", 5, "abc"},
      {"exactly as long", "abcde", 5, "abcde"},
      {"one byte longer", "abcdef", 5, "abcde"},
      {"empty", "", 5, ""},
      {"nothing fits", "abc", 0, ""},
      // A code that fits whole stays; one the cut would split goes whole.
      {"heart code fits", "abc\x03" "5x", 5, "abc\x03" "5"},
      {"heart code split", "abcd\x03" "5x", 5, "abcd"},
      {"0x04 code split", "abcd\x04" "1x", 5, "abcd"},
      {"0x0F code split after one", "abc\x0F" "12x", 5, "abc"},
      {"0x0F code fits", "ab\x0F" "12x", 5, "ab\x0F" "12"},
      {"pipe colour split after the pipe", "abcd|12", 5, "abcd"},
      {"pipe colour split in its digits", "abc|12", 5, "abc"},
      {"pipe colour fits", "ab|12x", 5, "ab|12"},
      {"pipe hash code split", "abc|#7", 5, "abc"},
      {"a lone pipe with two bytes after it counts as a code", "abc|de", 5, "abc"},
      {"ESC [ sequence split", "ab\x1b[1;35mX", 6, "ab"},
      {"ESC [ sequence fits", "ab\x1b[1;35mX", 9, "ab\x1b[1;35m"},
      {"ESC [ sequence without its end", "ab\x1b[1;3", 5, "ab"},
      {"ESC and one byte split", "abcd\x1b" "c", 5, "abcd"},
      {"two-byte UTF-8 split", "abcd\xC3\xA9", 5, "abcd"},
      {"three-byte UTF-8 split", "abc\xE2\x99\xA5", 5, "abc"},
      {"four-byte UTF-8 fits", "a\xF0\x9F\x8C\xB9" "b", 5, "a\xF0\x9F\x8C\xB9"},
      // CP437 glyphs are one byte each, even where they look like a UTF-8 lead.
      {"CP437 box line", "\xC4\xC4\xC4\xC4\xC4\xC4", 5, "\xC4\xC4\xC4\xC4\xC4"},
      {"CP437 lead before ASCII", "abcd\xC3" "x", 5, "abcd\xC3"},
      {"CP437 heart glyph", "abcd\x03", 5, "abcd\x03"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(cut_header_field(c.field, c.most), c.kept);
  }
}

}  // namespace
}  // namespace wrenlow
