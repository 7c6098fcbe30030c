// The networks a door serves: the set-up's further questions, WRENLOW.INI
// beside WRENLOW.CFG, and the check at every start that the board still has
// each network as the set-up found it. The built door in real board
// directories, keys through a pipe, standard error kept apart.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "config/ftn/ftn_kind.h"
#include "config/wwivnet/wwivnet_kind.h"
#include "giftmail/network_kinds.h"
#include "config/config.h"
#include "platform/memory_terminal.h"
#include "tests/support/run_door.h"
#include "tests/support/wire.h"
#include "tools/fixture/board_fixture.h"

namespace wrenlow {
namespace {

using fixture::Wwiv5NetType;
using fixture::Wwiv5Network;
using testing::file_exists;
using testing::read_file;
using testing::wire;

// This line opens the output of each first start on a board without WRENLOW.CFG. The tests compare
// whole outputs against such pieces joined in order, so an extra, missing or reordered line fails
// them.
const std::string kNotFound = wire("\nWRENLOW.CFG not found.  Creating new configuration file.\n");
const std::string kComplete = wire("\nConfiguration Complete.\n");
// This is the caller's whole output when the door stops at start-up. The reason goes to the logs,
// so the line stays the same whatever the report says.
const std::string kCannotSendNow = wire("\nGifts cannot be sent now; the sysop has been told why.\n");

// This is the question asked until one network is accepted, the one WRENLOW.CFG will hold. After
// "n" to TESTNET, ARPANET is still offered in this wording, which lets a test see which stage the
// set-up is in.
std::string first_offer(const std::string& name, const std::string& address) {
  return wire("\nNetwork  : " + name + "  " + address + "\nConfigure for this network [Y/N]? ");
}
// The wording changes once a network has been accepted. The answers from here on decide which
// sections WRENLOW.INI gets besides that network's own.
std::string further_offer(const std::string& name, const std::string& address) {
  return wire("\nNetwork  : " + name + "  " + address + "\nAlso send gifts on this network [Y/N]? ");
}

const std::string kIniComment =
    "; Wrenlow sends gifts on each network below, WRENLOW.CFG's among them.\n"
    "; At every start each one must be on the board as written here, or the\n"
    "; door stops and says what differs. Delete this file to send gifts on\n"
    "; WRENLOW.CFG's network alone, or WRENLOW.CFG to run the set-up again.\n";

// The leading blank line separates a section from whatever stands before it, so sections can be
// joined in the order chosen. The directory goes in as given, with its own kind of separators.
std::string wwivnet_section(const std::string& name, const std::string& dir, unsigned sysnum) {
  return "\n[" + name + "]\ntype = wwivnet\ndir = " + dir + "\nsysnum = " + std::to_string(sysnum) + "\n";
}
// An FTN section has one line more than a WWIVnet one, which moves the line numbers of whatever
// follows it. The address is written in the full form the set-up question shows, domain included.
std::string fido_section(const std::string& name, const std::string& dir, unsigned sysnum,
                         const std::string& address) {
  return "\n[" + name + "]\ntype = fido\ndir = " + dir + "\nsysnum = " + std::to_string(sysnum) +
         "\nfido_address = " + address + "\n";
}

/// WRENLOW.CFG as the set-up writes it for the standard board's names.
std::string cfg_bytes(std::string_view net_directory, std::string_view net_name, std::uint16_t node) {
  // The record has a fixed size of 338 bytes and starts all zero, so the rest of each text field
  // stays zero after its text. Each replace below puts in as many bytes as it takes out. A count
  // that differed from its text's length would shift the later fields.
  std::string bytes(338, '\0');
  bytes.replace(0, 22, "Wrenfield Sample Board");
  bytes.replace(51, 12, "555-010-0100");
  bytes.replace(64, 12, "Sample Sysop");
  // The count is the text's own size, so nothing moves. The directory must end before offset 316,
  // where the name starts, and the name before 332, where the node number starts, because nothing
  // here cuts a longer text.
  bytes.replace(115, net_directory.size(), net_directory);
  bytes.replace(316, net_name.size(), net_name);
  // The node number is stored low byte first: node 7 gives the bytes 07 00, and 300 (0x012C) would
  // give 2C 01.
  bytes[332] = static_cast<char>(node & 0xFF);
  bytes[333] = static_cast<char>(node >> 8);
  return bytes;
}

// One run of the door: what the caller saw and the exit status in `run`, and standard error by
// itself, so a test can tell a message meant for the sysop's shell from one the caller got.
struct Start {
  testing::DoorRun run;
  std::string standard_error;
};

// Runs the door once in the board directory with `keys` as its input. It looks for the WWIV 5
// chain file at each call, so a test that removes that file gets a start without the argument and
// need not say so.
Start start(const std::string& root, const std::string& keys) {
  // The file for standard error has a temporary directory of its own. Under `root` it would show
  // up in the path lists the tests compare before and after a start.
  const std::string errors = testing::make_temp_dir() + "/stderr";
  testing::DoorOptions options;
  options.stderr_file = errors;
  // As each host starts the door: WWIV 5 names node 1's chain file ("%C").
  if (file_exists(root + "/e/1/temp/chain.txt")) options.args = {"e/1/temp/chain.txt"};
  // Members in a braced list are initialised from left to right, so the door has run before its
  // standard error is read. Ordinary function arguments would not promise that order.
  Start started{testing::run_door(root, keys, options), read_file(errors)};
  std::filesystem::remove_all(std::filesystem::path(errors).parent_path());
  return started;
}

/// The door stops before the menu: one line to the caller, `report` in
/// WRENLOW.LOG (and in WWIV 5's sysop log of the node), none on standard
/// error while a caller is on the line, status 1, and no file but the logs
/// written. Run from a shell, with no chain file, the report is on standard
/// error too.
void expect_stopped(const std::string& root, const std::string& keys, const std::string& report) {
  const std::string log_path = root + "/WRENLOW.LOG";
  const std::string wwiv5_chain = root + "/e/1/temp/chain.txt";
  // The chain file tells the two kinds of board apart. The answer is kept, because the file is
  // removed further down and the path to restore depends on it.
  const bool wwiv5 = file_exists(wwiv5_chain);
  const std::string board_log_path = root + "/gfiles/inst-001.log";
  // The directory is made before the list of paths is taken, so that it is not counted as
  // something the door left behind.
  if (wwiv5) std::filesystem::create_directories(root + "/gfiles");
  // Logs of an earlier start go first. What is read afterwards is then this start's report alone,
  // and `before` is a list without either log.
  std::filesystem::remove(log_path);
  std::filesystem::remove(board_log_path);
  std::vector<std::string> before = testing::paths_below(root);
  Start started = start(root, keys);
  EXPECT_EQ(started.run.output, kCannotSendNow);
  EXPECT_EQ(started.run.exit_status, 1);
  EXPECT_EQ(started.standard_error, "");
  // The stamp is 10 characters of date, a space, 8 of time and a space, 20 in all. The size is
  // asserted first because substr(20) throws on a shorter string, as when no log was written.
  // Comparing all the rest also shows that exactly one line was added.
  std::string log = read_file(log_path);
  // "YYYY-MM-DD HH:MM:SS " in front of the line.
  ASSERT_GE(log.size(), 20u);
  EXPECT_EQ(log.substr(20), "stopped at start-up: " + report + "\n");
  if (wwiv5) {
    // The node's sysop log has other conventions than WRENLOW.LOG: an indent and the door's name
    // in place of the time stamp, and a carriage return before the line feed.
    EXPECT_EQ(read_file(board_log_path), "   Wrenlow: stopped at start-up: " + report + "\r\n");
  }
  // With both logs taken away, the paths must be the same as before the start. A WRENLOW.CFG,
  // WRENLOW.INI or temporary file made on the way to stopping would show here.
  std::filesystem::remove(log_path);
  std::filesystem::remove(board_log_path);
  EXPECT_EQ(testing::paths_below(root), before);

  // The second half starts the same board as from a shell. The chain file's bytes are kept in
  // memory, since the board needs it again for the next case.
  const std::string chain_path = wwiv5 ? wwiv5_chain : root + "/CHAIN.TXT";
  const std::string chain = read_file(chain_path);
  std::filesystem::remove(chain_path);
  started = start(root, keys);
  EXPECT_EQ(started.run.output, kCannotSendNow);
  EXPECT_EQ(started.run.exit_status, 1);
  EXPECT_EQ(started.standard_error, "wrenlow: " + report + "\n");
  log = read_file(log_path);
  ASSERT_GE(log.size(), 20u);
  EXPECT_EQ(log.substr(20), "stopped at start-up: " + report + "\n");
  // Only WRENLOW.LOG is removed this time. A line in the node's sysop log, written although no
  // node is in use, would therefore appear as an extra path in the last comparison.
  std::filesystem::remove(log_path);
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the paths are listed. Binary mode gives back the same bytes.
  std::ofstream(chain_path, std::ios::binary) << chain;
  EXPECT_EQ(testing::paths_below(root), before);
}

// The opposite of expect_stopped: the door must get as far as the main menu, leave with status 0
// and write nothing to standard error. Output and error text are added to a failure, since a door
// that stopped says why there.
void expect_visit(const std::string& root) {
  Start started = start(root, "\rQ");
  EXPECT_EQ(started.run.exit_status, 0) << started.run.output << started.standard_error;
  EXPECT_NE(started.run.output.find("Main Menu"), std::string::npos) << started.run.output;
  EXPECT_EQ(started.standard_error, "");
}

// This text has no full stop at its end because a report goes on in one of two ways: with "."
// where WRENLOW.CFG's own network differs or there is no WRENLOW.INI, or with kOrTestnetAlone
// where a further network differs.
const std::string kSetUpAgain = ". The board's networks have changed since the set-up: delete WRENLOW.CFG to set up again";
// Deleting WRENLOW.INI helps only while TESTNET itself still agrees with the board. Reports about
// TESTNET therefore leave this advice out.
const std::string kOrTestnetAlone = ", or WRENLOW.INI to send gifts on \"TESTNET\" alone.";

// ---- A WWIV 5 board on two WWIVnet-style networks and one FTN network ---------

const Wwiv5Network kTestnet{Wwiv5NetType::wwivnet, "TESTNET", "net/testnet/", 1};
const Wwiv5Network kArpanet{Wwiv5NetType::wwivnet, "ARPANET", "net/arpanet/", 7};
// The sysnum is 1, as TESTNET's is, so a number alone does not tell these networks apart. The name
// and the domain in the address are in lower case while the nodelist base is in capitals, and each
// is expected back as written here.
const Wwiv5Network kFsxnet{Wwiv5NetType::fido, "fsxnet", "net/fsxnet/", 1, "21:2/999@fsxnet", "FSXNET"};

// Each test gets a new board in a new temporary directory, because the test framework builds the
// fixture anew and calls SetUp for each one. Tests may rewrite networks.json or delete set-up
// files without touching one another.
class Wwiv5Networks : public ::testing::Test {
 protected:
  void SetUp() override {
    board_ = std::make_unique<fixture::BoardFixture>(testing::make_temp_dir(), fixture::NameCase::Lower);
    board_->write_wwiv5_board({kTestnet, kArpanet, kFsxnet}, {1, 3, 7, 12});
  }
  const std::string& root() const { return board_->root(); }
  std::string ini() const { return read_file(root() + "/WRENLOW.INI"); }
  /// networks.json changed after the set-up.
  void board_now_lists(const std::vector<Wwiv5Network>& networks) { board_->write_networks_json("data", networks); }
  // Accepts TESTNET for WRENLOW.CFG and the other two as further networks. A failed ASSERT in a
  // helper leaves just the helper: the failure is recorded, but the calling test goes on.
  void set_up_on_all_three() {
    Start setup = start(root(), "yyy");
    ASSERT_EQ(setup.run.exit_status, 0) << setup.run.output;
  }
  std::unique_ptr<fixture::BoardFixture> board_;
};

// The keys answer the networks in the order networks.json lists them: yes to TESTNET, no to
// ARPANET, yes to fsxnet. ARPANET must then be missing from WRENLOW.INI, and the door must start
// from the two files just written.
TEST_F(Wwiv5Networks, TheSetUpOffersEachFurtherNetworkAndKeepsTheChosenInWrenlowIni) {
  Start setup = start(root(), "yny");
  EXPECT_EQ(setup.run.output, kNotFound + first_offer("TESTNET", "@1") + further_offer("ARPANET", "@7") +
                                  further_offer("fsxnet", "21:2/999@fsxnet") + kComplete);
  EXPECT_EQ(setup.run.exit_status, 0);
  EXPECT_EQ(setup.standard_error, "");
  // WRENLOW.CFG exactly as for one network; WRENLOW.INI its network and the one taken.
  EXPECT_EQ(read_file(root() + "/WRENLOW.CFG"), cfg_bytes("net/testnet/", "TESTNET", 1));
  EXPECT_EQ(ini(), kIniComment + wwivnet_section("TESTNET", "net/testnet/", 1) +
                       fido_section("fsxnet", "net/fsxnet/", 1, "21:2/999@fsxnet"));
  expect_visit(root());
}

// A network declined before the first is taken is not offered again as a further one: TESTNET gets
// "n" once and does not come back. ARPANET then fills WRENLOW.CFG and leads WRENLOW.INI.
TEST_F(Wwiv5Networks, TheFurtherQuestionsFollowTheNetworkTakenFirst) {
  // ARPANET declined as the first; fsxnet is then the only one left to offer.
  Start setup = start(root(), "nyy");
  EXPECT_EQ(setup.run.output, kNotFound + first_offer("TESTNET", "@1") + first_offer("ARPANET", "@7") +
                                  further_offer("fsxnet", "21:2/999@fsxnet") + kComplete);
  EXPECT_EQ(read_file(root() + "/WRENLOW.CFG"), cfg_bytes("net/arpanet/", "ARPANET", 7));
  EXPECT_EQ(ini(), kIniComment + wwivnet_section("ARPANET", "net/arpanet/", 7) +
                       fido_section("fsxnet", "net/fsxnet/", 1, "21:2/999@fsxnet"));
}

// An arrow key comes as an escape sequence: one key, and no answer.
TEST_F(Wwiv5Networks, AnEscapeSequenceAtAFurtherQuestionAnswersNothing) {
  // The answers are y, y and n, with an arrow key before the second and the third. Both forms
  // terminals send are tried, ESC [ A and ESC O B. If part of a sequence were taken as an answer,
  // the later keys would fall on the wrong questions.
  Start setup = start(root(), "y\x1b[Ay\x1bOBn");
  EXPECT_EQ(setup.run.output, kNotFound + first_offer("TESTNET", "@1") + further_offer("ARPANET", "@7") +
                                  further_offer("fsxnet", "21:2/999@fsxnet") + kComplete);
  EXPECT_EQ(ini(), kIniComment + wwivnet_section("TESTNET", "net/testnet/", 1) +
                       wwivnet_section("ARPANET", "net/arpanet/", 7));
}

// One WWIVnet network needs no second file, since WRENLOW.CFG already holds its name, directory
// and number. Declining both further offers must therefore give the same result as a board with a
// single network.
TEST_F(Wwiv5Networks, NoFurtherNetworkTakenIsNoWrenlowIni) {
  Start setup = start(root(), "ynn");
  EXPECT_EQ(setup.run.output, kNotFound + first_offer("TESTNET", "@1") + further_offer("ARPANET", "@7") +
                                  further_offer("fsxnet", "21:2/999@fsxnet") + kComplete);
  EXPECT_EQ(read_file(root() + "/WRENLOW.CFG"), cfg_bytes("net/testnet/", "TESTNET", 1));
  EXPECT_FALSE(file_exists(root() + "/WRENLOW.INI"));
}

// An FTN network as WRENLOW.CFG's: WRENLOW.CFG holds neither its kind nor its
// address, so WRENLOW.INI keeps them, even with no further network.
TEST_F(Wwiv5Networks, AnFtnNetworkTakenFirstIsKeptInWrenlowIniToo) {
  // Two refusals keep the first wording up to the last network. WRENLOW.CFG then holds only
  // fsxnet's directory, name and sysnum 1, and the one section of WRENLOW.INI adds the kind and
  // the address.
  Start setup = start(root(), "nny");
  EXPECT_EQ(setup.run.output, kNotFound + first_offer("TESTNET", "@1") + first_offer("ARPANET", "@7") +
                                  first_offer("fsxnet", "21:2/999@fsxnet") + kComplete);
  EXPECT_EQ(read_file(root() + "/WRENLOW.CFG"), cfg_bytes("net/fsxnet/", "fsxnet", 1));
  EXPECT_EQ(ini(), kIniComment + fido_section("fsxnet", "net/fsxnet/", 1, "21:2/999@fsxnet"));
}

// A set-up run again (WRENLOW.CFG deleted, as the door tells a sysop) leaves
// no WRENLOW.INI of the old one behind.
TEST_F(Wwiv5Networks, ASetUpAgainForOneNetworkRemovesTheOldWrenlowIni) {
  set_up_on_all_three();
  ASSERT_TRUE(file_exists(root() + "/WRENLOW.INI"));
  // A missing WRENLOW.CFG is what starts the set-up, whether or not WRENLOW.INI is there. The old
  // list still names ARPANET and fsxnet at this point.
  std::filesystem::remove(root() + "/WRENLOW.CFG");
  Start again = start(root(), "ynn");
  EXPECT_EQ(again.run.exit_status, 0) << again.run.output;
  EXPECT_FALSE(file_exists(root() + "/WRENLOW.INI"));
  board_now_lists({kTestnet});  // the others no longer matter
  // If the old WRENLOW.INI were still in force, this start would stop, because the board no longer
  // lists two of the networks it named.
  expect_visit(root());
}

// Two keys for three questions: the input ends at fsxnet's. Two networks are accepted by then, yet
// neither is kept, so files are written only after the last answer. The unchanged paths show that
// no log is written either.
TEST_F(Wwiv5Networks, AHangUpAtAFurtherQuestionWritesNothing) {
  const std::vector<std::string> before = testing::paths_below(root());
  Start setup = start(root(), "yy");
  EXPECT_EQ(setup.run.output, kNotFound + first_offer("TESTNET", "@1") + further_offer("ARPANET", "@7") +
                                  further_offer("fsxnet", "21:2/999@fsxnet"));
  EXPECT_EQ(setup.run.exit_status, 1);
  EXPECT_EQ(testing::paths_below(root()), before);
}

TEST_F(Wwiv5Networks, AWrenlowIniThatCannotBeWrittenLeavesNeitherFile) {
  testing::DoorOptions options;
  options.file_size_limit = 300;  // WRENLOW.INI is longer; WRENLOW.CFG would fit
  const std::vector<std::string> before = testing::paths_below(root());
  testing::DoorRun setup = testing::run_door(root(), "yyy", options);
  // Just the end of the output is compared, as the questions before it are covered by other tests.
  // The last line must be the failure and not "Configuration Complete."
  EXPECT_TRUE(setup.output.ends_with(wire("\nUnable to create WRENLOW.INI.\n"))) << setup.output;
  EXPECT_EQ(setup.exit_status, 1);
  EXPECT_EQ(testing::paths_below(root()), before);  // no temporary file left either
}

// The set-up runs once and its files stay as they are, while networks.json is rewritten for each
// case. This works because expect_stopped makes sure that a stopped door leaves the board's files
// in place.
TEST_F(Wwiv5Networks, EachNetworkServedIsCheckedAgainstNetworksJsonAtEveryStart) {
  set_up_on_all_three();
  expect_visit(root());

  // The copies below each change one thing in a network, so a report can be traced to that change.
  // This name differs in the case of one letter, which is enough: the door finds no "fsxnet" and
  // points to the network in the same directory instead.
  Wwiv5Network renamed = kFsxnet;
  renamed.name = "fsxNet";
  Wwiv5Network new_sysnum = kTestnet;
  new_sysnum.sysnum = 2;
  Wwiv5Network new_address = kFsxnet;
  new_address.fido_address = "21:2/998@fsxnet";
  // The point counts as part of the address. 999 without a point equals 999.0, as a later board in
  // this test shows, but 999.1 is another address.
  Wwiv5Network new_point = kFsxnet;
  new_point.fido_address = "21:2/999.1@fsxnet";
  Wwiv5Network new_domain = kFsxnet;
  new_domain.fido_address = "21:2/999@fsxnet2";
  Wwiv5Network unreadable_address = kFsxnet;
  unreadable_address.fido_address = "21:2/999@fsx.net";
  Wwiv5Network moved = kArpanet;
  moved.dir = "net/arpa2/";
  Wwiv5Network now_fido = kArpanet;
  now_fido.type = Wwiv5NetType::fido;
  now_fido.fido_address = "7:1/7";
  // The FTN address stays in this copy although the type is now WWIVnet. The expected report does
  // not mention it, because the kind decides what is shown.
  Wwiv5Network now_wwivnet = kFsxnet;
  now_wwivnet.type = Wwiv5NetType::wwivnet;
  // A network of this type is treated as if it were not in the list, so the report is the same as
  // for one removed.
  Wwiv5Network now_internet = kArpanet;
  now_internet.type = Wwiv5NetType::internet;

  // This is how a report describes a network: the kind, with the address after it for FTN, then
  // directory and sysnum. The same form is used for what was recorded and what the board has now,
  // so the two can be compared by eye.
  const std::string arpanet = "\"ARPANET\" (wwivnet, dir net/arpanet/, sysnum 7)";
  const std::string fsxnet = "\"fsxnet\" (fido 21:2/999@fsxnet, dir net/fsxnet/, sysnum 1)";
  struct Case {
    const char* name;
    std::vector<Wwiv5Network> board;
    std::string report;
  } cases[] = {
      {"a further network removed", {kTestnet, kFsxnet},
       "WRENLOW.INI names " + arpanet + ", but networks.json has no network \"ARPANET\"" + kSetUpAgain +
           kOrTestnetAlone},
      {"a further network no longer one gifts travel on", {kTestnet, now_internet, kFsxnet},
       "WRENLOW.INI names " + arpanet + ", but networks.json has no network \"ARPANET\"" + kSetUpAgain +
           kOrTestnetAlone},
      {"WRENLOW.CFG's network removed", {kArpanet, kFsxnet},
       "WRENLOW.CFG and WRENLOW.INI name \"TESTNET\" (wwivnet, dir net/testnet/, sysnum 1), but networks.json "
       "has no network \"TESTNET\"" + kSetUpAgain + "."},
      {"the FTN network renamed", {kTestnet, kArpanet, renamed},
       "WRENLOW.INI names " + fsxnet + ", but networks.json has no network \"fsxnet\"; the one in net/fsxnet/ is "
       "\"fsxNet\" (fido 21:2/999@fsxnet, dir net/fsxnet/, sysnum 1)" + kSetUpAgain + kOrTestnetAlone},
      {"WRENLOW.CFG's sysnum changed", {new_sysnum, kArpanet, kFsxnet},
       "WRENLOW.CFG and WRENLOW.INI name \"TESTNET\" (wwivnet, dir net/testnet/, sysnum 1), but networks.json "
       "has \"TESTNET\" (wwivnet, dir net/testnet/, sysnum 2)" + kSetUpAgain + "."},
      {"the FTN address changed", {kTestnet, kArpanet, new_address},
       "WRENLOW.INI names " + fsxnet + ", but networks.json has \"fsxnet\" (fido 21:2/998@fsxnet, dir net/fsxnet/, "
       "sysnum 1)" + kSetUpAgain + kOrTestnetAlone},
      {"the FTN address given a point", {kTestnet, kArpanet, new_point},
       "WRENLOW.INI names " + fsxnet + ", but networks.json has \"fsxnet\" (fido 21:2/999.1@fsxnet, "
       "dir net/fsxnet/, sysnum 1)" + kSetUpAgain + kOrTestnetAlone},
      {"the FTN address in another domain", {kTestnet, kArpanet, new_domain},
       "WRENLOW.INI names " + fsxnet + ", but networks.json has \"fsxnet\" (fido 21:2/999@fsxnet2, "
       "dir net/fsxnet/, sysnum 1)" + kSetUpAgain + kOrTestnetAlone},
      {"the FTN address one WWIV cannot read", {kTestnet, kArpanet, unreadable_address},
       "WRENLOW.INI names " + fsxnet + ", but networks.json has \"fsxnet\" (fido, its \"fido_address\" "
       "\"21:2/999@fsx.net\" no address WWIV can read, dir net/fsxnet/, sysnum 1)" + kSetUpAgain + kOrTestnetAlone},
      {"a directory changed", {kTestnet, moved, kFsxnet},
       "WRENLOW.INI names " + arpanet + ", but networks.json has \"ARPANET\" (wwivnet, dir net/arpa2/, sysnum 7)" +
           kSetUpAgain + kOrTestnetAlone},
      {"a WWIVnet network now FTN", {kTestnet, now_fido, kFsxnet},
       "WRENLOW.INI names " + arpanet + ", but networks.json has \"ARPANET\" (fido 7:1/7, dir net/arpanet/, "
       "sysnum 7)" + kSetUpAgain + kOrTestnetAlone},
      {"the FTN network now WWIVnet", {kTestnet, kArpanet, now_wwivnet},
       "WRENLOW.INI names " + fsxnet + ", but networks.json has \"fsxnet\" (wwivnet, dir net/fsxnet/, sysnum 1)" +
           kSetUpAgain + kOrTestnetAlone},
  };
  // WRENLOW.INI names all three networks in each case, so one that differs stops the door even if
  // the other two agree. The keys would carry a normal visit through to its end, so a door that
  // failed to stop would show the menu.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board_now_lists(c.board);
    expect_stopped(root(), "\rQ", c.report);
  }

