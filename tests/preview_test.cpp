/*
 * Checks the gift art viewer and the preview menu around it by comparing everything sent to a
 * scripted terminal with the exact bytes expected. Each test lays out a temporary board directory,
 * queues the caller's keys in a MemoryTerminal, runs view_gift or preview, and then reads back the
 * output. The viewer sends a header, the art or a not-installed line, and a pause that takes one
 * key. The menu calls on that viewer for a digit and redraws until Q, so a key script must hold an
 * answer for each pause as well as the final Q.
 */
#include "screens/preview.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/memory_terminal.h"
#include "tests/support/run_door.h"
#include "tests/support/screen_bytes.h"
#include "tools/fixture/board_fixture.h"

namespace wrenlow {
namespace {

using testing::kNotInstalledLine;
using testing::kPausePrompt;
using testing::kPreviewMenu;
using testing::viewer_header;

// Builds the string from a list with a known length, so a 0x00 in the middle is kept where a plain
// literal would end. Unsigned elements let values above 0x7F be written without a narrowing error.
std::string bytes(std::initializer_list<unsigned char> list) {
  return std::string(list.begin(), list.end());
}

// ---- Viewer -----------------------------------------------------------------

struct ArtCase {
  const char* name;
  std::string art;   // the file's bytes
  // Covers the art alone; the header before it and the pause after it are added by the test.
  std::string sent;  // what the caller must receive for them
};

class ViewGiftArt : public ::testing::TestWithParam<ArtCase> {};

TEST_P(ViewGiftArt, SendsHeaderEveryArtByteAndPause) {
  const ArtCase& c = GetParam();
  fixture::BoardFixture board(testing::make_temp_dir());
  board.write_art("WLFLOWER.WLX", c.art);
  MemoryTerminal terminal(" ");
  view_gift(terminal, board.root(), "WLFLOWER.WLX", "Flowers");
  EXPECT_EQ(terminal.output(), viewer_header("Flowers") + c.sent + kPausePrompt);
  // The single queued key must have been used up by the pause, which shows that the viewer really
  // waited for it.
  EXPECT_FALSE(terminal.keys_left());
}

// An LF gains a CR whatever stands before it, so "one\r\n" goes out as "one\r\r\n". A 0x03 is
// judged by the byte after it: in 0x03 0x03 '2' 0x03 the first and last become 0xFE, and the
// middle one stays because a digit follows. Case names become part of the test names, so they must
// be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Bytes, ViewGiftArt,
    ::testing::Values(
        ArtCase{"Empty", "", ""},
        ArtCase{"ControlBytesPassUnchangedButNulIsASpace",
                bytes({'a', 0x00, 0x03, '1', 0x1B, '[', '3', '1', 'm', 0xFF, 'z'}),
                bytes({'a', ' ', 0x03, '1', 0x1B, '[', '3', '1', 'm', 0xFF, 'z'})},
        // WWIV's readers hide these or act on them, so the preview shows the
        // look-alike glyph the packet carries: 0xE9 for the faces, 0xFE for
        // the diamond and a heart that starts no colour code, '>' for 0x1A.
        ArtCase{"BytesAReaderActsOnShowAsTheirStandIns",
                bytes({0x01, 0x02, 0x04, 'x', 0x03, 'x', 0x1A, 0x03, 0x03, '2', 0x03}),
                bytes({0xE9, 0xE9, 0xFE, 'x', 0xFE, 'x', '>', 0xFE, 0x03, '2', 0xFE})},
        ArtCase{"BytesAfterFFShown", bytes({0xFF, 0xFF, 'e', 'n', 'd'}), bytes({0xFF, 0xFF, 'e', 'n', 'd'})},
        ArtCase{"LfOnlyLinesGetCr", "one\ntwo\n", "one\r\ntwo\r\n"},
        ArtCase{"CrLfLinesGetSecondCr", "one\r\ntwo\r\n", "one\r\r\ntwo\r\r\n"},
        ArtCase{"LoneCrUnchanged", "a\rb", "a\rb"}),
    [](const ::testing::TestParamInfo<ArtCase>& info) { return info.param.name; });

// The file is asked for in upper case on a board laid out in lower case, so the lookup has to
// match names without regard to case.
TEST(ViewGift, FindsLowerCaseArtOnALinuxBoard) {
  fixture::BoardFixture board(testing::make_temp_dir(), fixture::NameCase::Lower);
  board.write_art("WLGETWEL.WLX", "get well\n");
  MemoryTerminal terminal("x");
  view_gift(terminal, board.root(), "WLGETWEL.WLX", "Get Well");
  EXPECT_EQ(terminal.output(), viewer_header("Get Well") + "get well\r\n" + kPausePrompt);
}

// Art that cannot be shown still ends in the pause, after our own line.
struct MissingCase {
  const char* name;
  // A plain function pointer is enough because the lambdas below capture nothing; it changes the
  // fresh board before the viewer runs.
  void (*prepare)(fixture::BoardFixture&);
  std::string filename;
};

class ViewGiftMissing : public ::testing::TestWithParam<MissingCase> {};

TEST_P(ViewGiftMissing, SaysNotInstalledThenPauses) {
  const MissingCase& c = GetParam();
  fixture::BoardFixture board(testing::make_temp_dir());
  c.prepare(board);
  MemoryTerminal terminal("k");
  view_gift(terminal, board.root(), c.filename, "Flowers");
  // The header is expected even here, so it goes out whether or not the art can be opened.
  EXPECT_EQ(terminal.output(), viewer_header("Flowers") + kNotInstalledLine + kPausePrompt);
  EXPECT_FALSE(terminal.keys_left());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewGiftMissing,
    ::testing::Values(
        MissingCase{"NoArtDirectory", [](fixture::BoardFixture&) {}, "WLFLOWER.WLX"},
        MissingCase{"OtherKindsOnly",
                    [](fixture::BoardFixture& b) { b.write_art("WLLOVENT.WLX", "love"); }, "WLFLOWER.WLX"},
        MissingCase{"DirectoryInItsPlace",
                    [](fixture::BoardFixture& b) {
                      // Writing another art file first creates the WRENLOW directory, without
                      // which mkdir would have no parent and the case would merely repeat
                      // NoArtDirectory.
                      b.write_art("KEEP.WLX", "");
                      ::mkdir(b.host_path("WRENLOW\\WLFLOWER.WLX").c_str(), 0755);
                    },
                    "WLFLOWER.WLX"},
        // A FIFO would block an ordinary open until someone writes to it.
        MissingCase{"FifoInItsPlace",
                    [](fixture::BoardFixture& b) {
                      // As above, the parent directory must exist before the FIFO can be made in
                      // it.
                      b.write_art("KEEP.WLX", "");
                      ::mkfifo(b.host_path("WRENLOW\\WLFLOWER.WLX").c_str(), 0644);
                    },
                    "WLFLOWER.WLX"},
        // ".\WRENLOW\" plus 111 characters passes the 120 of the path buffer.
        MissingCase{"PathLongerThanItsBuffer",
                    [](fixture::BoardFixture& b) { b.write_art(std::string(111, 'A'), "too long"); },
                    std::string(111, 'A')}),
    [](const ::testing::TestParamInfo<MissingCase>& info) { return info.param.name; });

// Together with PathLongerThanItsBuffer this pins both sides of the limit: 120 characters are
// shown, 121 are reported as not installed.
TEST(ViewGift, PathOfExactlyTheBufferIsShown) {
  fixture::BoardFixture board(testing::make_temp_dir());
  const std::string name(110, 'B');  // 10 + 110 = 120 characters
  board.write_art(name, "fits");
  MemoryTerminal terminal("k");
  view_gift(terminal, board.root(), name, "Flowers");
  EXPECT_EQ(terminal.output(), viewer_header("Flowers") + "fits" + kPausePrompt);
}

TEST(ViewGift, LargeArtGoesOutInFewSendsAndWhole) {
  fixture::BoardFixture board(testing::make_temp_dir());
  // The extra 123 bytes leave a partial piece at the end, so a viewer that sent whole pieces alone
  // would lose the tail.
  constexpr std::size_t kSize = 4 * 1024 * 1024 + 123;
  std::string art(kSize, '\0');
  // The pattern has ten characters, so the index stays short of the literal's closing NUL. It
  // holds no LF, NUL or other byte that the viewer changes, which is why the output can be
  // compared with the art itself.
  for (std::size_t i = 0; i < kSize; ++i) art[i] = static_cast<char>("ANSI art\xdb\xb1"[i % 10]);
  board.write_art("WLBIRTHD.WLX", art);
  MemoryTerminal terminal(" ");
  view_gift(terminal, board.root(), "WLBIRTHD.WLX", "Birthday Note");
  // The size divided by 64 KiB is 64, giving a limit of 67: 64 full pieces, one for the remaining
  // 123 bytes, one for the header and one for the pause. Sending byte by byte or line by line
  // would far exceed it.
  EXPECT_LE(terminal.send_calls(), kSize / (64 * 1024) + 3);
  // A bare comparison keeps a failure from printing two strings of four megabytes.
  EXPECT_TRUE(terminal.output() == viewer_header("Birthday Note") + art + kPausePrompt);
}

TEST(ViewGift, CallerGoneAtThePauseEndsTheVisit) {
  fixture::BoardFixture board(testing::make_temp_dir());
  board.write_art("WLFLOWER.WLX", "x");
  // With no keys queued, the pause finds the input at its end, and the exception must pass out
  // through view_gift.
  MemoryTerminal terminal;
  EXPECT_THROW(view_gift(terminal, board.root(), "WLFLOWER.WLX", "Flowers"), CallerGone);
}

// ---- Preview menu -------------------------------------------------------------

TEST(PreviewMenu, DrawsTheMenuExactly) {
  MemoryTerminal terminal("Q");
  preview(terminal, testing::make_temp_dir());
  EXPECT_EQ(terminal.output(), kPreviewMenu);
}

struct KeyCase {
  const char* name;
  std::string keys;
  // One for the first drawing plus one for each key that redraws: "AHPahpQ" has six such letters
  // before the Q, so seven.
  int menus_drawn;  // no art is installed, so nothing else is drawn
};

class PreviewMenuKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PreviewMenuKeys, OtherKeysOnlyRedrawAndQLeaves) {
  const KeyCase& c = GetParam();
  // The tail stays unread if the menu stops at the first Q, and the check below looks for it.
  MemoryTerminal terminal(c.keys + "tail");
  preview(terminal, testing::make_temp_dir());
  std::string expected;
  for (int i = 0; i < c.menus_drawn; ++i) expected += kPreviewMenu;
  EXPECT_EQ(terminal.output(), expected);
  EXPECT_TRUE(terminal.keys_left());  // nothing read past the Q
}

