// center, nl, pause and wl_gets: the bytes every screen is built from.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "caller/caller.h"
#include "platform/memory_terminal.h"
#include "tests/support/wire.h"

namespace wrenlow {
namespace {

using testing::wire;

// Feeds scripted keys to a MemoryTerminal and compares the exact bytes the screen and keyboard
// routines write to it. Tables of cases drive the larger tests, through gtest parameters for
// centring and line input and through local loops for single keys. The tests of reading routines
// also look at what is left in the input, since a routine that reads one byte too many would eat
// the caller's answer to the next prompt. The escape sequences in kSequenceKeys serve both
// single-key tests, which expect different things of them.
struct CenterCase {
  const char* name;
  std::string text;
  int color;
  std::size_t spaces;
};

class Center : public ::testing::TestWithParam<CenterCase> {};

// The padding is (80 - bytes) / 2, rounded down and never below zero: 9 bytes give 35 spaces, 78
// give 1, and 79 or more give none. Text longer than the screen is written whole, not cut. The
// colour code comes after the padding, and colour 0 is restored before the line ends.
TEST_P(Center, PadsByByteLengthAndEndsTheLine) {
  const CenterCase& c = GetParam();
  MemoryTerminal terminal;
  center(terminal, c.text, c.color);
  EXPECT_EQ(terminal.output(), std::string(c.spaces, ' ') + "\x03" + std::to_string(c.color) +
                                   c.text + "\x03" "0\r\n\r");
}

// Colour codes count towards the length although they take no column. The key prompt shows 20
// characters but holds 26 bytes with its three two-byte codes, so it gets 27 spaces where its
// visible width would give 30. The last argument names each test by its case, so names must be
// unique and hold only letters, digits and underscores, as gtest demands.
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
  // Zero and negative counts write nothing. The take_output above has already emptied the buffer,
  // so the empty string here speaks for these two calls alone.
  nl(terminal, 0);
  nl(terminal, -2);
  EXPECT_EQ(terminal.take_output(), "");
}

// A single nl closes the open prompt line and adds no blank line after it.
TEST(Nl, AfterAnOpenPromptStartsTheNextLine) {
  MemoryTerminal terminal;
  terminal.write("Configure (Y/N)?");
  nl(terminal, 1);
  EXPECT_EQ(terminal.output(), "Configure (Y/N)?\r\n");
}

// Keys as real terminals send them: the ones with no byte of their own come
// as escape sequences, each one keystroke.
const std::vector<std::pair<const char*, std::string>> kSequenceKeys = {
    {"Up", "\x1b[A"},         {"Home", "\x1b[H"},          {"Home as VT220", "\x1b[1~"},
    {"Insert", "\x1b[2~"},    {"Delete", "\x1b[3~"},       {"PgUp", "\x1b[5~"},
    {"PgDn", "\x1b[6~"},      {"F1", "\x1bOP"},            {"F2", "\x1bOQ"},
    {"F5", "\x1b[15~"},       {"F12", "\x1b[24~"},         {"Ctrl-Right", "\x1b[1;5C"},
    {"Linux F1", "\x1b[[A"},  {"Linux F5", "\x1b[[E"},     {"Alt-Up as ESC ESC", "\x1b\x1b[A"},
    // SS3 with parameters, as CSI takes them: Shift+F1 in some terminals,
    // Ctrl+F4, Shift+Up in application mode.
    {"Shift-F1 as ESC O 2 P", "\x1bO2P"}, {"Shift-F1 as ESC O 1 ; 2 P", "\x1bO1;2P"},
    {"Ctrl-F4 as ESC O 5 S", "\x1bO5S"}, {"Shift-Up as ESC O 1 ; 2 A", "\x1bO1;2A"},
};

TEST(Pause, PromptsThenConsumesExactlyOneKey) {
  struct Case {
    const char* name;
    std::string key;
  };
  std::vector<Case> cases = {
      // Each form of Enter is one key; a NUL is none, so the key after it ends the pause.
      {"CR", "\r"}, {"CR LF", "\r\n"}, {"CR NUL", std::string("\r\0", 2)}, {"LF", "\n"},
      {"q", "q"}, {"NUL then q", std::string("\0q", 2)},
      // A lone ESC cannot be told from a sequence's start until the next byte:
      // that byte is the key, whatever it is.
      {"lone ESC, then q", "\x1bq"}, {"lone ESC, then Enter", "\x1b\r"},
      {"sequence cut short by Enter", "\x1b[1\r"}, {"sequence cut short by a CP437 byte", "\x1b[\xb0"},
  };
  // Here a whole sequence is itself the key that ends the pause, so nothing is added after it.
  for (const auto& [name, bytes] : kSequenceKeys) cases.push_back({name, bytes});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The N stands for the caller's next answer. If pause took only the first byte of CR LF or of
    // an arrow key, the getch below would see the remainder instead of N.
    MemoryTerminal terminal(c.key + "N");
    pause(terminal);
    // The prompt is the 26-byte text of the ColourCodesCount case, hence the 27 spaces, centred in
    // colour 1 on a line of its own.
    EXPECT_EQ(terminal.output(),
              "\r\n\r" + std::string(27, ' ') + wire("^C1^C7[^C1Please Press A Key^C7]^C0\n\r"));
    EXPECT_EQ(terminal.getch(), 'N') << "pause must read one key only";
  }
}

