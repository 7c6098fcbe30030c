// The welcome screen, the main menu and its dispatch table, in memory.

#include <gtest/gtest.h>

#include <filesystem>

#include <map>
#include <string>
#include <vector>

#include "door/visit.h"
#include "giftmail/wwivnet/wwivnet_gift_network.h"
#include "platform/memory_terminal.h"
#include "screens/preview.h"
#include "tests/support/run_door.h"
#include "tools/fixture/board_fixture.h"
#include "tests/support/screen_bytes.h"
#include "tests/support/wire.h"

namespace wrenlow {
namespace {

using testing::wire;

using testing::kBannerLine;
using testing::kCommandPrompt;
using testing::kMainMenu;
using testing::kPausePrompt;

// Records which action each key started, in order.
struct Recorder {
  std::vector<std::string> calls;
  MenuActions actions() {
    return MenuActions{
        [this](const GiftKind& kind) { calls.push_back(std::string(kind.filename)); },
        [this] { calls.push_back("preview"); },
        [this] { calls.push_back("help"); },
        [this] { calls.push_back("about"); },
    };
  }
};

std::size_t count(const std::string& haystack, const std::string& needle) {
  std::size_t n = 0;
  for (auto at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1))
    ++n;
  return n;
}

TEST(MainMenu, DrawsTheMenuAndLeavesOnQ) {
  MemoryTerminal terminal("Q");
  Recorder recorder;
  main_menu(terminal, recorder.actions());
  EXPECT_EQ(terminal.output(), kMainMenu);
  EXPECT_TRUE(recorder.calls.empty());
}

TEST(MainMenu, LowerCaseQLeavesToo) {
  MemoryTerminal terminal("qQ");
  main_menu(terminal, {});
  EXPECT_EQ(terminal.output(), kMainMenu);
  EXPECT_TRUE(terminal.keys_left());
}

TEST(MainMenu, EachKeyStartsItsActionAndTheMenuIsDrawnAfterwards) {
  MemoryTerminal terminal("1234567890AaHhPpQ");
  Recorder recorder;
  main_menu(terminal, recorder.actions());
  EXPECT_EQ(recorder.calls,
            (std::vector<std::string>{"WLFLOWER.WLX", "WLLOVENT.WLX", "WLSMILEE.WLX",
                                      "WLSYMPAT.WLX", "WLFRIEND.WLX", "WLTHANKY.WLX",
                                      "WLCONGRT.WLX", "WLHOLDAY.WLX", "WLBIRTHD.WLX",
                                      "WLGETWEL.WLX", "about", "about", "help", "help",
                                      "preview", "preview"}));
  EXPECT_EQ(terminal.output(), [] {
    std::string all;
    for (int i = 0; i < 17; ++i) all += kMainMenu;
    return all;
  }());
}

TEST(MainMenu, KeysOutsideTheTableOnlyRedraw) {
  std::string keys = "\r \nxBbzZ!";
  for (int value = 128; value < 256; ++value) keys.push_back(static_cast<char>(value));
  MemoryTerminal terminal(keys + std::string(1, '\0') + "Q");  // a NUL is no key at all
  Recorder recorder;
  main_menu(terminal, recorder.actions());
  EXPECT_TRUE(recorder.calls.empty());
  EXPECT_EQ(count(terminal.output(), "\f"), keys.size() + 1);
  EXPECT_EQ(terminal.output().size(), kMainMenu.size() * (keys.size() + 1));
}

TEST(MainMenu, AKeySentAsAnEscapeSequenceIsNoChoiceAndDrawsNothing) {
  struct Case {
    const char* name;
    std::string keys;
    std::vector<std::string> calls;
    std::size_t menus;  // how often the menu is drawn
  } cases[] = {
      // Home, Up, F1, F2, the Linux console's F1, Delete, PgDn: not one of
      // them sends a gift, opens a screen, leaves or draws the menu again.
      {"cursor and function keys", "\x1b[H" "\x1b[A" "\x1bOP" "\x1bOQ" "\x1b[[A" "\x1b[3~" "\x1b[6~" "Q", {}, 1},
      // Shift+F1 as some terminals send it: no 2, no Love Note.
      {"SS3 with parameters", "\x1bO2P" "\x1bO1;2P" "\x1bO1;5Q" "Q", {}, 1},
      {"a lone ESC, then 1", "\x1b" "1" "Q", {"WLFLOWER.WLX"}, 2},
      {"a sequence cut short by P", "\x1b[2" "\xb0" "P" "Q", {"preview"}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryTerminal terminal(c.keys);
    Recorder recorder;
    main_menu(terminal, recorder.actions());
    EXPECT_EQ(recorder.calls, c.calls);
    std::string menus;
    for (std::size_t i = 0; i < c.menus; ++i) menus += kMainMenu;
    EXPECT_EQ(terminal.output(), menus);
  }
}

TEST(MainMenu, CallerGoneEndsTheLoop) {
  MemoryTerminal terminal("x");
  EXPECT_THROW(main_menu(terminal, {}), CallerGone);
}

TEST(Welcome, ShowsBannerNoticeTheBoardsVersionAndEatsOneKey) {
  struct Case {
    bool wwiv5;
    std::string version_line;  // centred in 80 columns, colour 4
  } cases[] = {
      {false, std::string(29, ' ') + "^C4For WWIV Version 4.23^C0\n\r"},
      {true, std::string(31, ' ') + "^C4For WWIV Version 5^C0\n\r"},
  };
  const std::string notice = "Send a friend flowers, a note or a smile, anywhere on the network";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wwiv5 ? "WWIV 5" : "WWIV 4.2x");
    MemoryTerminal terminal("QZ");
    welcome(terminal, c.wwiv5 ? BoardVersion::wwiv5 : BoardVersion::wwiv4);
    EXPECT_EQ(terminal.output(),
              "\f" + kBannerLine + wire("\n\n\n") + std::string((80 - notice.size()) / 2, ' ') +
                  wire("^C7" + notice + "^C0\n\r") + wire("\n\n\n") + wire(c.version_line) +
                  wire("\n\n\n\n") + kPausePrompt);
    EXPECT_EQ(terminal.getch(), 'Z') << "the welcome key is consumed, not passed on";
  }
  EXPECT_LE(notice.size(), 80u);
}