  // What names the same board and network is no change; nor is the order of
  // the list, or a network added.
  Wwiv5Network same_address = kFsxnet;
  // Three differences in writing at once: a leading space, a point of 0 and the domain in
  // capitals. Together they still name 21:2/999@fsxnet.
  same_address.fido_address = " 21:2/999.0@FSXNET";
  // A domain missing from networks.json is no difference, whereas another domain, such as fsxnet2
  // above, is one.
  Wwiv5Network no_domain = kFsxnet;
  no_domain.fido_address = "21:2/999";
  // The nodelist base is not among the things checked. WRENLOW.INI does not record it, so the
  // board may change it freely.
  Wwiv5Network other_nodelist = kFsxnet;
  other_nodelist.nodelist_base = "NODELIST";
  for (const std::vector<Wwiv5Network>& board :
       {std::vector{kTestnet, kArpanet, same_address}, std::vector{kTestnet, kArpanet, no_domain},
        std::vector{kTestnet, kArpanet, other_nodelist},
        std::vector{kFsxnet, Wwiv5Network{Wwiv5NetType::wwivnet, "NEWNET", "net/new/", 9}, kArpanet, kTestnet}}) {
    board_now_lists(board);
    expect_visit(root());
  }
}

// wwivconfig saves networks.json with every "dir" absolute and ended by a
// separator: the same directories written so are the same networks, and a
// gift still goes where the set-up found it. A directory that is another
// one, though it is there, still stops the door.
TEST_F(Wwiv5Networks, ADirectoryWrittenAnotherWayIsStillTheNetworksDirectory) {
  set_up_on_all_three();
  // canonical() resolves links and relative parts of the temporary directory's path. It returns no
  // trailing separator, so one is added here before the relative directories are joined on.
  const std::string absolute = std::filesystem::canonical(root()).string() + "/";
  // The directory must exist for the last check below. The door then stops because it is a
  // different directory, and not because nothing is there.
  std::filesystem::create_directories(root() + "/net/arpa2");
  // The network is taken by value, so the shared constants keep the directories the set-up
  // recorded.
  auto written = [](Wwiv5Network network, std::string dir) {
    network.dir = std::move(dir);
    return network;
  };
  for (const std::vector<Wwiv5Network>& board :
       {std::vector{written(kTestnet, absolute + "net/testnet/"), written(kArpanet, absolute + "net/arpanet/"),
                    written(kFsxnet, absolute + "net/fsxnet/")},
        std::vector{written(kTestnet, "net/testnet"), written(kArpanet, "./net/arpanet"),
                    written(kFsxnet, absolute + "net/fsxnet")}}) {
    board_now_lists(board);
    expect_visit(root());
  }
  board_->write_art("WLFLOWER.WLX", "<art>");
  // The board lists "net/testnet" without its separator at this point, left by the last turn of
  // the loop. The gift's file must still appear in the directory the set-up recorded, with the
  // separator between directory and file name.
  Start visit = start(root(), "\r1SAMPLE CALLER\r\rnnxQ");
  EXPECT_NE(visit.run.output.find("Giftmail Sent"), std::string::npos) << visit.run.output;
  EXPECT_TRUE(file_exists(root() + "/net/testnet/pwrenlow.net"));

  board_now_lists({written(kTestnet, absolute + "net/testnet/"), written(kArpanet, absolute + "net/arpa2/"), kFsxnet});
  // The recorded directory is quoted as WRENLOW.INI has it and the board's as networks.json has
  // it, so the sysop can find each text in its own file.
  expect_stopped(root(), "\rQ",
                 "WRENLOW.INI names \"ARPANET\" (wwivnet, dir net/arpanet/, sysnum 7), but networks.json has "
                 "\"ARPANET\" (wwivnet, dir " + absolute + "net/arpa2/, sysnum 7)" + kSetUpAgain + kOrTestnetAlone);
}

// Deleting WRENLOW.INI takes the door back to WRENLOW.CFG's network alone:
// the others are neither served nor checked.
TEST_F(Wwiv5Networks, DeletingWrenlowIniLeavesWrenlowCfgsNetworkAlone) {
  set_up_on_all_three();
  // fsxnet is gone while ARPANET is still listed. That lets the end of the test tell a network no
  // longer served from one no longer on the board.
  board_now_lists({kTestnet, kArpanet});
  expect_stopped(root(), "\rQ",
                 "WRENLOW.INI names \"fsxnet\" (fido 21:2/999@fsxnet, dir net/fsxnet/, sysnum 1), but networks.json "
                 "has no network \"fsxnet\"" + kSetUpAgain + kOrTestnetAlone);
  std::filesystem::remove(root() + "/WRENLOW.INI");
  expect_visit(root());

  // A visit's output does not show which networks are served, so config is also called directly.
  // ARPANET is still on the board, but without WRENLOW.INI it must not be in the result.
  MemoryTerminal terminal("\rQ");
  ConfigOutcome outcome = config(terminal, root(), network_kinds());
  ASSERT_TRUE(outcome.loaded);
  ASSERT_EQ(outcome.networks.size(), 1u);
  EXPECT_EQ(outcome.networks[0].name, "TESTNET");
}

// What the visit gets: each network as the board has it, WRENLOW.CFG's
// first, the others in WRENLOW.INI's order.
TEST_F(Wwiv5Networks, TheVisitGetsEveryNetworkServedInOrder) {
  set_up_on_all_three();
  // No keys are given, because both files exist and the check asks nothing. If the set-up ran
  // again by mistake, it would find no answers.
  MemoryTerminal terminal;
  ConfigOutcome outcome = config(terminal, root(), network_kinds());
  ASSERT_TRUE(outcome.loaded) << terminal.output();
  // This must be an ASSERT, since the loop below indexes three entries and a shorter result would
  // be read past its end.
  ASSERT_EQ(outcome.networks.size(), 3u);
  struct Expected {
    const char* name;
    const char* directory;
    std::uint16_t node;
    const char* ftn_address;  // null on WWIVnet
  } expected[] = {
      {"TESTNET", "net/testnet/", 1, nullptr},
      {"ARPANET", "net/arpanet/", 7, nullptr},
      {"fsxnet", "net/fsxnet/", 1, "21:2/999@fsxnet"},
  };
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(expected[i].name);
    const ServedNetwork& served = outcome.networks[i];
    EXPECT_EQ(served.name, expected[i].name);
    EXPECT_EQ(served.directory, expected[i].directory);
    EXPECT_EQ(served.node_number, expected[i].node);
    // This is null for a network that is not FTN. The next assertion ties it to the expected
    // address, so the pointer may be used once the WWIVnet entries have been skipped.
    const FtnNetwork* ftn = served_ftn_network(served.settings);
    ASSERT_EQ(ftn != nullptr, expected[i].ftn_address != nullptr);
    // Kinds are compared by address, so each kind must be one object that its function returns
    // every time.
    EXPECT_EQ(served.kind, ftn ? &ftn_kind() : &wwivnet_kind());
    if (!ftn) continue;
    EXPECT_EQ(format_ftn_address(ftn->own_address), expected[i].ftn_address);
    EXPECT_EQ(ftn->nodelist_base, "FSXNET");
    EXPECT_EQ(ftn->domain, "fsxnet");
  }
}