// Unlike pause, get_key does not count an escape sequence as a key: it passes over it and returns
// the first real key after it. A byte that cannot continue a sequence is not lost with it but is
// returned, so Enter still works after a stray ESC.
TEST(GetKey, SkipsWholeEscapeSequencesAndWritesNothing) {
  struct Case {
    const char* name;
    std::string keys;
    unsigned char key;  // what get_key returns; an 'N' follows in every case
  };
  std::vector<Case> cases = {
      {"a plain key", "y", 'y'},
      {"Enter", "\r", '\r'},
      {"a CP437 byte", "\xb0", 0xB0},
      {"a lone ESC is skipped, the key after it counts", "\x1by", 'y'},
      {"Enter after a lone ESC", "\x1b\r", '\r'},
      {"Enter cuts a sequence short and counts", "\x1b[1;\r", '\r'},
      {"a byte that cannot go on with a sequence counts", "\x1bO\xb0", 0xB0},
      {"ESC O, then Enter", "\x1bO\r", '\r'},
      {"SS3 parameters cut short by Enter", "\x1bO1;\r", '\r'},
      {"SS3 parameters cut short by a CP437 byte", "\x1bO2\xb0", 0xB0},
      {"ESC [ [, then Enter", "\x1b[[\r", '\r'},
  };
  std::string all_in_a_row;
  for (const auto& [name, bytes] : kSequenceKeys) {
    // The added y is the key expected back; a sequence ended too early would return one of its own
    // bytes instead.
    cases.push_back({name, bytes + "y", 'y'});
    all_in_a_row += bytes;
  }
  // Run together, the sequences show that each one ends exactly where the next begins, with no
  // state carried over.
  cases.push_back({"every one of them in a row", all_in_a_row + "y", 'y'});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryTerminal terminal(c.keys + "N");
    EXPECT_EQ(get_key(terminal), c.key);
    EXPECT_EQ(terminal.output(), "");
    EXPECT_EQ(terminal.getch(), 'N') << "get_key must read no further than its key";
  }
}

// The echo is compared apart from the text because erased characters stay in it: typing ab,
// backspace, c returns "ac" but echoes "ab\b \bc".
struct GetsCase {
  const char* name;
  std::string keys;
  std::size_t maxlen;
  std::string text;
  std::string echo;
  int next_key = -1;  // what the following getch sees, -1 for end of input
};

class WlGets : public ::testing::TestWithParam<GetsCase> {};