// The last case passes a length of 3 so that its NUL reaches the terminal; 0xFF and 0x80 each
// redraw and the NUL does not, which makes three menus.
INSTANTIATE_TEST_SUITE_P(
    Keys, PreviewMenuKeys,
    ::testing::Values(KeyCase{"UpperQ", "Q", 1}, KeyCase{"LowerQ", "q", 1},
                      KeyCase{"MainMenuLetters", "AHPahpQ", 7},
                      KeyCase{"EnterAndSpace", "\r q", 3},
                      // A lone ESC is no key; the q after it leaves.
                      KeyCase{"EscapeThenQ", "\x1bq", 1},
                      // Up, F1, PgDn, the Linux console's F1: neither a choice nor a redraw.
                      KeyCase{"EscapeSequences", "\x1b[A" "\x1bOP" "\x1b[6~" "\x1b[[A" "Q", 1},
                      KeyCase{"HighBytesAndANulThatIsNoKey", std::string("\xff\x80\0", 3) + "Q", 3}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

struct DigitCase {
  char digit;
  const char* filename;
  const char* description;
};

class PreviewMenuDigits : public ::testing::TestWithParam<DigitCase> {};

TEST_P(PreviewMenuDigits, DigitShowsItsKindThenTheMenuAgain) {
  const DigitCase& c = GetParam();
  fixture::BoardFixture board(testing::make_temp_dir());
  // The art names its own file, so a digit tied to the wrong entry cannot pass.
  board.write_art(c.filename, std::string("art of ") + c.filename);
  // The digit picks the art, the space answers the pause, and the q leaves the redrawn menu.
  MemoryTerminal terminal(std::string{c.digit} + " q");
  preview(terminal, board.root());
  EXPECT_EQ(terminal.output(), kPreviewMenu + viewer_header(c.description) + "art of " + c.filename +
                                   kPausePrompt + kPreviewMenu);
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, PreviewMenuDigits,
    ::testing::Values(DigitCase{'1', "WLFLOWER.WLX", "Flowers"}, DigitCase{'2', "WLLOVENT.WLX", "Love Note"},
                      DigitCase{'3', "WLSMILEE.WLX", "Smilee Face"},
                      DigitCase{'4', "WLSYMPAT.WLX", "Sympathy Note"},
                      DigitCase{'5', "WLFRIEND.WLX", "Friendship Note"},
                      DigitCase{'6', "WLTHANKY.WLX", "Thank You Note"},
                      DigitCase{'7', "WLCONGRT.WLX", "Congratulations Note"},
                      DigitCase{'8', "WLHOLDAY.WLX", "Holiday Note"},
                      DigitCase{'9', "WLBIRTHD.WLX", "Birthday Note"},
                      DigitCase{'0', "WLGETWEL.WLX", "Get Well"}),
    [](const ::testing::TestParamInfo<DigitCase>& info) { return std::string("Digit") + info.param.digit; });

TEST(PreviewMenu, PauseKeyIsNotTakenAsAChoice) {
  // The key that answers the pause must not leave the menu; the Q after it
  // does. A key sent as an escape sequence answers it whole.
  for (const std::string pause_key : {"Q", "\x1b[A", "\x1bOQ", "\x1b[[B", "\x1b[5~"}) {
    // Prints the key with its ESC escaped, so a failure message does not send control codes to the
    // screen.
    SCOPED_TRACE(::testing::PrintToString(pause_key));
    fixture::BoardFixture board(testing::make_temp_dir());
    // For "1QQ" the first Q answers the pause and the second leaves. If a pause took just the ESC
    // of "\x1b[A", the "[" and "A" left over would each redraw the menu and the output would no
    // longer match.
    MemoryTerminal terminal("1" + pause_key + "Q");
    preview(terminal, board.root());
    EXPECT_EQ(terminal.output(),
              kPreviewMenu + viewer_header("Flowers") + kNotInstalledLine + kPausePrompt + kPreviewMenu);
    // Nothing may remain: a pause key that also left the menu would strand the final Q here.
    EXPECT_FALSE(terminal.keys_left());
  }
}

}  // namespace
}  // namespace wrenlow