// A network whose own address WWIV cannot read is not offered, first or further.
TEST_F(Wwiv5Networks, AnFtnNetworkWithAnAddressWwivCannotReadIsNotOffered) {
  Wwiv5Network dotted = kFsxnet;
  dotted.fido_address = "21:2/999@fsx.net";
  board_->write_networks_json("data", {kTestnet, dotted});
  // One key is enough: after TESTNET is accepted, fsxnet gets a notice instead of a question. With
  // nothing further to take, no WRENLOW.INI is written.
  Start setup = start(root(), "y");
  EXPECT_EQ(setup.run.output, kNotFound + first_offer("TESTNET", "@1") +
                                  wire("\nfsxnet is not offered: its \"fido_address\" in networks.json, "
                                       "\"21:2/999@fsx.net\", is no ZONE:NET/NODE address.\n") +
                                  kComplete);
  EXPECT_FALSE(file_exists(root() + "/WRENLOW.INI"));
}

// A name the set-up has taken already, or one WRENLOW.INI could not hold as
// it is, is not offered as a further network.
TEST_F(Wwiv5Networks, AFurtherNetworkWrenlowIniCannotKeepApartIsNotOffered) {
  // Names become section heads in WRENLOW.INI, so a second TESTNET could not be told from the
  // first, even with another directory and number. "SPACE " ends in a blank, which is why its
  // notice has two blanks after the name. ARPANET, listed last, shows that the set-up goes on
  // after both refusals.
  board_->write_networks_json("data", {kTestnet, Wwiv5Network{Wwiv5NetType::wwivnet, "TESTNET", "net/t2/", 2},
                                       Wwiv5Network{Wwiv5NetType::wwivnet, "SPACE ", "net/s/", 3}, kArpanet});
  Start setup = start(root(), "yy");
  EXPECT_EQ(setup.run.output,
            kNotFound + first_offer("TESTNET", "@1") +
                wire("\nTESTNET is not offered: a network of that name is chosen already.\n") +
                wire("\nSPACE  is not offered: its name or directory cannot be written in WRENLOW.INI.\n") +
                further_offer("ARPANET", "@7") + kComplete);
  EXPECT_EQ(ini(), kIniComment + wwivnet_section("TESTNET", "net/testnet/", 1) +
                       wwivnet_section("ARPANET", "net/arpanet/", 7));
}

