// wrenlow.exe on a WWIV 5 board, run under Wine as WWIV 5 runs a STDIO chain
// on Windows: in the board's main directory, the caller on pipes, chain.txt's
// path on the command line. What the caller sees and what the door writes
// must match the Linux door's for the same answers, apart from the date.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/byte_fields.h"
#include "tests/support/door_process.h"
#include "tests/support/packet_walk.h"
#include "tests/support/pty_door.h"
#include "tests/support/run_door.h"
#include "tests/support/wire.h"
#include "tools/fixture/board_fixture.h"

namespace wrenlow {
namespace {

namespace fs = std::filesystem;
using testing::DoorOptions;
using testing::DoorProcess;
using testing::read_file;
using testing::wire;

// Wine quiet, without a display, in the tests' own prefix (wine_prefix.sh).
class WineEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    ::setenv("WINEPREFIX", WRENLOW_WINEPREFIX, 1);
    ::setenv("WINEDEBUG", "-all", 1);
    ::setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 1);
    // Wine reads the Unix command line and file names in the locale's
    // character set: UTF-8, as a board's machine has it.
    ::setenv("LC_ALL", "C.UTF-8", 1);
    ::unsetenv("DISPLAY");
  }
};
::testing::Environment* const kWine = ::testing::AddGlobalTestEnvironment(new WineEnvironment);

constexpr std::string_view kArt = "\x1b[1;35m\xDB\xDB flowers \xDB\xDB\r\n";
// On a WWIV 5 board the door colours in ANSI: the texts are looked for alone.
constexpr std::string_view kSent = "Giftmail Sent";
constexpr std::string_view kNotSent = "Sorry, your gift could not be sent.";
// Flowers to SYSOP @12 with a note, not anonymous, then out.
const std::string kGiftKeys = "x1SYSOP\r12\ryCaf\x82 for you\rnxq";

enum class Door { linux_door, windows_door };

/// A fresh WWIV 5 board with the door installed as `cmake --install` lays
/// it out (the program in the main directory, the art in WRENLOW/), set up
/// for WrenNet @42 when `configured`.
std::unique_ptr<fixture::BoardFixture> make_board(bool configured, const std::string& root = testing::make_temp_dir()) {
  auto board = std::make_unique<fixture::BoardFixture>(root, fixture::NameCase::Lower);
  board->write_wwiv5_board(fixture::standard_wwiv5_networks(), {1, 12, 42});
  board->write_file_as_named("WRENLOW/WLFLOWER.WLX", kArt);
  if (configured)
    board->write_wrenlow_cfg(wl_config{"Wrenfield Sample Board", "555-010-0100", "Sample Sysop", "net/wrennet/",
                                       "WrenNet", 42});
  fs::copy_file(WRENLOW_WINDOWS_BINARY, board->root() + "/wrenlow.exe");
  return board;
}

/// `options` with its program and arguments run through the shell first:
/// Wine's own processes (wineserver, services.exe) outlive the door and keep
/// whatever standard error it had, so the door's goes nowhere, not into the
/// test's; and, where `as_full_disk`, SIGXFSZ is ignored, as Windows has none.
void through_shell(DoorOptions& options, bool as_full_disk = false, const std::string& stderr_file = "/dev/null") {
  std::string script = "exec 2>'" + stderr_file + "'; ";
  if (as_full_disk) script += "trap '' XFSZ; ";
  std::vector<std::string> args = {"-c", script + "exec \"$0\" \"$@\"", options.program};
  args.insert(args.end(), options.args.begin(), options.args.end());
  options.program = "/bin/sh";
  options.args = args;
}

/// `path` as Wine's Windows programs name it: on drive Z:, with backslashes.
std::string windows_path(const std::string& path) {
  std::string dos = "Z:" + path;
  std::replace(dos.begin(), dos.end(), '/', '\\');
  return dos;
}

/// How each door is started for a visit: WWIV 5 on Windows hands %C as a
/// full DOS path, here in capitals and with backslashes on a board whose
/// files are in lower case; on Linux as the path it is.
DoorOptions chain_door(Door door, const fixture::BoardFixture& board) {
  DoorOptions options;
  if (door == Door::linux_door) {
    options.args = {board.root() + "/e/1/temp/chain.txt"};
    return options;
  }
  options.program = WRENLOW_WINE;
  options.args = {"wrenlow.exe", windows_path(board.root() + "/E/1/TEMP/CHAIN.TXT")};
  through_shell(options);
  return options;
}

/// The set-up, started with no argument from the board's directory.
DoorOptions setup_door(Door door) {
  DoorOptions options;
  if (door == Door::windows_door) {
    options.program = WRENLOW_WINE;
    options.args = {"wrenlow.exe"};
    through_shell(options);
  }
  return options;
}

/// Every path below `root`, sorted.
std::vector<std::string> tree(const std::string& root) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    names.push_back(fs::relative(entry.path(), root).generic_string());
  std::sort(names.begin(), names.end());
  return names;
}

