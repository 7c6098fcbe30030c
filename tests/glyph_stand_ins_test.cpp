// The art's bytes as shown and sent, and as WWIV's reader must get them, at
// every place in the words the scans read eight bytes at a time, and in
// chunks cut anywhere; against the model written from the rules.

#include "giftmail/glyph_stand_ins.h"

#include <gtest/gtest.h>

#include <string>

#include "giftmail/wwiv_reader_text.h"
#include "tests/support/reader_art_model.h"

namespace wrenlow {
namespace {

// Places 0 to 16 cover two whole eight-byte words and the first byte of a third. The text is 20
// bytes long, so even place 16 has bytes after it.
TEST(GlyphStandIns, EveryByteAtEveryPlaceOfAWord) {
  for (std::size_t at = 0; at < 17; ++at) {
    for (int value = 0; value < 256; ++value) {
      // A 0x03 before a digit is a colour code and stays, while before a letter it is a glyph and
      // is replaced, so every value is tried with both.
      for (char after : {'x', '7'}) {
        std::string text(20, 'x');
        text[at] = static_cast<char>(value);
        text[at + 1] = after;
        SCOPED_TRACE("byte " + std::to_string(value) + " at " + std::to_string(at) + " before " + after);
        EXPECT_EQ(with_glyph_stand_ins(text), testing::art_as_shown(text));
      }
    }
  }
}

// The last argument is the byte that follows the buffer. With '5' the final 0x03 begins a colour
// code and nothing changes, so the same copy can serve the second call, where 'x' makes it a
// glyph.
TEST(GlyphStandIns, AHeartAtTheEndLooksAtTheByteAfter) {
  std::string text = "ab\x03";
  std::string copy = text;
  stand_in_glyphs(reinterpret_cast<unsigned char*>(copy.data()), copy.size(), '5');
  EXPECT_EQ(copy, text);
  stand_in_glyphs(reinterpret_cast<unsigned char*>(copy.data()), copy.size(), 'x');
  EXPECT_EQ(copy, "ab\xFE");
  // The literals are broken before 1CALLER because the hex escape would otherwise take in 1CA as
  // further digits.
  EXPECT_EQ(with_glyph_stand_ins("SAMPLE\x01\x03" "1CALLER\x03"), "SAMPLE\xE9\x03" "1CALLER\xFE");
}

/// `art` through reader_art() in pieces cut at `cut`, as the packet writer
/// hands it over.
std::string carried_in_two(const std::string& art, std::size_t cut) {
  std::string out;
  const std::string first = art.substr(0, cut), second = art.substr(cut);
  auto one = [&out](const std::string& piece, std::optional<char> before, std::optional<char> next) {
    std::string changed;
    // On false `changed` holds nothing to send, so the piece itself is carried.
    out += reader_art(piece, before, next, changed) ? changed : piece;
  };
  // Each piece is told the byte across the cut, so a CR LF or colour code split between them can
  // still be recognised; nullopt marks an end of the art.
  one(first, std::nullopt, second.empty() ? std::nullopt : std::optional<char>(second[0]));
  one(second, first.empty() ? std::nullopt : std::optional<char>(first.back()), std::nullopt);
  return out;
}

TEST(ReaderArt, EveryLineEndAndColourCodeAtEveryPlaceAndCut) {
  const std::string specials[] = {"\r\n", "\n", "\r", "\r\r\n", "\n\r", "\x03" "4", "\x03" "0\x03" "9"};
  for (const std::string& special : specials) {
    for (std::size_t at = 0; at < 17; ++at) {
      std::string art = testing::art_as_shown(std::string(at, 'a') + special + std::string(18, 'b'));
      const std::string want = testing::art_lines_as_carried(art);
      // The cut runs from 0 to the full length inclusive, so an empty first or second piece is
      // tried too.
      for (std::size_t cut = 0; cut <= art.size(); ++cut) {
        SCOPED_TRACE(::testing::PrintToString(special) + " at " + std::to_string(at) + ", cut at " +
                     std::to_string(cut));
        ASSERT_EQ(carried_in_two(art, cut), want);
      }
    }
  }
}

TEST(ReaderArt, ArtThatNeedsNothingGoesAsItIs) {
  std::string changed;
  EXPECT_FALSE(reader_art("\x1B[1;31mroses\r\n  stem\r\n", std::nullopt, std::nullopt, changed));
  EXPECT_EQ(changed, "");
}

TEST(ReaderOpening, OnlyWhereTheReaderWouldShowTheArtOtherwise) {
  struct Case {
    const char* name;
    std::string art;
    // False means that more art follows than the part given, which is why the same plain lines
    // need the opening in one row and not in the other.
    bool whole;
    bool opens;
  } cases[] = {
      {"empty", "", true, false},
      {"its own ESC first", "\x1B[0;32mx", true, false},
      {"spaces, then its ESC", "    \x1B[0;32mx", true, false},
      {"79 columns, then its ESC", std::string(79, '-') + "\x1B[0m", true, false},
      {"80 columns before its ESC", std::string(80, '-') + "\x1B[0m", true, true},
      {"an empty first line", "\r\n\x1B[0m", true, true},
      {"an LF first", "\nx", true, true},
      {"plain short lines", "one\r\ntwo\r\n", true, false},
      {"plain, not all of it seen", "one\r\ntwo\r\n", false, true},
      {"a pipe before its ESC", "a|b\x1B[0m", true, true},
      {"a pipe after its ESC", "a\x1B[0m|b", true, false},
      {"0x0F before its ESC", "a\x0F" "12", true, true},
      {"a colour code first is made an ESC", "\x03" "1a|b", true, false},
      {"a lone CR is made an ESC", "ab\rc|d", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(reader_opening(c.art, c.whole) == kReaderOpening, c.opens);
    // The model takes the art as complete, so the row with unseen art is checked against the table
    // alone.
    if (c.whole) {
      // Art that itself begins with ESC [0m would look like an added opening, so it is not counted
      // as one.
      const bool model_opens = testing::art_as_carried(c.art).starts_with("\x1B[0m") && !c.art.starts_with("\x1B[0m");
      EXPECT_EQ(model_opens, c.opens);
    }
  }
}

}  // namespace
}  // namespace wrenlow