// A door set up before WRENLOW.INI, on an FTN network: its kind is learnt
// from networks.json, and an address there that WWIV cannot read stops it.
TEST_F(Wwiv5Networks, AnFtnNetworkOfWrenlowCfgAloneIsLearntFromNetworksJson) {
  board_->write_wrenlow_cfg(fixture::wwiv5_wl_config(kFsxnet));
  expect_visit(root());
  // An address of zone and net without a node cannot be read.
  Wwiv5Network no_address = kFsxnet;
  no_address.fido_address = "21:2";
  board_now_lists({kTestnet, no_address});
  // WRENLOW.CFG holds no kind, so its side of the report gives just directory and sysnum. The
  // advice ends with a full stop because there is no WRENLOW.INI to delete.
  expect_stopped(root(), "\rQ",
                 "WRENLOW.CFG names \"fsxnet\" (dir net/fsxnet/, sysnum 1), but networks.json has \"fsxnet\" (fido, its "
                 "\"fido_address\" \"21:2\" no address WWIV can read, dir net/fsxnet/, sysnum 1)" + kSetUpAgain + ".");
}

// ---- WRENLOW.INI as a sysop may have left it -----------------------------------

TEST_F(Wwiv5Networks, AWrenlowIniThatIsNoListOfNetworksStopsTheDoor) {
  set_up_on_all_three();
  // These reports concern the file itself and not a change on the board, so the advice differs
  // from kSetUpAgain and offers correcting the file first. TESTNET is named because it is the
  // network in WRENLOW.CFG.
  const std::string fix = ": correct it, delete it to send gifts on \"TESTNET\" alone, or delete WRENLOW.CFG to set "
                          "up again.";
  struct Case {
    const char* name;
    // Each case is a function on the path and not a new text, since one of them puts a directory
    // where the file was.
    std::function<void(const std::string& path)> spoil;
    std::string report;
  } cases[] = {
      {"a key misspelt",
       [](const std::string& path) {
         // The "7" makes this ARPANET's line, as both other networks have sysnum 1. Only the first
         // 6 characters, the key itself, are replaced. The line stays the 14th, and the report
         // must name it.
         std::string text = read_file(path);
         text.replace(text.find("sysnum = 7"), 6, "sysnom");
         std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
       },
       "WRENLOW.INI line 14: \"sysnom\" is no key of a network (type, dir, sysnum, fido_address)" + fix},
      {"cut short in a section",
       [](const std::string& path) {
         std::string text = read_file(path);
         std::ofstream(path, std::ios::binary | std::ios::trunc) << text.substr(0, text.find("sysnum = 7"));
       },
       "WRENLOW.INI line 11: [ARPANET] has no \"sysnum\"" + fix},
      {"emptied", [](const std::string& path) { std::ofstream(path, std::ios::binary | std::ios::trunc); },
       "WRENLOW.INI holds no network" + fix},
      {"WRENLOW.CFG's section another network's",
       [](const std::string& path) {
         // The 18 characters are "dir = " (6) and "net/testnet/" (12). The file can still be read
         // as a list, but its [TESTNET] no longer matches WRENLOW.CFG, and neither file is
         // preferred over the other.
         std::string text = read_file(path);
         text.replace(text.find("dir = net/testnet/"), 18, "dir = net/other/");
         std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
       },
       "WRENLOW.INI's [TESTNET] is not the network WRENLOW.CFG names, \"TESTNET\" (dir net/testnet/, sysnum 1)" +
           fix},
      {"too large to be one",
       [](const std::string& path) { std::ofstream(path, std::ios::binary | std::ios::app) << std::string(70000, ';'); },
       "WRENLOW.INI is larger than 65536 bytes, so it is no list of networks" + fix},
      {"a directory in its place",
       [](const std::string& path) {
         std::filesystem::remove(path);
         std::filesystem::create_directory(path);
       },
       "WRENLOW.INI cannot be read (./WRENLOW.INI: a directory, not a file)" + fix},
  };
  const std::string path = root() + "/WRENLOW.INI";
  const std::string written = read_file(path);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.spoil(path);
    expect_stopped(root(), "\rQ", c.report);
    // remove_all takes away a file or a directory alike, so the good text can be written back
    // after any of the cases.
    std::filesystem::remove_all(path);
    std::ofstream(path, std::ios::binary) << written;
  }
  expect_visit(root());
  // As an old DOS editor saves it: ended by a Ctrl-Z, padded out after it.
  std::ofstream(path, std::ios::binary | std::ios::app) << "\x1A\x1A\x1A";
  // The Ctrl-Z bytes (0x1A) after the last section must be taken as the end of the text. They are
  // not a line to be read or an error to report.
  expect_visit(root());
}

