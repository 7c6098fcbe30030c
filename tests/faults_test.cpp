// The door as a real process meeting faults from outside: signals and hang-ups
// while it works, board directories it cannot use, many doors at once.

#include <gtest/gtest.h>

#include <dirent.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

#include "giftmail/catalogue.h"
#include "tests/support/door_process.h"
#include "tests/support/networkf_model.h"
#include "tests/support/outbound_dir.h"
#include "tests/support/packet_walk.h"
#include "tests/support/pty_door.h"
#include "tests/support/run_door.h"
#include "tests/support/wire.h"
#include "tools/fixture/board_fixture.h"

namespace wrenlow {
namespace {

using testing::DoorOptions;
using testing::DoorProcess;
using testing::file_exists;
using testing::read_file;
using testing::wire;

const net_networks_rec kTestNet{"TESTNET", "NET\\", 1};
const std::string kMenuPrompt = wire("^C7[^C1Command  -  'Q' to Quit^C7]> ");
const std::string kAnonymousQuestion = wire("\n\rDo you wish to remain anonymous (Y/N)?");
const std::string kSent = wire("^C7Giftmail Sent^C0");
/// The closing of a gift that could not go out, with the reason the caller is told.
std::string not_sent(const std::string& reason) {
  return wire("^C7Sorry, your gift could not be sent.^C0\n\r\n\r^C7" + reason + "\n\r");
}

/// A configured board: TESTNET, this node 1, nodes 1 and 12 listed, caller
/// 12 RED DRAGON, every kind's art `art`.
std::unique_ptr<fixture::BoardFixture> make_board(const std::string& art = "art\n") {
  auto board = std::make_unique<fixture::BoardFixture>(testing::make_temp_dir());
  board->write_configured_board(kTestNet, {1, 12});
  board->write_chain_txt("12\r\nRED DRAGON\r\n");
  for (const GiftKind& kind : gift_catalogue) board->write_art(kind.filename, art);
  return board;
}

/// Names in `dir` and below, for "nothing else was left behind".
std::vector<std::string> tree(const std::string& dir, const std::string& prefix = "") {
  std::vector<std::string> names;
  DIR* listing = ::opendir(dir.c_str());
  if (!listing) return names;
  while (dirent* entry = ::readdir(listing)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    names.push_back(prefix + name);
    for (const std::string& below : tree(dir + "/" + name, prefix + name + "/")) names.push_back(below);
  }
  ::closedir(listing);
  std::sort(names.begin(), names.end());
  return names;
}

/// A static door (a Release build's) loads no preload, so the faults it
/// would inject cannot be.
constexpr bool kDoorIsStatic = WRENLOW_DOOR_STATIC;

/// The door with the faults of tests/preload that `faults` ask for, each
/// as its variable and value.
DoorOptions with_faults(std::vector<std::pair<std::string, std::string>> faults) {
  DoorOptions options;
  const char* asan = std::getenv("ASAN_OPTIONS");
  // A sanitized door would refuse to start with a library loaded before its runtime.
  options.environment = {{WRENLOW_PRELOAD_VARIABLE, WRENLOW_FAULT_PRELOAD},
                         {"ASAN_OPTIONS", std::string(asan ? asan : "") + ":verify_asan_link_order=0"}};
  options.environment.insert(options.environment.end(), faults.begin(), faults.end());
  return options;
}

// ---- A signal while a gift goes out --------------------------------------

/// Size of the gift's temporary file in `dir` while there is one, else -1.
long long temporary_file_size(const std::string& dir) {
  for (const std::string& name : testing::strays(dir, {"BBSDATA.NET"})) {
    struct stat info {};
    if (name.starts_with("wrenlow-") && ::stat((dir + "/" + name).c_str(), &info) == 0) return info.st_size;
  }
  return -1;
}

class SignalWhileSending : public ::testing::TestWithParam<int> {};

// Caught while the gift is being written, the signal waits until the gift
// is out under its name and its log line written, then ends the door.
TEST_P(SignalWhileSending, IsHeldUntilTheGiftIsOutAndLoggedThenEndsTheDoor) {
  const int signal_number = GetParam();
  const std::string art(1'000'000, '\x5a');  // about the largest gift WWIV stores
  auto board = make_board(art);
  const std::string net = board->host_path("NET");
  const std::string log = board->host_path("WRENLOW.LOG");
  bool caught_mid_write = false;
  for (int attempt = 0; attempt < 5 && !caught_mid_write; ++attempt) {
    for (const auto& file : testing::outbound_files(net)) ::unlink((net + "/" + file.name).c_str());
    ::unlink(log.c_str());
    // The largest gift is written in a blink: reads of its art cut to 16
    // bytes make the writing long enough to be caught in.
    DoorProcess door(board->root(), with_faults({{"WRENLOW_FAULT_SHORT_READS", "16"}}));
    door.type("x1SYSOP\r12\rn");
    ASSERT_TRUE(door.wait_for(kAnonymousQuestion));
    door.type("n");
    // The first bytes in the gift's own file mean the write has begun; signal at once.
    long long seen = -1;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((seen = temporary_file_size(net)) <= 0 && std::chrono::steady_clock::now() < deadline) {
    }
    ASSERT_GT(seen, 0) << "the door never began to write the gift";
    ASSERT_EQ(::kill(door.pid(), signal_number), 0);

    EXPECT_EQ(door.wait_exit(), 128 + signal_number);
    // If this test was kept waiting until the gift was out, the signal met
    // the closing pause instead: no proof either way, so try again.
    caught_mid_write = static_cast<std::size_t>(seen) < art.size() && door.output().find(kSent) == std::string::npos;
    auto files = testing::outbound_files(net);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files.front().name, "PWRENLOW.NET");
    auto packets = testing::walk_packets(files.front().bytes);
    ASSERT_TRUE(packets && packets->size() == 1) << "the file is not one whole packet";
    auto gift = testing::split_gift_text(packets->front().text, art.size());
    ASSERT_TRUE(gift.has_value());
    EXPECT_EQ(gift->art, art);
    EXPECT_EQ(testing::strays(net, {"BBSDATA.NET"}), std::vector<std::string>{});
    const std::string logged = read_file(log);
    EXPECT_TRUE(logged.ends_with(" user #12 (RED DRAGON) sent Flowers to \"SYSOP\" @12, " +
                                 std::to_string(files.front().bytes.size()) + " bytes in NET\\PWRENLOW.NET\n"))
        << logged;
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1);
  }
  EXPECT_TRUE(caught_mid_write) << "every attempt signalled after the gift was written";
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalWhileSending, ::testing::Values(SIGHUP, SIGTERM),
                         [](const auto& info) { return info.param == SIGHUP ? "Sighup" : "Sigterm"; });

