// A gift's text as WWIV 5's FTN exporter must get it: each `|` the network's
// pipe code settings put at risk, and each 0x8D, replaced by a byte that
// looks the same; and the model of the exporter the end-to-end tests use.

#include "giftmail/ftn/ftn_text.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/networkf_model.h"

namespace wrenlow {
namespace {

using namespace std::string_literals;

// Order of the flags: allow_any_pipe_codes, then wwiv_pipe_color_codes. The third, left out here,
// counts as off: the "hearts off" case below runs under this very setting.
constexpr FtnPipeCodes kBothOn{true, true};
constexpr FtnPipeCodes kColoursOff{true, false};
constexpr FtnPipeCodes kDropped{false, true};
constexpr FtnPipeCodes kBothOff{false, false};

// The third flag makes a 0x03 and its digit a pipe colour on the way out. Only the model's tests
// use it.
constexpr FtnPipeCodes kHearts{true, true, true};

// The four combinations of the first two flags. kHearts is not among them, so the tests that loop
// over this list say nothing of hearts.
const FtnPipeCodes kEverySetting[] = {kBothOn, kColoursOff, kDropped, kBothOff};

// Goes into the traces, since one text is tried under several settings and a failure must tell
// which one broke.
std::string setting_name(const FtnPipeCodes& pipes) {
  return std::string(pipes.allow_any_pipe_codes ? "any" : "no") + " pipe codes, " +
         (pipes.wwiv_pipe_color_codes ? "WWIV colours" : "no WWIV colours");
}

// ---- The rule ------------------------------------------------------------------

struct RuleCase {
  const char* name;
  std::string text;
  // The byte that will follow `text` in the message, or nullopt at the message's end. A bar that
  // ends the text can only be judged by it: "x|" stays when 'y' follows and changes when '#' does.
  std::optional<char> next;
  // Two results serve four settings because the colour flag must not matter: `|#` is replaced even
  // with colours off.
  std::string when_allowed;  // allow_any_pipe_codes true, either colour setting
  std::string when_dropped;  // allow_any_pipe_codes false, either colour setting
};

// With pipe codes allowed, only a bar directly before `#` changes; with them dropped, every bar
// does. So "||#1" keeps its first bar in the one case and loses both in the other. 0x8D changes
// under each setting, and as its replacement stays between a bar and a `#`, the bar in "|\x8D#A"
// may stand when codes are allowed.
TEST(FtnText, ReplacesWhatTheExporterWouldChangeAndNothingElse) {
  const RuleCase cases[] = {
      {"plain text", "hello, world", std::nullopt, "hello, world", "hello, world"},
      {"empty", "", std::nullopt, "", ""},
      {"a colour code taken as one", "see you |#Atonight", std::nullopt, "see you \xB3#Atonight",
       "see you \xB3#Atonight"},
      {"a digit colour", "|#3red", std::nullopt, "\xB3#3red", "\xB3#3red"},
      {"bars between letters", "a|b|c note", std::nullopt, "a|b|c note", "a\xB3" "b\xB3" "c note"},
      {"a bar before a space", "\\ | /", std::nullopt, "\\ | /", "\\ \xB3 /"},
      {"a bar before a bar and #", "||#1", std::nullopt, "|\xB3#1", "\xB3\xB3#1"},
      {"a bar at the end, # after it", "x|", '#', "x\xB3", "x\xB3"},
      {"a bar at the end, no # after it", "x|", 'y', "x|", "x\xB3"},
      {"a bar at the message's end", "x|", std::nullopt, "x|", "x\xB3"},
      {"# with no bar before it", "#1 fan", std::nullopt, "#1 fan", "#1 fan"},
      {"soft carriage return", "cos\x8D ciao", std::nullopt, "cos\xA1 ciao", "cos\xA1 ciao"},
      {"soft carriage return between bar and #", "|\x8D#A", std::nullopt, "|\xA1#A", "\xB3\xA1#A"},
      {"CP437 lines stay", "\xB3\xBA\xC4", std::nullopt, "\xB3\xBA\xC4", "\xB3\xBA\xC4"},
      {"NUL, CR, LF and ESC stay", "a\0\r\n\x1B[0m"s, std::nullopt, "a\0\r\n\x1B[0m"s, "a\0\r\n\x1B[0m"s},
  };
  for (const RuleCase& c : cases) {
    for (const FtnPipeCodes& pipes : kEverySetting) {
      SCOPED_TRACE(std::string(c.name) + ", " + setting_name(pipes));
      const std::string& want = pipes.allow_any_pipe_codes ? c.when_allowed : c.when_dropped;
      EXPECT_EQ(ftn_text(c.text, pipes, c.next), want);
    }
  }
}

// ---- The model of the exporter ---------------------------------------------------

// The model must see what the exporter does to the raw bytes, or a gift
// that passes it proves nothing.
TEST(NetworkfModel, DoesWhatTheExporterDoesToRawBytes) {
  // How the expected bytes come about: `|#` and a digit become 0x03 and that digit, while `|#`
  // before anything else stops the export. With codes dropped, a bar takes the next two bytes
  // along, so "a|b|c note" loses "|b|" and leaves "ac note". 0x8D goes first, which is why
  // "|\x8D#A" turns into a colour code and stops at once.
  struct Case {
    const char* name;
    FtnPipeCodes pipes;
    std::string text;
    bool stopped;
    std::string exported;  // up to where it stopped
  } cases[] = {
      {"a colour code that is none stops it", kBothOn, "see you |#Atonight", true, "see you "},
      {"a colour code at the end stops it", kBothOn, "x|#", true, "x"},
      {"a digit colour", kBothOn, "|#3red", false, "\x03" "3red"},
      {"other bars pass", kBothOn, "a|b|c note", false, "a|b|c note"},
      {"colour codes off: passed on", kColoursOff, "|#A", false, "|#A"},
      {"dropped with two bytes", kDropped, "a|b|c note", false, "ac note"},
      {"dropped at the end", kBothOff, "ab|c", false, "ab"},
      {"dropped, colour code and all", kDropped, "see you |#Atonight", false, "see you tonight"},
      {"soft carriage return removed", kBothOn, "cos\x8D ciao", false, "cos ciao"},
      {"removed before the pipes are read", kBothOn, "|\x8D#A", true, ""},
      {"replacements pass", kDropped, "\xB3#A \xA1", false, "\xB3#A \xA1"},
      {"hearts off: a heart and its byte dropped", kBothOn, "a\x03" "1b\x03xc\x03", false, "abc"},
      {"hearts on: a heart a pipe colour", kHearts, "a\x03" "1b", false, "a|01b"},
      {"hearts on: a heart before no digit stops it", kHearts, "love \x03x", true, "love "},
      {"hearts on: a heart at the end stops it", kHearts, "love \x03", true, "love "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reported through a reference, so it starts false anew for each case.
    bool stopped = false;
    EXPECT_EQ(testing::networkf_bytes(c.text, c.pipes, stopped), c.exported);
    EXPECT_EQ(stopped, c.stopped);
  }
}

TEST(NetworkfModel, KeepsACrForEachLineAndDropsWhatItsLineRulesSay) {
  struct Case {
    const char* name;
    // Literals are split after an escape such as "\x04" because a hex escape would swallow the
    // digits or letters a to f that follow it.
    std::string message, lines;
  } cases[] = {
      {"every LF removed", "a\r\nb\nc\r\n", "a\rbc\r"},
      {"a line starting 0x04 dropped", "a\r\x04" "0R routing\rb\r\x04\r", "a\rb\r"},
      {"0x04 and a digit 1 to 9 only lose those two", "\x04" "1a\r\x04" "9b", "a\rb"},
      {"0x04 inside a line stays", "a\x04" "b\r", "a\x04" "b\r"},
      {"0x02 at a line start stripped", "\x02" "a\x02\r", "a\x02\r"},
      {"0x01 at a line end stripped", "\x01" "a\x01\r\x01", "\x01" "a\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(testing::networkf_lines(c.message), c.lines);
  }
  // A heart at a line end takes the line's CR with it.
  bool stopped = false;
  // Lines first, then bytes: the line pass leaves "a\x03\rb\r", and with hearts off the 0x03 then
  // drops the byte after it, here the CR.
  EXPECT_EQ(testing::networkf_bytes(testing::networkf_lines("a\x03\r\nb\r\n"), kBothOn, stopped), "ab\r");
  EXPECT_FALSE(stopped);
}

TEST(NetworkfModel, SkipsLineEndsAfterTheDateLineAndEndsTheMessageAtANul) {
  // Recipient and subject each end at a NUL, sender and date at a CR LF. The `s` suffix is needed:
  // without it the string would end at the first NUL.
  const std::string packet = "Joe (1:2/3)\0A gift\0RED DRAGON\r\n03/15/01 13:45:07\r\n\r\n\r\nart\r\n\r\nmore\0rest"s;
  testing::FtnExport exported = testing::networkf_export(packet, kBothOn);
  EXPECT_FALSE(exported.stopped);
  EXPECT_EQ(exported.to, "Joe (1:2/3)");
  EXPECT_EQ(exported.subject, "A gift");
  EXPECT_EQ(exported.from, "RED DRAGON");
  EXPECT_EQ(exported.date, "03/15/01 13:45:07");
  // The two empty lines before "art" are gone, but the one after it remains as a second CR.
  EXPECT_EQ(exported.text, "art\r\rmore");
  // A bad colour code in the recipient's name stops the export just as one in the text does.
  EXPECT_TRUE(testing::networkf_export("Joe|#x\0A\0B\r\nD\r\nart"s, kBothOn).stopped);
}

// What the rule sends, the model exports whole under every setting, and it
// looks as it was written: each stand-in byte is the glyph it replaces.
TEST(FtnText, WhatItSendsTheExporterPassesWhole) {
  const std::string texts[] = {"see you |#Atonight", "a|b|c note", "cos\x8D ciao", "||#|#1|", "\\ | /|"};
  for (const std::string& text : texts) {
    for (const FtnPipeCodes& pipes : kEverySetting) {
      SCOPED_TRACE(text + ", " + setting_name(pipes));
      const std::string sent = ftn_text(text, pipes);
      bool stopped = false;
      // Equal to its input means nothing was dropped, turned into a colour or cut short. That
      // alone would also hold for a text that had lost bytes earlier, hence the comparison with
      // `text` below.
      EXPECT_EQ(testing::networkf_bytes(sent, pipes, stopped), sent);
      EXPECT_FALSE(stopped);
      // Must hold before the loop, which reads both strings at the same index.
      ASSERT_EQ(sent.size(), text.size());
      for (std::size_t i = 0; i < text.size(); ++i) {
        if (sent[i] == text[i]) continue;
        // Only these two swaps are allowed, each one byte for one byte.
        EXPECT_TRUE((text[i] == '|' && sent[i] == '\xB3') || (text[i] == '\x8D' && sent[i] == '\xA1'))
            << "byte " << i;
      }
    }
  }
}

}  // namespace
}  // namespace wrenlow