TEST(Goodbye, IsAScreenStartAndTheReturnLine) {
  MemoryTerminal terminal;
  say_goodbye(terminal, "Wren Board");
  EXPECT_EQ(terminal.output(), wire("\f^C3Returning to Wren Board...\n\r"));
}

TEST(ProgramName, NodeNumberIsUnsigned) {
  wl_config config;
  config.net_name = "TESTNET";
  config.node_number = 65535;
  EXPECT_EQ(program_line(kProgram, config.net_name, config.node_number), "Wrenlow v1.03 on TESTNET @65535");
  config.net_name = std::string(15, 'N');
  config.node_number = 1;
  EXPECT_EQ(program_line(kProgram, config.net_name, config.node_number),
            "Wrenlow v1.03 on " + std::string(15, 'N') + " @1");
}

// ---- A start that stops for the sysop ----------------------------------------

// The caller gets one line; the sysop the reason in WRENLOW.LOG with the
// time, and on standard error only when no caller is on the line (no chain
// file: a run from a shell); the menu never comes.
TEST(Visit, ABoardWhoseNetworkIsGoneStopsWithTheReasonForTheSysop) {
  fixture::BoardFixture board(testing::make_temp_dir());
  board.write_configured_board(net_networks_rec{"WRENNET", "NET\\", 1}, {1});
  board.write_networks_dat("DATA\\", {net_networks_rec{"WRENNET", "NET\\", 2}});
  const std::string report =
      "WRENLOW.CFG names \"WRENNET\" (dir NET\\, sysnum 1), but NETWORKS.DAT has \"WRENNET\" (wwivnet, dir NET\\, "
      "sysnum 2). The board's networks have changed since the set-up: delete WRENLOW.CFG to set up again.";
  const std::string log_line = "2026-12-25 09:05:07 stopped at start-up: " + report + "\n";
  FixedClock clock({{2026, 12, 25, 9, 5, 7}, 0});
  for (bool from_shell : {false, true}) {
    SCOPED_TRACE(from_shell ? "from a shell" : "a caller on the line");
    if (from_shell) std::filesystem::remove(board.host_path("CHAIN.TXT"));
    std::filesystem::remove(board.host_path("WRENLOW.LOG"));
    MemoryTerminal terminal("\rQ");
    MemoryEventLog standard_error;
    EXPECT_EQ(run_visit(terminal, board.root(), clock, {}, &standard_error), 1);
    EXPECT_EQ(terminal.output(), wire("\nGifts cannot be sent now; the sysop has been told why.\n"));
    EXPECT_EQ(standard_error.lines(), from_shell ? std::vector<std::string>{"wrenlow: " + report}
                                                 : std::vector<std::string>{});
    EXPECT_EQ(testing::read_file(board.host_path("WRENLOW.LOG")), log_line);
  }
}