// ---- A WWIV 4.2x board: NETWORKS.DAT ---------------------------------------------

class Wwiv4Networks : public ::testing::Test {
 protected:
  // SetUp may use kTest and kArpa although they are declared below it: the members are initialised
  // when the fixture is constructed, and the framework calls SetUp after that.
  void SetUp() override {
    board_ = std::make_unique<fixture::BoardFixture>(testing::make_temp_dir());
    board_->write_standard_board({kTest, kArpa}, {1, 7, 12});
  }
  const std::string& root() const { return board_->root(); }
  const net_networks_rec kTest{"TESTNET", "NET\\TEST\\", 1};
  const net_networks_rec kArpa{"ARPANET", "NET\\ARPA\\", 7};
  std::unique_ptr<fixture::BoardFixture> board_;
};

// The same path as on WWIV 5, with the list read from NETWORKS.DAT. Directories keep their DOS
// backslashes in both files the set-up writes, and reports quote them so. NETWORKS.DAT holds no
// FTN address, so a network turned to fido is reported as having none.
TEST_F(Wwiv4Networks, TheSetUpAndTheCheckAtEveryStartUseNetworksDat) {
  Start setup = start(root(), "yy");
  EXPECT_EQ(setup.run.output,
            kNotFound + first_offer("TESTNET", "@1") + further_offer("ARPANET", "@7") + kComplete);
  EXPECT_EQ(read_file(root() + "/WRENLOW.CFG"), cfg_bytes("NET\\TEST\\", "TESTNET", 1));
  EXPECT_EQ(read_file(root() + "/WRENLOW.INI"), kIniComment + wwivnet_section("TESTNET", "NET\\TEST\\", 1) +
                                                    wwivnet_section("ARPANET", "NET\\ARPA\\", 7));
  expect_visit(root());

  const std::string testnet = "\"TESTNET\" (wwivnet, dir NET\\TEST\\, sysnum 1)";
  const std::string arpanet = "\"ARPANET\" (wwivnet, dir NET\\ARPA\\, sysnum 7)";
  struct Case {
    const char* name;
    std::vector<net_networks_rec> board;
    std::string report;
  } cases[] = {
      {"a further network removed", {kTest},
       "WRENLOW.INI names " + arpanet + ", but NETWORKS.DAT has no network \"ARPANET\"" + kSetUpAgain +
           kOrTestnetAlone},
      {"WRENLOW.CFG's network renamed", {{"TESTNET2", "NET\\TEST\\", 1}, kArpa},
       "WRENLOW.CFG and WRENLOW.INI name " + testnet + ", but NETWORKS.DAT has no network \"TESTNET\"; the one in "
       "NET\\TEST\\ is \"TESTNET2\" (wwivnet, dir NET\\TEST\\, sysnum 1)" + kSetUpAgain + "."},
      {"a sysnum changed", {kTest, {"ARPANET", "NET\\ARPA\\", 8}},
       "WRENLOW.INI names " + arpanet + ", but NETWORKS.DAT has \"ARPANET\" (wwivnet, dir NET\\ARPA\\, sysnum 8)" +
           kSetUpAgain + kOrTestnetAlone},
      {"a directory changed", {{"TESTNET", "NET\\T\\", 1}, kArpa},
       "WRENLOW.CFG and WRENLOW.INI name " + testnet + ", but NETWORKS.DAT has \"TESTNET\" (wwivnet, dir NET\\T\\, "
       "sysnum 1)" + kSetUpAgain + "."},
      {"a kind changed", {kTest, {"ARPANET", "NET\\ARPA\\", 7, net_networks_rec::kTypeFido}},
       "WRENLOW.INI names " + arpanet + ", but NETWORKS.DAT has \"ARPANET\" (fido, with no FTN address in "
       "NETWORKS.DAT, dir NET\\ARPA\\, sysnum 7)" + kSetUpAgain + kOrTestnetAlone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list is replaced as a whole for each case, so no change from an earlier case remains.
    board_->write_networks_dat("DATA\\", c.board);
    expect_stopped(root(), "\rQ", c.report);
  }

  // A NETWORKS.DAT that cannot be read checks nothing, as before there was a check.
  std::filesystem::remove(board_->host_path("DATA\\NETWORKS.DAT"));
  // The door starts here with both set-up files still in force. A missing list is not taken as a
  // list in which the networks are absent.
  expect_visit(root());
}

TEST_F(Wwiv4Networks, OneNetworkChosenIsCheckedFromWrenlowCfgAlone) {
  Start setup = start(root(), "yn");
  EXPECT_EQ(setup.run.exit_status, 0);
  EXPECT_FALSE(file_exists(root() + "/WRENLOW.INI"));
  expect_visit(root());
  board_->write_networks_dat("DATA\\", {kArpa});
  // With WRENLOW.CFG as the only record, the report names that file alone and gives no kind. Since
  // TESTNET is the sole network served, the advice has no second choice.
  expect_stopped(root(), "\rQ",
                 "WRENLOW.CFG names \"TESTNET\" (dir NET\\TEST\\, sysnum 1), but NETWORKS.DAT has no network "
                 "\"TESTNET\"" + kSetUpAgain + ".");
}

// A board on one network sees the set-up of old: one question, one file.
TEST_F(Wwiv4Networks, ABoardOnOneNetworkSeesNoNewQuestionAndNoNewFile) {
  // The list is cut down to TESTNET, but the directory SetUp made for ARPANET stays. That is why
  // NET/ARPA is among the expected paths below.
  board_->write_networks_dat("DATA\\", {kTest});
  Start setup = start(root(), "y");
  EXPECT_EQ(setup.run.output, kNotFound + first_offer("TESTNET", "@1") + kComplete);
  // The full list of paths shows WRENLOW.CFG as the one file the set-up adds. A WRENLOW.INI, a log
  // or a temporary file would make the lists differ.
  EXPECT_EQ(testing::paths_below(root()), (std::vector<std::string>{"CHAIN.TXT", "CONFIG.DAT", "DATA", "DATA/NAMES.LST",
                                                       "DATA/NETWORKS.DAT", "DATA/USER.LST", "NET", "NET/ARPA",
                                                       "NET/ARPA/BBSDATA.NET", "NET/TEST", "NET/TEST/BBSDATA.NET",
                                                       "WRENLOW.CFG"}));
}

}  // namespace
}  // namespace wrenlow