// ---- The network software taking gifts while doors send them ---------------

/// A stand-in for the network software, as WWIV's network1 takes packets: it
/// finds each p*.net in `net`, locks it, reads it all, closes it, pauses and
/// only then deletes it; each file read is kept in `received` for the test.
/// It goes on until `stop` reports the end of input and a look finds nothing.
[[noreturn]] void take_packets(const std::string& net, const std::string& received, int stop,
                               std::chrono::milliseconds pause_before_delete) {
  int taken = 0;
  for (;;) {
    pollfd ended{stop, POLLIN, 0};
    const bool stopping = ::poll(&ended, 1, 0) > 0;
    bool found = false;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(net)) {
      std::string name = entry.path().filename().string();
      if (testing::is_outbound_name(name)) names.push_back(name);
    }
    for (const std::string& name : names) {
      const std::string path = net + "/" + name;
      int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) continue;
      found = true;
      std::string bytes;
      if (::flock(fd, LOCK_EX) != 0) ::_exit(3);
      char buffer[65536];
      for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(got));
      ::close(fd);
      std::this_thread::sleep_for(pause_before_delete);
      ::unlink(path.c_str());
      std::ofstream(received + "/" + std::to_string(++taken), std::ios::binary) << bytes;
    }
    if (stopping && !found) ::_exit(0);
    if (!found) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// Doors on several lines send while the network software takes the files:
// each gift a door told "Giftmail Sent" reaches the network software whole,
// and once.
TEST(NetworkSoftware, GetsEveryGiftToldSentWhole) {
  constexpr int kDoors = 6;
  constexpr int kGiftsEach = 6;
  const std::string art(40'000, '\x7e');
  auto board = make_board(art);
  const std::string net = board->host_path("NET");
  const std::string received = board->host_path("RECEIVED");
  ASSERT_EQ(::mkdir(received.c_str(), 0755), 0);
  int stop[2];
  ASSERT_EQ(::pipe(stop), 0);
  pid_t stand_in = ::fork();
  ASSERT_GE(stand_in, 0);
  if (stand_in == 0) {
    ::close(stop[1]);
    take_packets(net, received, stop[0], std::chrono::milliseconds(30));
  }
  ::close(stop[0]);

  std::vector<std::unique_ptr<DoorProcess>> doors;
  std::multiset<std::string> told_sent;
  for (int i = 0; i < kDoors; ++i) {
    doors.push_back(std::make_unique<DoorProcess>(board->root()));
    std::string keys = "x";
    for (int gift = 0; gift < kGiftsEach; ++gift)
      keys += "1D" + std::to_string(i) + "G" + std::to_string(gift) + "\r12\rnyx";
    doors.back()->type(keys + "q");
    doors.back()->end_input();
  }
  for (int i = 0; i < kDoors; ++i) {
    DoorProcess& door = *doors[static_cast<std::size_t>(i)];
    EXPECT_EQ(door.wait_exit(), 0);
    // Each "Giftmail Sent" follows the dialogue of the gift it confirms.
    for (int gift = 0; gift < kGiftsEach; ++gift) {
      const std::string alias = "D" + std::to_string(i) + "G" + std::to_string(gift);
      std::size_t asked = door.output().find(": " + alias);
      std::size_t next = door.output().find("Number to Send To", asked);
      std::size_t sent = door.output().find(kSent, asked);
      if (asked != std::string::npos && sent != std::string::npos && sent < next) told_sent.insert(alias);
    }
  }
  ::close(stop[1]);
  int status = 0;
  ASSERT_EQ(::waitpid(stand_in, &status, 0), stand_in);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);

  std::multiset<std::string> taken;
  for (const auto& entry : std::filesystem::directory_iterator(received)) {
    auto packets = testing::walk_packets(read_file(entry.path().string()));
    ASSERT_TRUE(packets.has_value()) << "a file taken was not whole packets";
    for (const auto& packet : *packets) {
      auto gift = testing::split_gift_text(packet.text, art.size());
      ASSERT_TRUE(gift.has_value());
      EXPECT_EQ(gift->art, art);
      taken.insert(gift->alias);
    }
  }
  EXPECT_EQ(told_sent.size(), static_cast<std::size_t>(kDoors * kGiftsEach));
  EXPECT_EQ(taken, told_sent);
  EXPECT_EQ(testing::outbound_files(net).size(), 0u);
  EXPECT_EQ(testing::strays(net, {"BBSDATA.NET"}), std::vector<std::string>{});
}