/// "MM/DD/YY HH:MM:SS" for `moment` in this machine's time zone, which Wine shares.
std::string local_timestamp(std::time_t moment) {
  std::tm parts{};
  ::localtime_r(&moment, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%m/%d/%y %H:%M:%S", &parts);
  return text;
}

/// The log without the "YYYY-MM-DD HH:MM:SS " in front of each line.
std::string log_without_dates(const std::string& log) {
  std::string out;
  std::size_t at = 0;
  while (at < log.size()) {
    std::size_t end = log.find('\n', at);
    end = end == std::string::npos ? log.size() : end + 1;
    out += log.substr(at + std::min<std::size_t>(20, end - at), end - at - std::min<std::size_t>(20, end - at));
    at = end;
  }
  return out;
}

// ---- The first-run set-up -----------------------------------------------------

TEST(WindowsDoor, SetsUpFromNetworksJsonAsTheLinuxDoorDoes) {
  // WRENLOW.CFG: each text at its offset with zeros after it, the node
  // number little-endian, the reserved bytes zero.
  std::string cfg(338, '\0');
  cfg.replace(0, 22, "Wrenfield Sample Board");
  cfg.replace(51, 12, "555-010-0100");
  cfg.replace(64, 12, "Sample Sysop");
  cfg.replace(115, 12, "net/wrennet/");
  cfg.replace(316, 7, "WrenNet");
  cfg[332] = 42;
  const std::string expected = wire(
      "\nWRENLOW.CFG not found.  Creating new configuration file.\n"
      "\nNetwork  : WrenNet  @42\nConfigure for this network [Y/N]? "
      "\nNetwork  : FidoNet  1:99/42@fidonet\nAlso send gifts on this network [Y/N]? "
      "\nConfiguration Complete.\n");

  for (Door door : {Door::linux_door, Door::windows_door}) {
    SCOPED_TRACE(door == Door::linux_door ? "Linux door" : "Windows door");
    auto board = make_board(false);
    auto run = testing::run_door(board->root(), "yn", setup_door(door));
    EXPECT_EQ(run.output, expected);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(read_file(board->root() + "/WRENLOW.CFG"), cfg);
    EXPECT_FALSE(testing::file_exists(board->root() + "/WRENLOW.INI"));
  }
}

// ---- The command line ----------------------------------------------------------

// A sysop on Windows copies the chain's command line from the help: it must
// name the program as Windows runs it.
TEST(WindowsDoor, HelpShowsTheCommandLineOfItsOwnSystem) {
  struct Case {
    Door door;
    std::string name;
  } cases[] = {{Door::linux_door, "wrenlow"}, {Door::windows_door, "wrenlow.exe"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto board = make_board(true);
    DoorOptions options;
    options.args = {"--help"};
    if (c.door == Door::windows_door) {
      options.program = WRENLOW_WINE;
      options.args = {"wrenlow.exe", "--help"};
      through_shell(options);
    }
    auto run = testing::run_door(board->root(), "", options);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_TRUE(run.output.starts_with("usage: " + c.name + " [CHAIN_FILE]\n       " + c.name +
                                       " --help | --version\n"))
        << run.output;
    EXPECT_NE(run.output.find("chain's command line is \"" + c.name + " %C\""), std::string::npos) << run.output;
  }
}

// ---- Paths as boards have them -------------------------------------------------

// A board in a directory whose name holds letters outside the ANSI code page
// and a space. WWIV fills in %C unquoted, so the chain file's path comes in
// two pieces; every letter must reach the file system as it was. The
// network's directory in networks.json is an extended path, kept as written.
TEST(WindowsDoor, ABoardPathWithOtherLettersAndASpaceKeepsEveryLetter) {
  for (const char* prefix : {"", "\\\\?\\", "\\\\.\\"}) {
    SCOPED_TRACE(prefix);
    const std::string root = testing::make_temp_dir() + "/\xC5\xBB\xC3\xB3\xC5\x82w BBS";  // "Żółw BBS"
    fs::create_directory(root);
    auto board = make_board(true, root);
    const std::string net_dir = std::string(prefix) + (*prefix ? windows_path(root + "/net/wrennet/") : "net/wrennet/");
    std::vector<fixture::Wwiv5Network> networks = fixture::standard_wwiv5_networks();
    networks.front().dir = net_dir;
    board->write_networks_json("data", networks);
    board->write_wrenlow_cfg(wl_config{"Wrenfield Sample Board", "555-010-0100", "Sample Sysop", net_dir, "WrenNet", 42});
    const std::string chain = windows_path(root + "/E/1/TEMP/CHAIN.TXT");
    const std::size_t space = chain.find(' ');
    DoorOptions options;
    options.program = WRENLOW_WINE;
    options.args = {"wrenlow.exe", chain.substr(0, space), chain.substr(space + 1)};
    through_shell(options);
    auto run = testing::run_door(root, kGiftKeys, options);
    EXPECT_NE(run.output.find(kSent), std::string::npos) << run.output;
    EXPECT_EQ(run.exit_status, 0);
    // An extended path is not looked up in the disk's letter case, and the
    // disk finds a name in any: the gift is named in either.
    std::vector<std::string> files = tree(root + "/net/wrennet");
    std::erase(files, "bbsdata.net");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files[0] == "pwrenlow.net" || (*prefix && files[0] == "PWRENLOW.NET")) << files[0];
    auto packets = testing::walk_packets(read_file(root + "/net/wrennet/" + files[0]));
    ASSERT_TRUE(packets.has_value());
    ASSERT_EQ(packets->size(), 1u);
    EXPECT_EQ(packets->front().header.fromuser, 1);
    EXPECT_NE(read_file(root + "/WRENLOW.LOG").find(" sent Flowers to \"SYSOP\" @12, "), std::string::npos);
  }
}

// ---- A visit with a gift ------------------------------------------------------

struct Visit {
  std::string output;
  int exit_status = -1;
  std::string outbound;
  std::string log;
  std::vector<std::string> files;
  std::time_t before = 0;
  std::time_t after = 0;
};

Visit visit(Door door, const std::string& keys) {
  auto board = make_board(true);
  Visit result;
  result.before = std::time(nullptr);
  auto run = testing::run_door(board->root(), keys, chain_door(door, *board));
  result.after = std::time(nullptr);
  result.output = run.output;
  result.exit_status = run.exit_status;
  // The board names its files in lower case: so is the gift's.
  result.outbound = read_file(board->root() + "/net/wrennet/pwrenlow.net");
  result.log = read_file(board->root() + "/WRENLOW.LOG");
  result.files = tree(board->root());
  return result;
}

TEST(WindowsDoor, SendsAGiftByteForByteAsTheLinuxDoorApartFromTheDate) {
  const Visit on_linux = visit(Door::linux_door, kGiftKeys);
  const Visit on_windows = visit(Door::windows_door, kGiftKeys);

  ASSERT_NE(on_linux.output.find(kSent), std::string::npos) << on_linux.output;
  EXPECT_EQ(on_windows.output, on_linux.output);
  EXPECT_EQ(on_windows.exit_status, 0);
  EXPECT_EQ(on_windows.files, on_linux.files);

  auto linux_packets = testing::walk_packets(on_linux.outbound);
  auto windows_packets = testing::walk_packets(on_windows.outbound);
  ASSERT_TRUE(linux_packets && windows_packets) << "the outbound file ends mid-packet";
  ASSERT_EQ(linux_packets->size(), 1u);
  ASSERT_EQ(windows_packets->size(), 1u);
  const testing::WalkedPacket& from_linux = linux_packets->front();
  const testing::WalkedPacket& from_windows = windows_packets->front();

  // The header, `daten` aside, and the date within the visit.
  const std::uint32_t daten = from_windows.header.daten;
  EXPECT_GE(daten, static_cast<std::uint32_t>(on_windows.before));
  EXPECT_LE(daten, static_cast<std::uint32_t>(on_windows.after));
  net_header_rec windows_header = from_windows.header;
  windows_header.daten = from_linux.header.daten;
  EXPECT_EQ(encode_net_header(windows_header), encode_net_header(from_linux.header));

  // The text, the date line aside, which is local time at `daten`.
  auto linux_text = testing::split_gift_text(from_linux, kArt.size());
  auto windows_text = testing::split_gift_text(from_windows, kArt.size());
  ASSERT_TRUE(linux_text && windows_text);
  EXPECT_EQ(windows_text->timestamp, local_timestamp(static_cast<std::time_t>(daten)));
  const std::size_t stamp_at = from_windows.text.find(windows_text->timestamp);
  ASSERT_EQ(stamp_at, from_linux.text.find(linux_text->timestamp));
  std::string windows_rest = from_windows.text;
  windows_rest.replace(stamp_at, windows_text->timestamp.size(), linux_text->timestamp);
  EXPECT_EQ(windows_rest, from_linux.text);
  EXPECT_EQ(windows_text->art, kArt);

  // The sysop's log: the same line after its date and time.
  EXPECT_EQ(log_without_dates(on_windows.log), log_without_dates(on_linux.log));
  EXPECT_EQ(log_without_dates(on_windows.log),
            "user #1 (SAMPLE CALLER) sent Flowers to \"SYSOP\" @12, " + std::to_string(24 + from_windows.text.size()) +
                " bytes in net/wrennet/pwrenlow.net\n");
}

// A Windows sysop's networks.json may write the directory the set-up
// recorded with a drive, the other separator, another letter case or no
// trailing separator: still the same directory, so the door serves it. One
// that is another directory stops it.
TEST(WindowsDoor, ADirectoryWrittenAnotherWayIsStillTheNetworksDirectory) {
  struct Case {
    const char* name;
    std::string recorded, listed;  // below the board, or with the board's path in front
    bool served;
  } cases[] = {
      {"relative, then absolute", "net/wrennet/", "Z:*\\net\\wrennet\\", true},
      {"drive and separators as each writes them", "Z:*\\net\\wrennet\\", "z:*/net/wrennet", true},
      {"other letter case", "NET\\WRENNET\\", "net/wrennet", true},
      {"another directory", "net/wrennet/", "Z:*\\net\\fidonet\\", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto board = make_board(false);
    // "*" stands for the board's own path as Windows names it, after "Z:".
    auto on_board = [&](std::string dir) {
      if (std::size_t star = dir.find('*'); star != std::string::npos) {
        std::string path = board->root();
        if (dir.find('\\') != std::string::npos) std::replace(path.begin(), path.end(), '/', '\\');
        dir.replace(star, 1, path);
      }
      return dir;
    };
    std::vector<fixture::Wwiv5Network> networks = fixture::standard_wwiv5_networks();
    networks[0].dir = on_board(c.listed);
    board->write_networks_json("data", networks);
    board->write_wrenlow_cfg(wl_config{"Wrenfield Sample Board", "555-010-0100", "Sample Sysop", on_board(c.recorded),
                                       "WrenNet", 42});
    auto run = testing::run_door(board->root(), kGiftKeys, chain_door(Door::windows_door, *board));
    if (!c.served) {
      EXPECT_EQ(run.output, wire("\nGifts cannot be sent now; the sysop has been told why.\n"));
      EXPECT_FALSE(testing::file_exists(board->root() + "/net/wrennet/pwrenlow.net"));
      continue;
    }
    EXPECT_NE(run.output.find(kSent), std::string::npos) << run.output;
    auto packets = testing::walk_packets(read_file(board->root() + "/net/wrennet/pwrenlow.net"));
    ASSERT_TRUE(packets.has_value());
    EXPECT_EQ(packets->size(), 1u);
  }
}

// A gift for this board goes to one of its users: the Windows door reads
// data/names.lst and data/user.lst as the Linux door does, says WWIV's
// "Unknown user." the same, and sends the same gift.
TEST(WindowsDoor, AGiftForThisBoardFindsItsUserAsTheLinuxDoorDoes) {
  struct Case {
    std::string keys;
    std::uint16_t touser;  // 0: by name
  } cases[] = {
      {"x1NOBODY HERE\r\r#3\rred dragon\rnnxq", 0},
      {"x1sysop\r42\rnnxq", 1},  // SYSOP, which no handle is, at this board's own node
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const Visit on_linux = visit(Door::linux_door, c.keys);
    const Visit on_windows = visit(Door::windows_door, c.keys);
    ASSERT_NE(on_linux.output.find(kSent), std::string::npos) << on_linux.output;
    EXPECT_EQ(on_windows.output, on_linux.output);
    auto packets = testing::walk_packets(on_windows.outbound);
    ASSERT_TRUE(packets.has_value());
    ASSERT_EQ(packets->size(), 1u);
    EXPECT_EQ(packets->front().header.tosys, 42);
    EXPECT_EQ(packets->front().header.touser, c.touser);
    EXPECT_EQ(log_without_dates(on_windows.log), log_without_dates(on_linux.log));
  }
  EXPECT_NE(visit(Door::windows_door, cases[0].keys).output.find("Unknown user."), std::string::npos);
}

// A gift never replaces a file of the same name that the network software has
// not taken yet, whatever case that one's name is in: it takes the next free name.
TEST(WindowsDoor, AGiftTakesTheNextFreeNameAndReplacesNothing) {
  auto board = make_board(true);
  const std::string waiting = "an earlier gift, not yet taken";
  board->write_file_as_named("net/wrennet/PWRENLOW.NET", waiting);
  auto run = testing::run_door(board->root(), kGiftKeys, chain_door(Door::windows_door, *board));
  EXPECT_NE(run.output.find(kSent), std::string::npos) << run.output;
  EXPECT_EQ(read_file(board->root() + "/net/wrennet/PWRENLOW.NET"), waiting);
  auto packets = testing::walk_packets(read_file(board->root() + "/net/wrennet/pwrn0001.net"));
  ASSERT_TRUE(packets.has_value());
  EXPECT_EQ(packets->size(), 1u);
  const std::vector<std::string> files = tree(board->root() + "/net/wrennet");
  EXPECT_EQ(files, (std::vector<std::string>{"PWRENLOW.NET", "bbsdata.net", "pwrn0001.net"}));
}

// Callers on several nodes send at once: each gift gets a name of its own,
// whole, and each its own whole line in the log.
TEST(WindowsDoor, DoorsOnSeveralNodesAtOnceEachWriteAWholeGiftAndLogLine) {
  constexpr int kDoors = 4;
  auto board = make_board(true);
  std::vector<std::unique_ptr<DoorProcess>> doors;
  for (int i = 0; i < kDoors; ++i) {
    doors.push_back(std::make_unique<DoorProcess>(board->root(), chain_door(Door::windows_door, *board)));
    doors.back()->type(kGiftKeys);
    doors.back()->end_input();
  }
  for (auto& door : doors) {
    EXPECT_EQ(door->wait_exit(), 0);
    EXPECT_NE(door->output().find(kSent), std::string::npos) << door->output();
  }
  EXPECT_EQ(tree(board->root() + "/net/wrennet"),
            (std::vector<std::string>{"bbsdata.net", "pwrenlow.net", "pwrn0001.net", "pwrn0002.net", "pwrn0003.net"}));
  // One line per gift, naming its file; the doors log in whatever order they end.
  std::vector<std::string> lines;
  for (std::string name : {"pwrenlow.net", "pwrn0001.net", "pwrn0002.net", "pwrn0003.net"}) {
    auto packets = testing::walk_packets(read_file(board->root() + "/net/wrennet/" + name));
    ASSERT_TRUE(packets.has_value()) << name;
    ASSERT_EQ(packets->size(), 1u) << name;
    lines.push_back("user #1 (SAMPLE CALLER) sent Flowers to \"SYSOP\" @12, " +
                    std::to_string(24 + packets->front().text.size()) + " bytes in net/wrennet/" + name);
  }
  std::vector<std::string> logged;
  std::istringstream log(log_without_dates(read_file(board->root() + "/WRENLOW.LOG")));
  for (std::string line; std::getline(log, line);) logged.push_back(line);
  std::sort(logged.begin(), logged.end());
  EXPECT_EQ(logged, lines);
}

// ---- At a console -------------------------------------------------------------
// The sysop's first run from cmd.exe: Wine gives the door a console on the
// pseudo-terminal, as Windows gives it one in a window.

/// The set-up in a console on a fresh board, standard error kept from Wine's
/// own processes (see through_shell).
std::unique_ptr<testing::PtySession> console_setup(const fixture::BoardFixture& board) {
  return std::make_unique<testing::PtySession>(
      std::vector<std::string>{"/bin/sh", "-c", "exec 2>/dev/null; exec \"$0\" \"$@\"", WRENLOW_WINE, "wrenlow.exe"},
      board.root());
}

/// Wine turns the console mode the door set into the terminal's settings
/// when the door first reads: no line editing, no echo. A key typed before
/// that would be the terminal's to echo, not the door's.
bool reads_single_keys(const testing::PtySession& console) {
  for (int tries = 0; tries < 250; ++tries) {
    if ((console.settings().c_lflag & (ICANON | ECHO)) == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

TEST(WindowsDoorAtAConsole, TakesASingleKeyWithoutEnterAndEchoesNothingOfItsOwn) {
  auto board = make_board(false);
  auto console = console_setup(*board);
  ASSERT_TRUE(console->wait_for("Configure for this network [Y/N]?")) << console->screen();
  ASSERT_TRUE(reads_single_keys(*console)) << "the console still edits lines or echoes";
  const std::size_t asked = console->screen().size();
  console->type("y");
  ASSERT_TRUE(console->wait_for("Also send gifts on this network [Y/N]?")) << console->screen();
  console->type("n");
  ASSERT_TRUE(console->wait_for("Configuration Complete.")) << console->screen();
  EXPECT_EQ(console->wait_exit(), 0);
  // Between the question and the answers' outcome, no "y" or "n" of the console's.
  const std::string after = console->screen().substr(asked);
  const std::string answered = after.substr(0, after.find("Configuration Complete."));
  EXPECT_EQ(answered.substr(0, answered.find("Network  : FidoNet")).find_first_of("yY"), std::string::npos) << after;
  EXPECT_EQ(answered.substr(answered.find("[Y/N]?") + 6).find_first_of("nN"), std::string::npos) << after;
  EXPECT_EQ(read_file(board->root() + "/WRENLOW.CFG").size(), 338u);
  EXPECT_TRUE(console->settings_restored());
}

// Ctrl-C at the question is a key, as it is to the Linux door at a
// terminal: it declines the network like any key but Y, and with no network
// left (the board has two) the set-up says so and ends with status 1,
// writing nothing.
TEST(WindowsDoorAtAConsole, CtrlCAtTheQuestionIsAKeyAsOnLinux) {
  for (Door door : {Door::linux_door, Door::windows_door}) {
    SCOPED_TRACE(door == Door::linux_door ? "Linux door" : "Windows door");
    auto board = make_board(false);
    const std::vector<std::string> before = tree(board->root());
    auto console = door == Door::linux_door
                       ? std::make_unique<testing::PtySession>(std::vector<std::string>{WRENLOW_BINARY}, board->root())
                       : console_setup(*board);
    for (const char* network : {"WrenNet", "FidoNet"}) {
      ASSERT_TRUE(console->wait_for(network)) << console->screen();
      ASSERT_TRUE(console->wait_for("Configure for this network [Y/N]?")) << console->screen();
      ASSERT_TRUE(reads_single_keys(*console));
      console->type("\x03");
    }
    EXPECT_TRUE(console->wait_for("No Networks Configured.")) << console->screen();
    EXPECT_EQ(console->wait_exit(), 1);
    EXPECT_EQ(tree(board->root()), before);
    EXPECT_TRUE(console->settings_restored());
  }
}

// ---- wlboard.exe --------------------------------------------------------------

/// `text` with each line ended as a Windows program's text output ends it.
std::string with_crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
  return out;
}

/// wlboard, on Linux or (`windows`) under Wine in `dir`, with its standard
/// error in a file: what it printed on both, and its status.
testing::DoorRun wlboard(bool windows, const std::string& dir, const std::vector<std::string>& args,
                         const std::string& windows_program = WRENLOW_WINDOWS_WLBOARD) {
  DoorOptions options;
  options.program = windows ? WRENLOW_WINE : WLBOARD_BINARY;
  if (windows) options.args.push_back(windows_program);
  options.args.insert(options.args.end(), args.begin(), args.end());
  const std::string errors = dir + "/wlboard.err";
  through_shell(options, false, errors);
  testing::DoorRun run = testing::run_door(dir, "", options);
  run.output += read_file(errors);
  fs::remove(errors);
  return run;
}

TEST(WindowsWlboard, LaysOutTheSameSampleBoardAndListsTheSameGifts) {
  const std::string art = std::string(WRENLOW_SOURCE_DIR) + "/art";
  const std::string linux_dir = testing::make_temp_dir();
  const std::string windows_dir = testing::make_temp_dir();
  auto on_linux = wlboard(false, linux_dir, {"sample", "--wwiv5", "--configured", "--art", art, "board"});
  auto on_windows = wlboard(true, windows_dir, {"sample", "--wwiv5", "--configured", "--art", windows_path(art), "board"});
  EXPECT_EQ(on_linux.exit_status, 0) << on_linux.output;
  EXPECT_EQ(on_windows.exit_status, 0) << on_windows.output;
  ASSERT_EQ(tree(windows_dir + "/board"), tree(linux_dir + "/board"));
  for (const std::string& name : tree(linux_dir + "/board")) {
    if (fs::is_directory(linux_dir + "/board/" + name)) continue;
    EXPECT_EQ(read_file(windows_dir + "/board/" + name), read_file(linux_dir + "/board/" + name)) << name;
  }

  // A gift from the Windows door on it, listed by both.
  fixture::BoardFixture board(windows_dir + "/board", fixture::NameCase::Lower);
  fs::copy_file(WRENLOW_WINDOWS_BINARY, board.root() + "/wrenlow.exe");
  // Node 3 is on TESTNET alone of the sample's networks, so no network is asked for.
  auto visit = testing::run_door(board.root(), "x1SYSOP\r3\ryCaf\x82 for you\rnxq",
                                 chain_door(Door::windows_door, board));
  ASSERT_NE(visit.output.find(kSent), std::string::npos) << visit.output;
  auto listed_on_linux = wlboard(false, board.root(), {"packets", "--verbose", "net/testnet"});
  auto listed_on_windows = wlboard(true, board.root(), {"packets", "--verbose", "net/testnet"});
  EXPECT_EQ(listed_on_linux.exit_status, 0) << listed_on_linux.output;
  EXPECT_NE(listed_on_linux.output.find("1 packet"), std::string::npos) << listed_on_linux.output;
  // Named by its art, found from the network directory up, on both.
  EXPECT_NE(listed_on_linux.output.find("Packet 1 at offset 0\n  gift       : Flowers\n"), std::string::npos)
      << listed_on_linux.output;
  EXPECT_EQ(listed_on_windows.exit_status, 0);
  // wlboard is a console tool: on Windows its lines end in CR LF.
  EXPECT_EQ(listed_on_windows.output, with_crlf(listed_on_linux.output));
  // A line a gift by default, the file named as the log names it.
  auto line_on_linux = wlboard(false, board.root(), {"packets", "NET\\TESTNET\\PWRENLOW.NET"});
  auto line_on_windows = wlboard(true, board.root(), {"packets", "NET\\TESTNET\\PWRENLOW.NET"});
  EXPECT_EQ(line_on_linux.exit_status, 0) << line_on_linux.output;
  EXPECT_TRUE(line_on_linux.output.starts_with("NET\\TESTNET\\PWRENLOW.NET: Flowers to \"SYSOP\" @3 on TESTNET"))
      << line_on_linux.output;
  EXPECT_EQ(line_on_windows.output, with_crlf(line_on_linux.output));

  // Its help lists only what it can do there.
  auto help = wlboard(true, board.root(), {"--help"});
  EXPECT_EQ(help.exit_status, 0);
  EXPECT_NE(help.output.find("wlboard install BOARD_DIR\r\n"), std::string::npos) << help.output;
  EXPECT_NE(help.output.find("wlboard packets"), std::string::npos) << help.output;
  EXPECT_EQ(help.output.find("wlboard run"), std::string::npos) << help.output;
  EXPECT_EQ(help.output.find("wlboard remote"), std::string::npos) << help.output;

  for (const char* command : {"run", "remote"}) {
    auto refused = wlboard(true, board.root(), {command, "."});
    EXPECT_EQ(refused.exit_status, 2) << command;
    EXPECT_EQ(refused.output, "wlboard: " + std::string(command) +
                                  " is POSIX-only; on a Windows board, WWIV itself runs wrenlow.exe as a STDIO chain\r\n");
  }
}

/// The Windows release as the zip unpacks: the programs, the art in WRENLOW/
/// beside them.
std::string windows_release() {
  const std::string release = testing::make_temp_dir();
  fs::copy_file(WRENLOW_WINDOWS_BINARY, release + "/wrenlow.exe");
  fs::copy_file(WRENLOW_WINDOWS_WLBOARD, release + "/wlboard.exe");
  fs::copy(std::string(WRENLOW_SOURCE_DIR) + "/art", release + "/WRENLOW");
  return release;
}

// A board whose path holds letters outside the ANSI code page and a space
// is a board to wlboard.exe as to the Linux wlboard.
TEST(WindowsWlboard, InstallsOnABoardWhosePathHoldsOtherLetters) {
  const std::string release = windows_release();
  const std::string dir = testing::make_temp_dir();
  const std::string name = "\xC5\xBB\xC3\xB3\xC5\x82w BBS";  // "Żółw BBS"
  ASSERT_EQ(wlboard(false, dir, {"sample", "--wwiv5", name}).exit_status, 0);
  auto installed = wlboard(true, release, {"install", windows_path(dir + "/" + name)}, release + "/wlboard.exe");
  EXPECT_EQ(installed.exit_status, 0) << installed.output;
  EXPECT_EQ(read_file(dir + "/" + name + "/wrenlow.exe"), read_file(WRENLOW_WINDOWS_BINARY));
  EXPECT_NE(read_file(dir + "/" + name + "/data/chains.json").find("\"wrenlow.exe %C\""), std::string::npos);
}

// wlboard.exe install from the release's layout (the programs, the art in
// WRENLOW/ beside them, as the zip unpacks), as on Linux but for the chain's
// command line.
TEST(WindowsWlboard, InstallsAndUninstallsTheDoorAndItsChain) {
  const std::string release = windows_release();
  const std::string dir = testing::make_temp_dir();
  ASSERT_EQ(wlboard(false, dir, {"sample", "--wwiv5", "--configured", "board"}).exit_status, 0);
  const std::string board = dir + "/board";
  const std::string others = R"({"version": 1, "chains": [{"filename": "bbslist.exe %C", "usage": 3}]})";
  std::ofstream(board + "/data/chains.json", std::ios::binary) << others;
  const std::vector<std::string> install = {"install", windows_path(board)};

  auto installed = wlboard(true, release, install, release + "/wlboard.exe");
  EXPECT_EQ(installed.exit_status, 0) << installed.output;
  EXPECT_NE(installed.output.find("\r\nadded the chain \"wrenlow.exe %C\" (Wrenlow gift mail, STDIO, in the board "
                                  "directory, for user.sl >= 10) to data\\chains.json\r\n"),
            std::string::npos)
      << installed.output;
  EXPECT_EQ(read_file(board + "/wrenlow.exe"), read_file(WRENLOW_WINDOWS_BINARY));
  EXPECT_EQ(read_file(board + "/WRENLOW/WLGETWEL.WLX"), read_file(std::string(WRENLOW_SOURCE_DIR) + "/art/WLGETWEL.WLX"));
  const nlohmann::json chains = nlohmann::json::parse(read_file(board + "/data/chains.json"))["chains"];
  ASSERT_EQ(chains.size(), 2u);
  EXPECT_EQ(chains[0], nlohmann::json::parse(others)["chains"][0]);
  EXPECT_EQ(chains[1]["filename"], "wrenlow.exe %C");
  EXPECT_EQ(chains[1]["exec_mode"], "STDIO");

  auto again = wlboard(true, release, install, release + "/wlboard.exe");
  EXPECT_EQ(again.output, "Nothing to change: " + windows_path(board) + " holds Wrenlow 1.03 already, and its chain.\r\n");

  // The board's own wlboard.exe, running, cannot be removed: it says so.
  auto uninstalled = wlboard(true, board, {"uninstall", "."}, board + "/wlboard.exe");
  EXPECT_EQ(uninstalled.exit_status, 0) << uninstalled.output;
  EXPECT_EQ(uninstalled.output, "removed the chain \"wrenlow.exe %C\" from data\\chains.json\r\n"
                                "removed wrenlow.exe\r\n"
                                "kept wlboard.exe: it is running this uninstall; delete it once it has ended\r\n"
                                "kept WRENLOW.CFG, WRENLOW.INI and the art in WRENLOW/\r\n"
                                "Wrenlow is uninstalled from ..\r\n");
  EXPECT_EQ(read_file(board + "/data/chains.json"), others);
  EXPECT_FALSE(fs::exists(board + "/wrenlow.exe"));
  EXPECT_TRUE(fs::exists(board + "/WRENLOW.CFG"));
  auto rest = wlboard(true, release, {"uninstall", windows_path(board)}, release + "/wlboard.exe");
  EXPECT_EQ(rest.exit_status, 0) << rest.output;
  EXPECT_FALSE(fs::exists(board + "/wlboard.exe"));

  // A board directory that is not there is named as missing.
  auto missing = wlboard(true, release, {"install", windows_path(dir + "/no-such-board")}, release + "/wlboard.exe");
  EXPECT_EQ(missing.exit_status, 1);
  EXPECT_EQ(missing.output, "wlboard: the board directory " + windows_path(dir + "/no-such-board") + " is not there\r\n");
}

// Windows lets no running program be replaced: with a caller in the door,
// the upgrade stops at the door, says why, and goes in once the caller left.
TEST(WindowsWlboard, UpgradingADoorInUseStopsSayingWhyAndWorksOnceItEnded) {
  const std::string release = testing::make_temp_dir();
  std::ofstream(release + "/wrenlow.exe", std::ios::binary) << read_file(WRENLOW_WINDOWS_BINARY) << "newer";
  fs::copy_file(WRENLOW_WINDOWS_WLBOARD, release + "/wlboard.exe");
  fs::copy(std::string(WRENLOW_SOURCE_DIR) + "/art", release + "/WRENLOW");
  const std::string dir = testing::make_temp_dir();
  ASSERT_EQ(wlboard(false, dir, {"sample", "--wwiv5", "--configured", "board"}).exit_status, 0);
  const std::string board = dir + "/board";
  fs::copy_file(WRENLOW_WINDOWS_BINARY, board + "/wrenlow.exe");

  DoorOptions options;
  options.program = WRENLOW_WINE;
  options.args = {"wrenlow.exe", windows_path(board + "/e/1/temp/chain.txt")};
  through_shell(options);
  {
    DoorProcess caller(board, options);
    ASSERT_TRUE(caller.wait_for("Tansywick")) << caller.output();
    auto refused = wlboard(true, release, {"install", windows_path(board)}, release + "/wlboard.exe");
    EXPECT_EQ(refused.exit_status, 1);
    EXPECT_EQ(refused.output, "wlboard: cannot write wrenlow.exe: Permission denied\r\n");
    EXPECT_TRUE(read_file(board + "/wrenlow.exe") == read_file(WRENLOW_WINDOWS_BINARY));
    caller.end_input();
    caller.wait_exit();
  }
  auto upgraded = wlboard(true, release, {"install", windows_path(board)}, release + "/wlboard.exe");
  EXPECT_EQ(upgraded.exit_status, 0) << upgraded.output;
  EXPECT_TRUE(upgraded.output.starts_with("replaced wrenlow.exe\r\n")) << upgraded.output;
  EXPECT_TRUE(read_file(board + "/wrenlow.exe") == read_file(release + "/wrenlow.exe"));
}

// ---- A hang-up mid-visit ------------------------------------------------------

// The caller's line drops with a gift half asked for: the door ends at once,
// sends nothing and leaves no file.
TEST(WindowsDoor, HangUpMidVisitEndsTheDoorWithNothingWritten) {
  struct Case {
    const char* name;
    std::string keys;
    bool output_closed;
  } cases[] = {
      {"input ends at the node question", "x1SYSOP\r1", false},
      {"input ends at the note", "x1SYSOP\r12\ryCaf", false},
      {"output closed before anything", "x1SYSOP\r12\ry", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string linux_output;
    int linux_status = -1;
    for (Door door : {Door::linux_door, Door::windows_door}) {
      SCOPED_TRACE(door == Door::linux_door ? "Linux door" : "Windows door");
      auto board = make_board(true);
      const std::vector<std::string> before = tree(board->root());
      DoorOptions options = chain_door(door, *board);
      options.output_closed = c.output_closed;
      DoorProcess process(board->root(), options);
      const auto start = std::chrono::steady_clock::now();
      process.type(c.keys);
      if (!c.output_closed) {
        ASSERT_TRUE(process.wait_for(c.keys.back() == '1' ? "@1" : "Caf")) << process.output();
        process.end_input();
      }
      const int status = process.wait_exit(10000);
      EXPECT_NE(status, -1) << "the door hung on";
      EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8));
      EXPECT_EQ(process.output().find(kSent), std::string::npos);
      EXPECT_EQ(tree(board->root()), before);
      if (door == Door::linux_door) {
        linux_output = process.output();
        linux_status = status;
      } else {
        EXPECT_EQ(process.output(), linux_output);
        EXPECT_EQ(status, linux_status);
      }
    }
  }
}

// The caller drops the line while every key of a gift waits unread: once a
// write fails nothing reaches the caller, so the door ends there, as the
// Linux door does, rather than going on through the keys read ahead.
TEST(WindowsDoor, OutputClosedMidVisitEndsTheDoorThoughKeysWaitAhead) {
  int linux_status = -1;
  for (Door door : {Door::linux_door, Door::windows_door}) {
    SCOPED_TRACE(door == Door::linux_door ? "Linux door" : "Windows door");
    auto board = make_board(true);
    const std::vector<std::string> before = tree(board->root());
    DoorProcess process(board->root(), chain_door(door, *board));
    ASSERT_TRUE(process.wait_for("Please Press A Key")) << process.output();
    process.close_output();
    process.type(kGiftKeys);  // one write: the Windows door reads it in one piece
    const int status = process.wait_exit(10000);
    EXPECT_NE(status, -1) << "the door hung on";
    EXPECT_EQ(tree(board->root()), before) << "a gift or a log line was written";
    if (door == Door::linux_door) linux_status = status;
    else EXPECT_EQ(status, linux_status);
  }
}

// ---- An outbound directory that takes no gift ---------------------------------

bool running_as_root() { return ::geteuid() == 0; }

// Root writes anywhere: a read-only directory is tried as another user, in
// that user's own Wine prefix.
constexpr int kOtherUser = 65534;

void open_to_all(const std::string& root) {
  ::chmod(root.c_str(), 0777);  // the log may still be written
  for (const auto& entry : fs::recursive_directory_iterator(root))
    ::chmod(entry.path().c_str(), entry.is_directory() ? 0755 : 0644);
}

TEST(WindowsDoor, AFullOrReadOnlyOutboundDirectoryIsToldAndLeavesNothingBehind) {
  struct Case {
    const char* name;
    bool read_only;
    const char* logged;  // the log line's failure, up to the host path
  } cases[] = {
      {"disk full", false, "user #1 (SAMPLE CALLER) could not send Flowers: cannot write the outbound file "},
      {"directory read-only", true, "user #1 (SAMPLE CALLER) could not send Flowers: cannot open a new outbound file in net/wrennet/ "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string linux_output;
    for (Door door : {Door::linux_door, Door::windows_door}) {
      SCOPED_TRACE(door == Door::linux_door ? "Linux door" : "Windows door");
      auto board = make_board(true);
      DoorOptions options = chain_door(door, *board);
      if (c.read_only) {
        open_to_all(board->root());
        ::chmod((board->root() + "/net/wrennet").c_str(), 0555);
        if (running_as_root() && door == Door::linux_door) options.as_user = kOtherUser;
        if (running_as_root() && door == Door::windows_door) {
          options = chain_door(door, *board);
          std::vector<std::string> args = {"--reuid=" + std::to_string(kOtherUser),
                                           "--regid=" + std::to_string(kOtherUser), "--clear-groups", "env",
                                           std::string("WINEPREFIX=") + WRENLOW_WINEPREFIX_OTHER,
                                           std::string("HOME=") + WRENLOW_WINEPREFIX_OTHER, WRENLOW_WINE,
                                           "wrenlow.exe", options.args.back()};
          options.program = "/usr/bin/setpriv";
          options.args = args;
          through_shell(options);
        }
      } else {
        // A disk with a kilobyte left: the log's line fits, a packet with
        // four kilobytes of art does not.
        board->write_file_as_named("WRENLOW/WLFLOWER.WLX", std::string(4096, '*'));
        options.file_size_limit = 1024;
        if (door == Door::windows_door) {
          // A wineserver started within the limit would fail: it is up already.
          static_cast<void>(std::system(WRENLOW_WINESERVER " -p120 </dev/null >/dev/null 2>&1"));
          options.program = WRENLOW_WINE;
          options.args = {"wrenlow.exe", chain_door(door, *board).args.back()};
          through_shell(options, true);
        }
      }
      const std::vector<std::string> before = tree(board->root());
      DoorProcess process(board->root(), options);
      process.type(kGiftKeys);
      process.end_input();
      EXPECT_EQ(process.wait_exit(), 0);
      EXPECT_NE(process.output().find(kNotSent), std::string::npos) << process.output();
      EXPECT_EQ(process.output().find(kSent), std::string::npos);
      std::vector<std::string> expected = before;
      expected.push_back("WRENLOW.LOG");
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(tree(board->root()), expected);
      EXPECT_TRUE(log_without_dates(read_file(board->root() + "/WRENLOW.LOG")).starts_with(c.logged))
          << read_file(board->root() + "/WRENLOW.LOG");
      if (door == Door::linux_door) linux_output = process.output();
      else EXPECT_EQ(process.output(), linux_output);
    }
  }
}

// ---- Gifts a killed door left --------------------------------------------------

// A door killed mid-gift leaves its temporary file: the next start removes
// it and logs it, but not one another process still has open for writing,
// as a door on another node has the gift it writes; that one goes once its
// writer has closed it.
TEST(WindowsDoor, AStartRemovesGiftsLeftUnfinishedButNoneStillBeingWritten) {
  auto board = make_board(true);
  const std::string net = board->root() + "/net/wrennet/";
  board->write_file_as_named("net/wrennet/wrenlow-a1b2c3.tmp", "half a gift..");
  board->write_file_as_named("net/wrennet/wrenlow-a1b2c3.tmp.bak", "the sysop's");
  // A Windows program holding a file open for writing: cmd with pause's
  // prompt sent there, until its input ends.
  DoorOptions holding;
  holding.program = WRENLOW_WINE;
  holding.args = {"cmd", "/c", "pause >> " + windows_path(net + "wrenlow-h0ld00.tmp")};
  through_shell(holding);
  DoorProcess writer(board->root(), holding);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (read_file(net + "wrenlow-h0ld00.tmp").empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_FALSE(read_file(net + "wrenlow-h0ld00.tmp").empty()) << "cmd never opened the file";

  auto run = testing::run_door(board->root(), "xq", chain_door(Door::windows_door, *board));
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(tree(net), (std::vector<std::string>{"bbsdata.net", "wrenlow-a1b2c3.tmp.bak", "wrenlow-h0ld00.tmp"}));
  EXPECT_EQ(log_without_dates(read_file(board->root() + "/WRENLOW.LOG")),
            "removed net/wrennet/wrenlow-a1b2c3.tmp, 13 bytes of a gift a door left unfinished\n");

  writer.end_input();
  EXPECT_EQ(writer.wait_exit(), 0);
  const std::string left = read_file(net + "wrenlow-h0ld00.tmp");
  run = testing::run_door(board->root(), "xq", chain_door(Door::windows_door, *board));
  EXPECT_EQ(tree(net), (std::vector<std::string>{"bbsdata.net", "wrenlow-a1b2c3.tmp.bak"}));
  EXPECT_EQ(log_without_dates(read_file(board->root() + "/WRENLOW.LOG")),
            "removed net/wrennet/wrenlow-a1b2c3.tmp, 13 bytes of a gift a door left unfinished\n"
            "removed net/wrennet/wrenlow-h0ld00.tmp, " + std::to_string(left.size()) +
                " bytes of a gift a door left unfinished\n");
}


}  // namespace
}  // namespace wrenlow