// ---- The last guard --------------------------------------------------------

class BrokenClock : public Clock {
 public:
  ClockReading now() const override { throw std::runtime_error("clock\nbroken"); }
};

// Whatever throws in the middle of a visit, the caller is told on one line
// and the door ends with status 1 instead of aborting.
TEST(Visit, AnUnexpectedExceptionEndsItWithOneLine) {
  fixture::BoardFixture board(testing::make_temp_dir());
  board.write_configured_board(net_networks_rec{"WRENNET", "NET\\", 1}, {1});
  MemoryTerminal terminal("x1SYSOP\r\rnn");  // the gift's log line reads the clock
  BrokenClock clock;
  EXPECT_EQ(run_visit(terminal, board.root(), clock), 1);
  EXPECT_TRUE(terminal.output().ends_with(wire("\n\rWrenlow stopped on an unexpected error; the sysop has been told.\n\r")))
      << terminal.output();
  // What it was is the sysop's alone; with the clock broken, the time is zeros.
  EXPECT_EQ(terminal.output().find("clock"), std::string::npos);
  EXPECT_EQ(testing::read_file(board.host_path("WRENLOW.LOG")),
            "0000-00-00 00:00:00 user #1 (SAMPLE CALLER) stopped on an unexpected error: clock\\x0Abroken\n");
}

// ---- The kinds' names --------------------------------------------------------

/// Each digit's label on a menu screen: the text after "[digit]  " and
/// `verb`, up to the next colour code or line end, without trailing blanks.
std::map<char, std::string> labels(const std::string& screen, const std::string& verb) {
  std::map<char, std::string> found;
  for (char digit = '0'; digit <= '9'; ++digit) {
    const std::string bracket = std::string("\x03" "1") + digit + "\x03" "7]  \x03" "1" + verb + " ";
    std::size_t at = screen.find(bracket);
    if (at == std::string::npos) continue;
    at += bracket.size();
    std::string label = screen.substr(at, screen.find_first_of("\x03\r\n", at) - at);
    label.erase(label.find_last_not_of(' ') + 1);
    found[digit] = label;
  }
  return found;
}

// The log and the packet listing name a gift by the catalogue's menu name:
// it must be what both menus show beside the kind's digit.
TEST(GiftNames, TheCataloguesMenuNameIsWhatBothMenusShow) {
  MemoryTerminal main_screen("q");
  main_menu(main_screen, {});
  MemoryTerminal preview_screen("q");
  preview(preview_screen, testing::make_temp_dir());
  const std::map<char, std::string> sent = labels(main_screen.output(), "Send");
  const std::map<char, std::string> previewed = labels(preview_screen.output(), "Preview");
  ASSERT_EQ(sent.size(), 10u);
  ASSERT_EQ(previewed.size(), 10u);
  for (const GiftKind& kind : gift_catalogue) {
    SCOPED_TRACE(kind.filename);
    EXPECT_EQ(sent.at(kind.digit), kind.menu_name);
    EXPECT_EQ(previewed.at(kind.digit), kind.menu_name);
  }
}

}  // namespace
}  // namespace wrenlow