// Something in PWRENLOW.NET's place that is no file of gifts stays as it is;
// the gift goes out under the next name.
TEST(OutboundNames, ThingInTheFirstNamesPlaceStaysAndTheGiftTakesTheNext) {
  auto board = make_board();
  const std::string taken = board->host_path("NET\\PWRENLOW.NET");
  ASSERT_EQ(::mkfifo(taken.c_str(), 0644), 0);
  auto run = testing::run_door(board->root(), "x1SYSOP\r12\rnnxq");
  EXPECT_NE(run.output.find(kSent), std::string::npos);
  struct stat info {};
  ASSERT_EQ(::lstat(taken.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  auto packets = testing::walk_packets(read_file(board->host_path("NET\\PWRN0001.NET")));
  ASSERT_TRUE(packets.has_value());
  EXPECT_EQ(packets->size(), 1u);
}

// ---- A directory sync that fails ------------------------------------------

/// The door with fsync on a directory failing (EIO) after `what` happened
/// to the gift's name since its rename.
DoorOptions failing_directory_sync(const std::string& what) {
  return with_faults({{"WRENLOW_FAULT_DIRECTORY_SYNC", what}});
}

// A gift is told not sent when its name cannot be put on the disk. Its name
// is taken back only while it is still that gift: by then the network
// software may have taken it, and another door may have published its own
// gift under the same name, which must stay.
TEST(DirectorySyncFault, IsToldAndRemovesNoOtherDoorsGift) {
  if (kDoorIsStatic) GTEST_SKIP() << "the door is linked static: no preload reaches it";
  const std::string failure =
      "user #12 (RED DRAGON) could not send Flowers: cannot sync the network directory NET\\ (./NET): "
      "Input/output error";
  const std::string left_alone = "; PWRENLOW.NET is no longer this gift's file and is left as it is";
  struct Case {
    const char* name;
    const char* what;
    std::vector<testing::OutboundFile> left;
    std::string log_line;
  } cases[] = {
      {"the sync fails", "eio", {}, failure},
      {"the network software took the gift first", "taken", {}, failure + left_alone},
      {"another door's gift has its name by then", "replaced", {{"PWRENLOW.NET", "another door's gift"}},
       failure + left_alone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto board = make_board();
    const std::string net = board->host_path("NET");
    DoorProcess door(board->root(), failing_directory_sync(c.what));
    door.type("x1SYSOP\r12\rnyxq");
    door.end_input();
    EXPECT_EQ(door.wait_exit(), 0);
    EXPECT_NE(door.output().find(not_sent("The board's disk could not take the gift.")), std::string::npos)
        << door.output();
    EXPECT_EQ(door.output().find(kSent), std::string::npos);
    const std::vector<testing::OutboundFile> files = testing::outbound_files(net);
    ASSERT_EQ(files.size(), c.left.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
      EXPECT_EQ(files[i].name, c.left[i].name);
      EXPECT_EQ(files[i].bytes, c.left[i].bytes);
    }
    EXPECT_EQ(testing::strays(net, {"BBSDATA.NET"}), std::vector<std::string>{});
    const std::string log = read_file(board->host_path("WRENLOW.LOG"));
    ASSERT_GE(log.size(), 20u) << log;
    EXPECT_EQ(log.substr(20), c.log_line + "\n");  // after "YYYY-MM-DD HH:MM:SS "
  }
}

// ---- Reads of the art cut short ---------------------------------------------

// Every read of the art interrupted once, then giving a few bytes at a time:
// an FTN gift's `|` before `#` must still reach the exporter as the vertical
// line wherever a read ends, or the exporter stops on the colour code.
TEST(ShortArtReads, StillGiveTheExporterNoPipeCode) {
  if (kDoorIsStatic) GTEST_SKIP() << "the door is linked static: no preload reaches it";
  fixture::BoardFixture board(testing::make_temp_dir(), fixture::NameCase::Lower);
  const std::vector<fixture::Wwiv5Network> networks = fixture::standard_wwiv5_networks();
  board.write_wwiv5_board(networks, {1, 12, 42});
  board.write_wrenlow_cfg(fixture::wwiv5_wl_config(networks[1]));
  // A `|` at every place a 5-byte read can end.
  std::string art;
  for (int line = 0; line < 20; ++line) art += "ab|#Ac |#1 x\r\n";
  board.write_art("WLFLOWER.WLX", art);
  const std::string seen = board.root() + "/reads cut short";
  DoorOptions options =
      with_faults({{"WRENLOW_FAULT_SHORT_READS", "5"}, {"WRENLOW_FAULT_SHORT_READS_SEEN", seen}});
  options.args = {board.root() + "/e/1/temp/chain.txt"};
  DoorProcess door(board.root(), options);
  door.type("x1Tansy Sysop\r1:99/7\rnnxq");
  door.end_input();
  EXPECT_EQ(door.wait_exit(), 0);
  EXPECT_NE(door.output().find("Giftmail Sent"), std::string::npos) << door.output();
  ASSERT_GE(read_file(seen).size(), art.size() / 5 - 1) << "the reads were not cut short";

  auto packets = testing::outbound_packets(board.root() + "/net/fidonet");
  ASSERT_TRUE(packets.has_value());
  ASSERT_EQ(packets->size(), 1u);
  const testing::FtnExport exported = testing::networkf_export(packets->front().text, FtnPipeCodes{});
  EXPECT_FALSE(exported.stopped);
  std::string expected = art;
  for (std::size_t at = 0; (at = expected.find("|#", at)) != std::string::npos;) expected[at] = '\xB3';
  std::erase(expected, '\n');  // the exporter keeps each line's CR alone
  EXPECT_NE(exported.text.find(expected), std::string::npos) << exported.text;
}

// ---- A FIFO in a board file's place -----------------------------------------

// Opening a FIFO for reading waits for a writer that never comes; the door
// takes it for the file it cannot read, and says so.
TEST(FifoInPlace, OfEachBoardFileIsToldNotWaitedFor) {
  struct Case {
    const char* file;
    std::string keys;
    std::string expected;
    int exit_status;
  } cases[] = {
      // The caller is told in one line; WRENLOW.LOG says why (below).
      {"CONFIG.DAT", "", wire("\nGifts cannot be sent now; the sysop has been told why.\n"), 1},
      {"DATA\\NETWORKS.DAT", "y",
       wire("\nUnable to open NETWORKS.DAT.\nLooked for it at ./DATA/NETWORKS.DAT: not a regular file\n"), 1},
      {"CHAIN.TXT", "", wire("\n\r^C7Your caller record (CHAIN.TXT) cannot be read, so no gift can be sent.\n\r"), 1},
      {"NET\\BBSDATA.NET", "x1SYSOP\r12\rxq",
       wire("^C7The node list (BBSDATA.NET) cannot be read, so no gift can be sent."), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    auto board = make_board();
    // The set-up, which reads NETWORKS.DAT, runs for the sysop alone.
    if (std::string(c.file) == "DATA\\NETWORKS.DAT") {
      ::unlink(board->host_path("WRENLOW.CFG").c_str());
      board->write_chain_txt(fixture::wwiv4_chain_txt(1, "SAMPLE SYSOP", true));
    }
    const std::string path = board->host_path(c.file);
    ::unlink(path.c_str());
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    DoorProcess door(board->root());
    door.type(c.keys);
    door.end_input();
    EXPECT_EQ(door.wait_exit(5000), c.exit_status) << door.output();
    EXPECT_NE(door.output().find(c.expected), std::string::npos) << door.output();
    if (std::string(c.file) == "CONFIG.DAT") {
      EXPECT_NE(testing::read_file(board->host_path("WRENLOW.LOG"))
                    .find(" stopped at start-up: Unable to open CONFIG.DAT (WWIV 4.2x) or config.json (WWIV 5).  "
                          "Run Wrenlow from your WWIV directory.\n"),
                std::string::npos);
    }
  }
}

// ---- Pipes a board hands over non-blocking ----------------------------------

// Keys that are not there yet and a caller stream that is full for a moment
// are waits, not a hang-up: the visit goes on, and every byte arrives.
TEST(NonBlockingPipes, AreWaitedOnNotTakenForAHangUp) {
  const std::string art(1 << 20, '\xb1');
  auto board = make_board(art);
  DoorOptions options;
  options.non_blocking = true;
  DoorProcess door(board->root(), options);
  ASSERT_TRUE(door.wait_for("Please Press A Key"));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // no key yet
  EXPECT_TRUE(door.running());
  door.type("xP1");
  // The art is more than the pipe holds; reading nothing for a while fills it.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_TRUE(door.wait_for("Please Press A Key\x03" "7]\x03" "0\r\n\r"));
  door.type("xqq");
  door.end_input();
  EXPECT_EQ(door.wait_exit(), 0);
  EXPECT_NE(door.output().find(wire("Now Previewing Flowers...^C0\n\r") + art), std::string::npos);
  EXPECT_TRUE(door.output().ends_with(wire("\f^C3Returning to Wrenfield Sample Board...\n\r")));
}

// ---- A fault at every question, on a terminal -------------------------------

struct QuestionFault {
  const char* question;
  std::string keys_before;  // after choosing gift 1
  std::string prompt;       // what shows the question is asked
};

// A hang-up leaves the pty's settings unreadable to anyone (EIO), so after it
// only the door's end and the missing packet can be checked.
enum class Fault { sighup, sigterm, hang_up };

TEST(FaultAtEveryQuestion, SendsNothingAndRestoresTheTerminal) {
  const std::vector<QuestionFault> questions = {
      {"destination user", "", "Number to Send To\r\n\r: "},
      {"destination node", "SYSOP\r", "(Or press ENTER for this system)\r\n\r@"},
      {"note wanted", "SYSOP\r12\r", "add to your gift (Y/N)?"},
      {"note text", "SYSOP\r12\ry", "(60 Characters) Message\r\n\r:"},
      {"anonymity", "SYSOP\r12\rn", "remain anonymous (Y/N)?"},
  };
  const std::vector<std::pair<Fault, const char*>> faults = {
      {Fault::sighup, "SIGHUP"}, {Fault::sigterm, "SIGTERM"}, {Fault::hang_up, "hang-up"}};
  for (const QuestionFault& question : questions) {
    for (const auto& [fault, fault_name] : faults) {
      SCOPED_TRACE(std::string(question.question) + ", " + fault_name);
      auto board = make_board();
      testing::PtySession session({WRENLOW_BINARY}, board->root());
      ASSERT_TRUE(session.wait_for("Please Press A Key"));
      session.type("x");
      ASSERT_TRUE(session.wait_for("'Q' to Quit"));
      session.type("1" + question.keys_before);
      ASSERT_TRUE(session.wait_for(question.prompt));
      switch (fault) {
        case Fault::sighup: ::kill(session.pid(), SIGHUP); break;
        case Fault::sigterm: ::kill(session.pid(), SIGTERM); break;
        case Fault::hang_up: session.hang_up(); break;
      }
      int status = session.wait_exit().value_or(-1);
      if (fault == Fault::sighup) {
        EXPECT_EQ(status, 128 + SIGHUP);
      } else if (fault == Fault::sigterm) {
        EXPECT_EQ(status, 128 + SIGTERM);
      } else {
        EXPECT_NE(status, -1) << "the door did not end";
      }
      EXPECT_EQ(testing::outbound_files(board->host_path("NET")).size(), 0u);
      EXPECT_EQ(testing::strays(board->host_path("NET"), {"BBSDATA.NET"}), std::vector<std::string>{});
      if (fault != Fault::hang_up) {
        EXPECT_TRUE(session.settings_restored());
      }
    }
  }
}

// The one question read through the terminal's own line editing: its
// end-of-file and signal keys are keys there too, not an end of the visit.
// The end-of-file and interrupt keys of the terminal reach the door as bytes,
// not as an end or a signal, and as control bytes never reach the name.
TEST(FaultAtEveryQuestion, ControlKeysAtTheUserLineEndNothingAndAreDropped) {
  auto board = make_board();
  testing::PtySession session({WRENLOW_BINARY}, board->root());
  ASSERT_TRUE(session.wait_for("Please Press A Key"));
  const std::string eof(1, static_cast<char>(session.settings().c_cc[VEOF]));
  const std::string intr(1, static_cast<char>(session.settings().c_cc[VINTR]));
  session.type("x");
  ASSERT_TRUE(session.wait_for("'Q' to Quit"));
  session.type("1");
  ASSERT_TRUE(session.wait_for("Number to Send To\r\n\r: "));
  session.type(eof + intr + "SYSOP\r");
  ASSERT_TRUE(session.wait_for("(Or press ENTER for this system)\r\n\r@"));
  session.type("12\rnnxQ");
  EXPECT_EQ(session.wait_exit(), 0);
  auto packets = testing::walk_packets(read_file(board->host_path("NET\\PWRENLOW.NET")));
  ASSERT_TRUE(packets.has_value());
  ASSERT_EQ(packets->size(), 1u);
  EXPECT_TRUE(packets->front().text.starts_with("SYSOP" + std::string(1, '\0')));
  EXPECT_TRUE(session.settings_restored());
}

// ---- Board directories the door cannot use ----------------------------------

/// A user other than us to run the door as, so permission bits count even
/// when the tests run as root; -1 when we are not root (they count already).
int other_user() { return ::geteuid() == 0 ? 65534 : -1; }

/// Let another user read the whole board.
void open_to_all(const std::string& root) {
  ::chmod(root.c_str(), 0755);
  for (const std::string& name : tree(root)) {
    std::string path = root + "/" + name;
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) ::chmod(path.c_str(), S_ISDIR(info.st_mode) ? 0755 : 0644);
  }
}

struct BoardFault {
  const char* name;
  std::function<void(fixture::BoardFixture&)> spoil;
  std::string keys;          // from the welcome key to Q
  std::string expected;      // on the caller stream
  bool as_other_user = false;
  /// The line WRENLOW.LOG gets after its date and time (host paths are
  /// relative to the board directory the door runs in); empty when nothing
  /// is logged.
  std::string log_line = "";
};

TEST(BoardFaults, EachIsToldAndLeavesNoFileBehind) {
  const std::string sent_keys = "x1SYSOP\r12\rnyxq";
  const std::vector<BoardFault> cases = {
      {"network directory missing",
       [](fixture::BoardFixture& board) {
         // The board lists the network where its directory is no more.
         const net_networks_rec gone{kTestNet.name, "NET\\GONE\\", kTestNet.sysnum};
         board.write_networks_dat("DATA\\", {gone});
         board.write_wrenlow_cfg(fixture::standard_wl_config(gone));
       },
       "x1SYSOP\r12\rxq",
       wire("@12\n\r^C7The node list (BBSDATA.NET) cannot be read, so no gift can be sent.\n\r"), false,
       "user #12 (RED DRAGON) could not send Flowers: cannot read the node list NET\\GONE\\BBSDATA.NET "
       "(./NET/GONE/BBSDATA.NET): No such file or directory"},
      {"network directory read-only", [](fixture::BoardFixture& board) {
         open_to_all(board.root());
         ::chmod(board.root().c_str(), 0777);  // the log may still be written
         ::chmod(board.host_path("NET").c_str(), 0555);
       },
       sent_keys, not_sent("The network directory cannot be written."), true,
       "user #12 (RED DRAGON) could not send Flowers: cannot open a new outbound file in NET\\ (./NET): "
       "Permission denied"},
      // It may make files there but not read the directory, so the name a
      // gift would get could never be synced: no gift is written at all.
      {"network directory writable but not readable", [](fixture::BoardFixture& board) {
         open_to_all(board.root());
         ::chmod(board.root().c_str(), 0777);
         ::chmod(board.host_path("NET").c_str(), 0733);
       },
       sent_keys, not_sent("The network directory cannot be written."), true,
       "user #12 (RED DRAGON) could not send Flowers: cannot open the network directory NET\\ (./NET): "
       "Permission denied"},
      {"art directory missing, sending",
       [](fixture::BoardFixture& board) { std::filesystem::remove_all(board.host_path("WRENLOW")); },
       "x1xq", wire("^C7The art for this gift cannot be opened, so it cannot be sent.\n\r"), false,
       "user #12 (RED DRAGON) could not send Flowers: cannot open the art .\\WRENLOW\\WLFLOWER.WLX "
       "(./WRENLOW/WLFLOWER.WLX): No such file or directory"},
      {"art directory missing, previewing",
       [](fixture::BoardFixture& board) { std::filesystem::remove_all(board.host_path("WRENLOW")); },
       "xP1xqq",
       wire("^C7Now Previewing Flowers...^C0\n\r^C1Sorry, this gift is not installed on this board yet.\n\r")},
  };
  for (const BoardFault& fault : cases) {
    SCOPED_TRACE(fault.name);
    auto board = make_board();
    fault.spoil(*board);
    const std::vector<std::string> before = tree(board->root());
    DoorOptions options;
    if (fault.as_other_user) options.as_user = other_user();
    DoorProcess door(board->root(), options);
    door.type(fault.keys);
    door.end_input();
    EXPECT_EQ(door.wait_exit(), 0);
    EXPECT_NE(door.output().find(fault.expected), std::string::npos) << door.output();
    EXPECT_EQ(door.output().find(kSent), std::string::npos);
    EXPECT_TRUE(door.output().ends_with(wire("\f^C3Returning to Wrenfield Sample Board...\n\r")))
        << "the visit did not go on to its end";
    std::vector<std::string> expected_tree = before;
    if (!fault.log_line.empty()) {
      expected_tree.push_back("WRENLOW.LOG");
      std::sort(expected_tree.begin(), expected_tree.end());
      std::string log = read_file(board->host_path("WRENLOW.LOG"));
      // "YYYY-MM-DD HH:MM:SS " in front of the line.
      ASSERT_EQ(log.size(), 20 + fault.log_line.size() + 1) << log;
      EXPECT_EQ(log.substr(20), fault.log_line + "\n");
    }
    EXPECT_EQ(tree(board->root()), expected_tree);
  }
}

TEST(BoardFaults, WrenlowCfgThatCannotBeWrittenIsToldAndNothingIsLeft) {
  const std::vector<std::pair<const char*, std::function<void(fixture::BoardFixture&)>>> cases = {
      {"board directory read-only",
       [](fixture::BoardFixture& board) {
         open_to_all(board.root());
         ::chmod(board.root().c_str(), 0555);
       }},
      // A directory in WRENLOW.CFG's place is no first run at all: it is
      // refused before the set-up (config_e2e_test).
  };
  for (const auto& [name, spoil] : cases) {
    SCOPED_TRACE(name);
    fixture::BoardFixture board(testing::make_temp_dir());
    board.write_standard_board({kTestNet}, {1});
    spoil(board);
    const std::vector<std::string> before = tree(board.root());
    DoorOptions options;
    options.as_user = other_user();
    DoorProcess door(board.root(), options);
    door.type("y");
    door.end_input();
    EXPECT_EQ(door.wait_exit(), 1);
    EXPECT_EQ(door.output(),
              wire("\nWRENLOW.CFG not found.  Creating new configuration file.\n"
                   "\nNetwork  : TESTNET  @1\nConfigure for this network [Y/N]? "
                   "\nUnable to create WRENLOW.CFG.\n"));
    EXPECT_EQ(tree(board.root()), before);
  }
}

// ---- A sysop's log that cannot be written -----------------------------------

// The log is the sysop's; a visit goes on exactly as it would without it.
TEST(UnwritableLog, LeavesTheVisitByteForByteAsItWas) {
  const std::string keys = "x1SYSOP\r12\rnyx" "1#2\r77\r12\rynote\rnx" "q";
  auto reference_board = make_board();
  DoorProcess reference(reference_board->root());
  reference.type(keys);
  reference.end_input();
  ASSERT_EQ(reference.wait_exit(), 0);
  ASSERT_NE(read_file(reference_board->host_path("WRENLOW.LOG")), "");
  auto sizes = [](const std::string& net) {
    std::vector<std::pair<std::string, std::size_t>> files;
    for (const auto& file : testing::outbound_files(net)) files.emplace_back(file.name, file.bytes.size());
    return files;
  };
  const auto reference_files = sizes(reference_board->host_path("NET"));
  ASSERT_EQ(reference_files.size(), 2u);

  const std::vector<std::pair<const char*, std::function<void(fixture::BoardFixture&)>>> cases = {
      {"a directory in its place",
       [](fixture::BoardFixture& board) { ::mkdir(board.host_path("WRENLOW.LOG").c_str(), 0755); }},
      {"a FIFO in its place",
       [](fixture::BoardFixture& board) { ::mkfifo(board.host_path("WRENLOW.LOG").c_str(), 0644); }},
      {"board directory read-only",
       [](fixture::BoardFixture& board) { ::chmod(board.root().c_str(), 0555); }},
  };
  for (const auto& [name, spoil] : cases) {
    SCOPED_TRACE(name);
    auto board = make_board();
    // Open to the other user, so only the spoiling stands between it and the log.
    open_to_all(board->root());
    ::chmod(board->root().c_str(), 0777);
    ::chmod(board->host_path("NET").c_str(), 0777);
    spoil(*board);
    DoorOptions options;
    options.as_user = other_user();
    DoorProcess door(board->root(), options);
    door.type(keys);
    door.end_input();
    EXPECT_EQ(door.wait_exit(), 0);
    EXPECT_EQ(door.output(), reference.output());
    auto packets = testing::outbound_packets(board->host_path("NET"));
    ASSERT_TRUE(packets.has_value());
    EXPECT_EQ(packets->size(), 2u);
    EXPECT_EQ(sizes(board->host_path("NET")), reference_files);
    struct stat info {};
    if (::stat(board->host_path("WRENLOW.LOG").c_str(), &info) == 0) {
      EXPECT_FALSE(S_ISREG(info.st_mode));
    }
  }
}

// ---- Twenty doors at once ---------------------------------------------------

TEST(ManyDoors, TwentySendingAtOnceWriteTwentyWholeFiles) {
  constexpr int kDoors = 20;
  const std::string art(256 * 1024, '\x7e');
  auto board = make_board(art);
  std::vector<std::unique_ptr<DoorProcess>> doors;
  for (int i = 0; i < kDoors; ++i) {
    doors.push_back(std::make_unique<DoorProcess>(board->root()));
    doors.back()->type("x1");
  }
  for (auto& door : doors) ASSERT_TRUE(door->wait_for("Number to Send To"));
  // Each its own user and a note of its own length, so every packet differs in size.
  for (int i = 0; i < kDoors; ++i)
    doors[static_cast<std::size_t>(i)]->type("USER" + std::to_string(i) + "\r12\ry" +
                                             std::string(static_cast<std::size_t>(i + 1), 'n') + "\rnxq");
  for (auto& door : doors) {
    door->end_input();
    EXPECT_EQ(door->wait_exit(), 0);
    EXPECT_NE(door->output().find(kSent), std::string::npos);
  }

  ASSERT_EQ(testing::outbound_files(board->host_path("NET")).size(), static_cast<std::size_t>(kDoors));
  auto packets = testing::outbound_packets(board->host_path("NET"));
  ASSERT_TRUE(packets.has_value()) << "a file does not end at a packet's end";
  ASSERT_EQ(packets->size(), static_cast<std::size_t>(kDoors));
  std::map<std::string, std::string> notes;
  for (const auto& packet : *packets) {
    auto gift = testing::split_gift_text(packet.text, art.size());
    ASSERT_TRUE(gift.has_value());
    EXPECT_EQ(gift->art, art);
    notes[gift->alias] = gift->message;
  }
  ASSERT_EQ(notes.size(), static_cast<std::size_t>(kDoors));
  for (int i = 0; i < kDoors; ++i)
    EXPECT_EQ(notes["USER" + std::to_string(i)],
              "\x1B[0;1;34m[\x1B[0;1;36mMessage\x1B[0;1;34m]:  " + std::string(static_cast<std::size_t>(i + 1), 'n'));
}

}  // namespace
}  // namespace wrenlow