TEST_P(WlGets, EditsFiltersAndLimits) {
  const GetsCase& c = GetParam();
  MemoryTerminal terminal(c.keys);
  EXPECT_EQ(wl_gets(terminal, c.maxlen), c.text);
  EXPECT_EQ(terminal.take_output(), c.echo);
  // Without a next_key the case demands that all its keys were consumed, the Enter included.
  if (c.next_key < 0) {
    EXPECT_FALSE(terminal.keys_left());
  } else {
    EXPECT_EQ(terminal.getch(), c.next_key);
  }
}

// Yields the 27 control bytes from 0x01 to 0x1F that neither edit, end the line nor start a
// sequence. NUL is left out, as the loop starts at 1, and has a case of its own.
std::string controls_but_editing_keys() {
  std::string bytes;
  for (char c = 1; c < 0x20; ++c)
    if (c != '\b' && c != '\n' && c != '\r' && c != '\x1b') bytes.push_back(c);
  return bytes;
}

// Keys past the limit are neither stored nor echoed, but are still consumed up to Enter, so they
// cannot spill into the next prompt. With a limit of 5, "123456" drops the 6, backspace then
// erases the 5, 7 takes its place and 8 is dropped, leaving "12347". Backspace on an empty line
// writes nothing, so it cannot eat into the prompt before it.
INSTANTIATE_TEST_SUITE_P(
    Editing, WlGets,
    ::testing::Values(
        GetsCase{"SixDigitsIntoFive", "123456\r", 5, "12345", "12345"},
        GetsCase{"EnterAlone", "\r", 5, "", ""},
        GetsCase{"BackspaceFirstWritesNothing", "\b1\r", 5, "1", "1"},
        GetsCase{"BackspaceAtLimitMakesRoomForOne", "123456\b78\r", 5, "12347", "12345\b \b7"},
        GetsCase{"TypingABBackspaceC", "ab\bc\r", 60, "ac", "ab\b \bc"},
        GetsCase{"DeleteErasesToo", "ab\x7f\x7f\x7f" "c\r", 40, "c", "ab\b \b\b \bc"},
        GetsCase{"CutAtTheLimitRestOfTheLineDropped", std::string(45, 'a') + "\rn", 40,
                 std::string(40, 'a'), std::string(40, 'a'), 'n'},
        GetsCase{"SixtyCharacterNote", std::string(61, 'n') + "\r", 60, std::string(60, 'n'),
                 std::string(60, 'n')}),
    [](const auto& info) { return info.param.name; });

// CR LF and CR NUL are one Enter, so the next read sees z and not a second, empty line. In the
// empty-line case the CR left over after CR LF is a new Enter. An LF pairs only with a CR directly
// before it.
INSTANTIATE_TEST_SUITE_P(
    EnterForms, WlGets,
    ::testing::Values(GetsCase{"Cr", "ab\rz", 5, "ab", "ab", 'z'},
                      GetsCase{"CrLf", "ab\r\nz", 5, "ab", "ab", 'z'},
                      GetsCase{"CrNul", std::string("ab\r\0z", 5), 5, "ab", "ab", 'z'},
                      GetsCase{"Lf", "ab\nz", 5, "ab", "ab", 'z'},
                      GetsCase{"CrLfOnAnEmptyLine", "\r\n\r", 5, "", "", '\r'},
                      GetsCase{"LfAfterALaterKeyIsAnEnterOfItsOwn", "A\rz\n", 5, "A", "A", 'z'}),
    [](const auto& info) { return info.param.name; });

// Sequences are dropped whole, or an arrow key would leave "[D" in the text. ESC ] is not treated
// as a sequence: the ESC and the 0x07 go as control bytes and the printable "]0;t" stays.
// Sequences also use up none of the limit and do not move the editing position, so a backspace
// after a right arrow still erases the last character typed.
INSTANTIATE_TEST_SUITE_P(
    PrintableOnly, WlGets,
    ::testing::Values(
        GetsCase{"CodePage437BytesKept", "\x80\xb0\xff\r", 5, "\x80\xb0\xff", "\x80\xb0\xff"},
        GetsCase{"EveryOtherControlByteDropped", "a" + controls_but_editing_keys() + "b\r", 40, "ab", "ab"},
        GetsCase{"ColourCodeLosesItsControlByte", "\x03" "1hi\r", 40, "1hi", "1hi"},
        GetsCase{"NulIsNoKey", std::string("a\0b\r", 4), 5, "ab", "ab"},
        GetsCase{"ArrowKeySwallowedWhole", "SYS\x1b[DOP\r", 40, "SYSOP", "SYSOP"},
        GetsCase{"ApplicationModeArrow", "a\x1bOAb\r", 40, "ab", "ab"},
        GetsCase{"ParametersAndIntermediates", "a\x1b[1;5C\x1b[2 qb\r", 40, "ab", "ab"},
        GetsCase{"ClearScreenInANote", "hi\x1b[2J\x1b[0;31mthere\r", 60, "hithere", "hithere"},
        GetsCase{"LoneEscapeDroppedNextKeyCounts", "\x1bx\x1b\xb0\r", 5, "x\xb0", "x\xb0"},
        GetsCase{"EscapeThenEscapeStartsAnew", "\x1b\x1b[Aq\r", 5, "q", "q"},
        GetsCase{"WindowTitleKeepsOnlyItsText", "\x1b]0;t\x07!\r", 40, "]0;t!", "]0;t!"},
        GetsCase{"EnterEndsASequenceCutShort", "ab\x1b[1\rz", 5, "ab", "ab", 'z'},
        GetsCase{"EnterAfterALoneEscape", "ab\x1b\rz", 5, "ab", "ab", 'z'},
        GetsCase{"EnterAfterEscO", "ab\x1bO\nz", 5, "ab", "ab", 'z'},
        GetsCase{"Ss3ParametersAreNoText", "a\x1bO2Pb\x1bO1;2Qc\r", 40, "abc", "abc"},
        GetsCase{"EnterEndsSs3ParametersCutShort", "a\x1bO1;\rz", 5, "a", "a", 'z'},
        GetsCase{"ByteThatCannotEndASequenceCounts", "\x1b[\xb0x\r", 5, "\xb0x", "\xb0x"},
        GetsCase{"SequenceAtTheLimitTakesNoRoom", "1234\x1b[D5\r", 5, "12345", "12345"},
        GetsCase{"BackspaceAfterASequence", "ab\x1b[C\b\r", 5, "a", "ab\b \b"},
        // The Linux console (and PuTTY in its Linux mode) sends F1 to F5 as ESC [ [ A to E.
        GetsCase{"LinuxConsoleFunctionKeys", "a\x1b[[Ab\x1b[[Ec\r", 40, "abc", "abc"},
        GetsCase{"EnterEndsAFunctionKeyCutShort", "a\x1b[[\rz", 5, "a", "a", 'z'}),
    [](const auto& info) { return info.param.name; });

// Input that ends before Enter throws CallerGone; the "12" typed so far is not returned as an
// answer.
TEST(WlGets, HangUpMidLineEndsTheVisit) {
  MemoryTerminal terminal("12");
  EXPECT_THROW(wl_gets(terminal, 5), CallerGone);
}

TEST(YesNo, OnlyYMeansYes) {
  EXPECT_TRUE(is_yes('Y'));
  EXPECT_TRUE(is_yes('y'));
  // Enter counts as no. 0xD9 is Y with its high bit set, so the key must be compared as a full
  // eight-bit byte.
  for (unsigned char key : {'N', 'n', '\r', ' ', 'x', '\x1b', '\xd9'}) EXPECT_FALSE(is_yes(key));
}

TEST(ScreenStart, IsAFormFeedOnly) {
  MemoryTerminal terminal;
  screen_start(terminal);
  EXPECT_EQ(terminal.output(), "\f");
}

}  // namespace
}  // namespace wrenlow
