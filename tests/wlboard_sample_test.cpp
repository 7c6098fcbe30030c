// The sample board: files the door accepts, set-up first or configured.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/byte_fields.h"
#include "config/host_records.h"
#include "config/wl_config.h"
#include "giftmail/ftn/nodelist.h"
#include "tests/support/emulated.h"
#include "tests/support/run_door.h"
#include "tests/support/wire.h"
#include "tools/fixture/board_fixture.h"
#include "tools/wlboard/sample_board.h"

namespace wrenlow::wlboard {
namespace {

namespace fs = std::filesystem;
using wrenlow::testing::file_exists;
using wrenlow::testing::make_temp_dir;
using wrenlow::testing::read_file;
using wrenlow::testing::run_door;

// Each test starts in a temporary directory of its own, with an art directory to copy from and a
// board path that is only named, so write_sample_board has to make the board itself. The tests lay
// a board out, then judge it from outside: they decode the files it wrote, run the door on it with
// scripted keys, or compare snapshots taken before and after a second layout. Whatever stands in
// the way must stop an unforced layout before it changes a file, and most tests from the middle on
// turn on that rule.
class WlboardSample : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = make_temp_dir();
    art_ = root_ + "/art";
    board_ = root_ + "/board";
    fs::create_directories(art_);
    // The literal is split after \x03 because a hex escape takes every hex digit that follows:
    // written in one piece, the 5 would become part of the escape.
    write(art_ + "/WLFLOWER.WLX", "\x03" "5\xDB\xDB flowers \xDB\xDB\r\n");
    // Eleven bytes, counted out because the last is a NUL that would otherwise end the string. The
    // 0x1A, 0xFF and NUL show whether the copy is byte for byte, and the lower-case name shows
    // whether the copy gets the door's upper-case one.
    write(art_ + "/wlgetwel.wlx", std::string("get well\x1a\xff\0", 11));
    write(art_ + "/README.txt", "not art");
  }
  void TearDown() override { fs::remove_all(root_); }

  // Binary mode keeps CR LF and the control bytes as given. The parent directory must exist, since
  // the stream makes only the file. The temporary stream closes at the end of the statement, so
  // the file is complete when the caller reads it back.
  static void write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // Leaves out the last two settings, force and the kind of board, so their defaults apply. The
  // tests that call it expect the WWIV 4.2x layout with CONFIG.DAT; those that want WWIV 5 or a
  // forced layout spell all the settings out.
  SampleResult lay_out(bool configured) { return write_sample_board({board_, art_, configured}); }

  std::string root_, art_, board_;
};

TEST_F(WlboardSample, HoldsTheBoardFilesTheDoorReads) {
  SampleResult result = lay_out(false);
  ASSERT_TRUE(result.ok) << result.error;

  std::string config = read_file(board_ + "/CONFIG.DAT");
  // An ASSERT, so that a file of the wrong size ends the test here and is not decoded as a record.
  ASSERT_EQ(config.size(), configrec::kSize);
  configrec board = decode_configrec({reinterpret_cast<const unsigned char*>(config.data()), config.size()});
  EXPECT_EQ(board.datadir, "DATA\\");

  std::string networks = read_file(board_ + "/DATA/NETWORKS.DAT");
  // The file is bare records one after another, with no header: two networks make exactly twice
  // the record size. This check also keeps the spans below inside the string, the second one
  // starting at kSize.
  ASSERT_EQ(networks.size(), 2 * net_networks_rec::kSize);
  for (std::size_t i = 0; i < 2; ++i) {
    auto record = std::span<const unsigned char, net_networks_rec::kSize>(
        reinterpret_cast<const unsigned char*>(networks.data()) + i * net_networks_rec::kSize,
        net_networks_rec::kSize);
    net_networks_rec network = decode_net_networks_rec(record);
    // Each network's node list exists where the record says and lists its own node.
    std::string dir = network.dir;
    for (char& c : dir)
      if (c == '\\') c = '/';
    std::string nodes = read_file(board_ + "/" + dir + "BBSDATA.NET");
    ASSERT_EQ(nodes.size(), kSampleNodes.size() * net_system_list_rec::kSize) << network.name;
    // Both networks carry the same node list, in the order of kSampleNodes, so each list has to
    // include the number its own network record gives the board.
    bool lists_itself = false;
    for (std::size_t n = 0; n < kSampleNodes.size(); ++n) {
      auto node = decode_net_system_list_rec(std::span<const unsigned char, net_system_list_rec::kSize>(
          reinterpret_cast<const unsigned char*>(nodes.data()) + n * net_system_list_rec::kSize,
          net_system_list_rec::kSize));
      EXPECT_EQ(node.sysnum, kSampleNodes[n]);
      lists_itself = lists_itself || node.sysnum == network.sysnum;
    }
    EXPECT_TRUE(lists_itself) << network.name;
  }
  // The sample's caller is its sysop, who alone may run the set-up: user 1,
  // security level 255 on line 11 and the sysop's 1 on line 13, each of the
  // 19 lines ended CR LF as WWIV 4.2x ends them.
  const std::string chain = read_file(board_ + "/CHAIN.TXT");
  EXPECT_TRUE(chain.starts_with("1\r\nSAMPLE CALLER\r\n")) << chain;
  std::vector<std::string> lines;
  // Splits at CR LF and steps over both bytes. Text after the last CR LF would not become a line.
  for (std::size_t at = 0, end; (end = chain.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(chain.substr(at, end - at));
  ASSERT_EQ(lines.size(), 19u) << chain;
  // The split found 19 CR LF pairs; 19 line feeds in all means that none stands without its CR.
  EXPECT_EQ(std::count(chain.begin(), chain.end(), '\n'), 19);
  EXPECT_EQ(lines[10], "255");
  EXPECT_EQ(lines[12], "1");
  EXPECT_FALSE(file_exists(board_ + "/WRENLOW.CFG"));
}

TEST_F(WlboardSample, CopiesTheArtFoundUnderTheDoorsNames) {
  SampleResult result = lay_out(false);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(read_file(board_ + "/WRENLOW/WLFLOWER.WLX"), "\x03" "5\xDB\xDB flowers \xDB\xDB\r\n");
  EXPECT_EQ(read_file(board_ + "/WRENLOW/WLGETWEL.WLX"), std::string("get well\x1a\xff\0", 11));
  EXPECT_FALSE(file_exists(board_ + "/WRENLOW/README.TXT"));
  // The eight kinds without art are named, the two with art are not.
  EXPECT_EQ(result.notes.size(), 8u);
  // The notes are searched without regard to which kinds they list, so the test holds even if
  // their wording changes, as long as the two copied names stay out of them.
  for (const std::string& note : result.notes) {
    EXPECT_EQ(note.find("WLFLOWER"), std::string::npos) << note;
    EXPECT_EQ(note.find("WLGETWEL"), std::string::npos) << note;
  }
}

TEST_F(WlboardSample, MissingArtDirectoryIsOneNoteNotAFailure) {
  SampleResult result = write_sample_board({board_, root_ + "/no-such-dir", false});
  ASSERT_TRUE(result.ok) << result.error;
  ASSERT_EQ(result.notes.size(), 1u);
  // rfind with position 0 can match only at the very start, so this checks the note's opening
  // words and leaves the rest free.
  EXPECT_EQ(result.notes[0].rfind("no art copied", 0), 0u) << result.notes[0];
  EXPECT_TRUE(file_exists(board_ + "/CONFIG.DAT"));
}

TEST_F(WlboardSample, BoardDirectoryThatCannotBeMadeFails) {
  // A directory cannot be made below a regular file, whoever runs the test. Taking away write
  // permission would not stop root.
  write(root_ + "/plain-file", "x");
  SampleResult result = write_sample_board({root_ + "/plain-file/board", art_, false});
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error, "");
}

// The two runs depend on each other: the first writes WRENLOW.CFG, and the second shows the
// welcome and menu only because it finds that file.
TEST_F(WlboardSample, DoorRunsTheSetUpThenTheVisit) {
  ASSERT_TRUE(lay_out(false).ok);
  // Decline the first network, take the second.
  testing::DoorRun setup = run_door(board_, "ny");
  EXPECT_EQ(setup.exit_status, 0);
  EXPECT_NE(setup.output.find("\r\nNetwork  : TansyNet  @7\r\nConfigure for this network [Y/N]? "),
            std::string::npos)
      << setup.output;
  EXPECT_NE(setup.output.find("\r\nNetwork  : WrenNet  @42\r\n"), std::string::npos);
  EXPECT_NE(setup.output.find("\r\nConfiguration Complete.\r\n"), std::string::npos);

  std::string cfg = read_file(board_ + "/WRENLOW.CFG");
  // The set-up must have written a whole record before it is decoded. The fields below are those
  // of the second network, so the declined TansyNet has left no trace in them.
  ASSERT_EQ(cfg.size(), wl_config::kSize);
  wl_config config = decode_wl_config({reinterpret_cast<const unsigned char*>(cfg.data()), cfg.size()});
  EXPECT_EQ(config.net_name, "WrenNet");
  EXPECT_EQ(config.node_number, 42);
  EXPECT_EQ(config.net_directory, "NETS\\WREN\\");

  // The space answers the pause after the welcome and Q leaves the main menu.
  testing::DoorRun visit = run_door(board_, " Q");
  EXPECT_NE(visit.output.find("Tansywick for WWIV (Wrenlow)  Version 1.03"), std::string::npos) << visit.output;
  EXPECT_NE(visit.output.find("Main Menu"), std::string::npos);
}

TEST_F(WlboardSample, ConfiguredBoardGoesStraightToTheWelcome) {
  ASSERT_TRUE(lay_out(false).ok);
  // The first layout's files are still there, so without force this call would be refused.
  ASSERT_TRUE(write_sample_board({board_, art_, true, true}).ok);  // again over the first, forced
  testing::DoorRun visit = run_door(board_, " Q");
  EXPECT_EQ(visit.output.find("WRENLOW.CFG not found"), std::string::npos) << visit.output;
  EXPECT_NE(visit.output.find("Tansywick for WWIV (Wrenlow)  Version 1.03"), std::string::npos);
  EXPECT_NE(visit.output.find("Returning to Wrenfield Sample Board..."), std::string::npos);

  // Laid out once more without the option, the board is back to its first run.
  SampleResult again = write_sample_board({board_, art_, false, true});
  ASSERT_TRUE(again.ok);
  // The note is compared in full, so a change to its wording in the sample code has to be made
  // here too.
  EXPECT_NE(std::find(again.notes.begin(), again.notes.end(), "removed WRENLOW.CFG, so the first run is the set-up"),
            again.notes.end());
  EXPECT_FALSE(file_exists(board_ + "/WRENLOW.CFG"));
  EXPECT_NE(run_door(board_, "n").output.find("WRENLOW.CFG not found"), std::string::npos);
}

// ---- Never over a sysop's files unless forced ---------------------------------

/// Every file below `root` and its bytes.
std::map<std::string, std::string> snapshot(const std::string& root) {
  std::map<std::string, std::string> files;
  // Keys are paths relative to root, so snapshots of different boards can be compared. Directories
  // are not recorded, so a new empty one goes unnoticed. The map sorts by byte value, which puts
  // upper-case names before lower-case ones. The iterator throws if root does not exist.
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file()) files[fs::relative(entry.path(), root).string()] = read_file(entry.path().string());
  return files;
}

// One board that a sample would collide with, shared by the refusing and the forcing test. The
// lists hold names as they are spelled on disk, in the order the result reports them, because the
// tests compare the vectors directly.
struct BoardInTheWay {
  const char* name;
  std::function<void(const std::string& dir)> lay_out;
  std::vector<std::string> in_the_way;  // as named in the directory
  // Shorter than the other list because a WWIV 5 sample has config.json, e/1/temp/chain.txt and
  // net/ where the 4.2x one has CONFIG.DAT, CHAIN.TXT and NETS/. The names under data/ are common
  // to both and collide whatever their case.
  std::vector<std::string> wwiv5_in_the_way;  // for a WWIV 5 sample board
};

const std::vector<BoardInTheWay>& boards_in_the_way() {
  // Built on the first call and kept until the program ends, so references into it stay valid.
  // CommandRefusesThenForces takes the first entry and expects its two names in the output, so a
  // new case belongs after it.
  static const std::vector<BoardInTheWay> cases = {
      {"a sysop's own board and art",
       [](const std::string& dir) {
         fixture::BoardFixture board(dir);
         board.write_config_dat(configrec{"BBSDATA\\", "My Own Board", "555-123-4567", "Real Sysop"});
         board.write_art("WLFLOWER.WLX", "my own flowers");
         // USERS.LST is close to the sample's USER.LST but is not the same name. It must not be
         // reported, and a forced layout must leave its bytes alone.
         board.write_file("USERS.LST", "not the sample's");
       },
       {"CONFIG.DAT", "WRENLOW/WLFLOWER.WLX"},
       {"WRENLOW/WLFLOWER.WLX"}},
      {"a configured board, WRENLOW.CFG to be removed",
       [](const std::string& dir) {
         fixture::BoardFixture(dir).write_configured_board(net_networks_rec{"MYNET", "NETS\\WREN\\", 3}, {3});
       },
       {"CONFIG.DAT", "DATA/NETWORKS.DAT", "DATA/USER.LST", "DATA/NAMES.LST", "NETS/WREN/BBSDATA.NET", "CHAIN.TXT",
        "WRENLOW.CFG"},
       {"DATA/NETWORKS.DAT", "DATA/USER.LST", "DATA/NAMES.LST", "WRENLOW.CFG"}},
      {"a board in lower case",
       [](const std::string& dir) {
         fixture::BoardFixture board(dir, fixture::NameCase::Lower);
         board.write_standard_board({net_networks_rec{"MYNET", "NETS\\TANSY\\", 3}}, {3});
       },
       {"config.dat", "data/networks.dat", "data/user.lst", "data/names.lst", "nets/tansy/bbsdata.net", "chain.txt"},
       {"data/networks.dat", "data/user.lst", "data/names.lst"}},
  };
  return cases;
}

TEST_F(WlboardSample, RefusesToReplaceFilesAlreadyThere) {
  for (const BoardInTheWay& board : boards_in_the_way()) {
    SCOPED_TRACE(board.name);
    // Clears what the previous case left, so that its files cannot appear among this one's. On the
    // first pass there is nothing to remove, which is no error.
    fs::remove_all(board_);
    board.lay_out(board_);
    const auto before = snapshot(board_);
    // Both kinds are tried on the same board without laying it out again. That works because a
    // refusal changes nothing, which the snapshot at the end of each pass confirms for the next.
    for (BoardKind kind : {BoardKind::Wwiv4, BoardKind::Wwiv5}) {
      SampleResult result = write_sample_board({board_, art_, false, false, kind});
      EXPECT_EQ(result.in_the_way, kind == BoardKind::Wwiv5 ? board.wwiv5_in_the_way : board.in_the_way);
      EXPECT_FALSE(result.ok);
      for (const std::string& name : result.in_the_way) EXPECT_NE(result.error.find(name), std::string::npos) << result.error;
      EXPECT_NE(result.error.find("--force"), std::string::npos) << result.error;
      EXPECT_EQ(snapshot(board_), before);
    }
  }
}

// `cmake --install` leaves the shipped art in the board's WRENLOW directory:
// a sample laid out over it must not call its own bytes a conflict.
TEST_F(WlboardSample, ArtAlreadyThereByteForByteIsNoConflict) {
  // These two strings must stay equal to what SetUp writes into the art directory; the cases below
  // are variations on them.
  const std::string flowers = "\x03" "5\xDB\xDB flowers \xDB\xDB\r\n";
  const std::string get_well("get well\x1a\xff\0", 11);
  struct Case {
    const char* name;
    std::map<std::string, std::string> art_there;  // below WRENLOW/
    // In byte order, to match the sorted result below. An empty list means that the layout must
    // succeed.
    std::vector<std::string> in_the_way;
  } cases[] = {
      {"both art files as installed", {{"WLFLOWER.WLX", flowers}, {"WLGETWEL.WLX", get_well}}, {}},
      {"the same bytes under a lower-case name", {{"wlflower.wlx", flowers}}, {}},
      {"one byte different", {{"WLFLOWER.WLX", flowers}, {"WLGETWEL.WLX", "get well\x1a\xfe" + std::string(1, '\0')}},
       {"WRENLOW/WLGETWEL.WLX"}},
      {"one byte more", {{"WLFLOWER.WLX", flowers + "x"}}, {"WRENLOW/WLFLOWER.WLX"}},
      {"empty", {{"WLGETWEL.WLX", ""}}, {"WRENLOW/WLGETWEL.WLX"}},
      {"the same bytes twice, once in each case, and one differs",
       {{"WLFLOWER.WLX", flowers}, {"wlflower.wlx", "my own"}}, {"WRENLOW/WLFLOWER.WLX", "WRENLOW/wlflower.wlx"}},
  };
  for (const Case& c : cases) {
    for (BoardKind kind : {BoardKind::Wwiv4, BoardKind::Wwiv5}) {
      SCOPED_TRACE(std::string(c.name) + (kind == BoardKind::Wwiv5 ? ", WWIV 5" : ", WWIV 4.2x"));
      // Needed for each kind and not just each case, because a layout that succeeds leaves a whole
      // board behind for the next pass to trip over.
      fs::remove_all(board_);
      fs::create_directories(board_ + "/WRENLOW");
      for (const auto& [name, bytes] : c.art_there) write(board_ + "/WRENLOW/" + name, bytes);
      const auto before = snapshot(board_);
      SampleResult result = write_sample_board({board_, art_, false, false, kind});
      std::vector<std::string> in_the_way = result.in_the_way;
      // Sorted so that the order in which two spellings of one name are reported does not matter.
      // Upper case sorts first: WRENLOW/WLFLOWER.WLX, then WRENLOW/wlflower.wlx. In that case both
      // are expected, even though the first has the right bytes.
      std::sort(in_the_way.begin(), in_the_way.end());
      EXPECT_EQ(in_the_way, c.in_the_way);
      if (!c.in_the_way.empty()) {
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(snapshot(board_), before);
        continue;
      }
      ASSERT_TRUE(result.ok) << result.error;
      // The art stands as it was, under its own names and no second copy.
      const auto after = snapshot(board_);
      for (const auto& [name, bytes] : c.art_there) EXPECT_EQ(after.at("WRENLOW/" + name), bytes) << name;
      std::size_t art_files = 0;
      // Adds 1 for each name below WRENLOW/. With only wlflower.wlx there beforehand, the layout
      // adds WLGETWEL.WLX and the count is 2; a second copy of the flowers in upper case would
      // make it 3.
      for (const auto& [name, bytes] : after) art_files += name.starts_with("WRENLOW/");
      EXPECT_EQ(art_files, 2u);
      for (const std::string& note : result.notes) EXPECT_EQ(note.find("replaced"), std::string::npos) << note;
    }
  }
}

TEST_F(WlboardSample, ForceReplacesThemAndSaysWhich) {
  for (const BoardInTheWay& board : boards_in_the_way()) {
    SCOPED_TRACE(board.name);
    fs::remove_all(board_);
    board.lay_out(board_);
    const auto before = snapshot(board_);
    SampleResult result = write_sample_board({board_, art_, false, true});
    ASSERT_TRUE(result.ok) << result.error;
    // The list is filled in on success as well, where it names what was replaced or removed. The
    // kind is left at its default here, so the 4.2x list is the one to compare.
    EXPECT_EQ(result.in_the_way, board.in_the_way);
    std::string said;
    for (const std::string& note : result.notes) said += note + "\n";
    for (const std::string& name : board.in_the_way) {
      EXPECT_NE(said.find(name), std::string::npos) << name << " not named in:\n" << said;
      // WRENLOW.CFG is removed and not replaced, so nothing is expected in its place; its absence
      // is checked after the loop.
      if (!fs::path(name).filename().string().starts_with("WRENLOW.CFG")) {
        // What stands there now is the sample's, under the door's name.
        std::string upper_name = name;
        // The cast to unsigned char comes first because toupper is undefined for a negative value,
        // which a plain char above 0x7F can be.
        for (char& c : upper_name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_TRUE(file_exists(board_ + "/" + upper_name)) << upper_name;
        // A lower-case config.dat must give way to CONFIG.DAT. If both stayed, the board would
        // hold two files for one DOS name.
        if (upper_name != name) {
          EXPECT_FALSE(file_exists(board_ + "/" + name)) << name;
        }
      }
    }
    EXPECT_FALSE(file_exists(board_ + "/WRENLOW.CFG"));
    // Files the sample does not write are left as they were.
    const auto after = snapshot(board_);
    for (const auto& [name, bytes] : before)
      if (std::find(board.in_the_way.begin(), board.in_the_way.end(), name) == board.in_the_way.end()) {
        // at throws when the name is gone, so a file that was deleted fails the test just as a
        // changed one does.
        EXPECT_EQ(after.at(name), bytes) << name;
      }
    // Decoding the record shows that the content was replaced too: the first case's file said My
    // Own Board before.
    configrec config = decode_configrec(
        {reinterpret_cast<const unsigned char*>(after.at("CONFIG.DAT").data()), after.at("CONFIG.DAT").size()});
    EXPECT_EQ(config.systemname, "Wrenfield Sample Board");
  }
}

// ---- A WWIV 5 board ------------------------------------------------------------

std::span<const unsigned char> bytes_of(const std::string& text) {
  // A view and not a copy: the string must outlive the span. A temporary may be passed only where
  // the span is used up within the same statement, as when a record is decoded straight from
  // read_file.
  return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

TEST_F(WlboardSample, Wwiv5BoardHasWwiv5sFilesUnderItsNames) {
  SampleResult result = write_sample_board({board_, art_, false, false, BoardKind::Wwiv5});
  ASSERT_TRUE(result.ok) << result.error;
  std::vector<std::string> files;
  for (const auto& [name, bytes] : snapshot(board_)) files.push_back(name);
  // The whole list is compared, so an extra file fails as well as a missing one. It follows the
  // snapshot's byte order, with WRENLOW/ ahead of the lower-case names.
  EXPECT_EQ(files, (std::vector<std::string>{"WRENLOW/WLFLOWER.WLX", "WRENLOW/WLGETWEL.WLX", "config.json",
                                             "data/names.lst", "data/networks.dat", "data/networks.json",
                                             "data/user.lst", "e/1/temp/chain.txt",
                                             "net/arpanet/bbsdata.net", "net/fsxnet/FSXNET.001",
                                             "net/testnet/bbsdata.net"}));
  // chain.txt names gfiles/ for the node's sysop log: there, for it to be written.
  EXPECT_TRUE(std::filesystem::is_directory(board_ + "/gfiles"));

  auto config = nlohmann::json::parse(read_file(board_ + "/config.json"));
  EXPECT_EQ(config["version"], 1);
  EXPECT_EQ(config["config"]["systemname"], "Wrenfield Sample Board");
  EXPECT_EQ(config["config"]["systemphone"], "555-010-0100");
  EXPECT_EQ(config["config"]["sysopname"], "Sample Sysop");
  EXPECT_EQ(config["config"]["datadir"], "data");

  // Two WWIVnet-style networks and one FTN network.
  auto networks = nlohmann::json::parse(read_file(board_ + "/data/networks.json"))["networks"];
  ASSERT_EQ(networks.size(), 3u);
  const struct {
    const char* type;
    const char* name;
    const char* dir;
    int sysnum;
  } expected[] = {{"wwivnet", "TESTNET", "net/testnet/", 1},
                  {"wwivnet", "ARPANET", "net/arpanet/", 7},
                  {"fido", "fsxnet", "net/fsxnet/", 1}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(networks[i]["type"], expected[i].type);
    EXPECT_EQ(networks[i]["name"], expected[i].name);
    EXPECT_EQ(networks[i]["dir"], expected[i].dir);
    EXPECT_EQ(networks[i]["sysnum"], expected[i].sysnum);
  }
  EXPECT_EQ(networks[2]["fido"]["fido_address"], "21:2/999@fsxnet");
  EXPECT_EQ(networks[2]["fido"]["nodelist_base"], "FSXNET");

  // fsxnet's nodelist lists 21:2/101 and the board itself.
  FtnAddress address{21, 2, 0, std::nullopt, ""};
  for (auto [node, listed] : {std::pair{101, true}, {999, true}, {100, false}, {12, false}}) {
    // Only the node changes; zone 21 and net 2 stay. Nodes 100 and 12 show that the answer depends
    // on the list: 12 is a system on both WWIVnet-style networks but not on this one.
    address.node = static_cast<std::uint16_t>(node);
    EXPECT_EQ(check_nodelist("net/fsxnet/", board_, "FSXNET", address).result,
              listed ? NodelistCheck::listed : NodelistCheck::not_listed)
        << node;
  }

  // networks.dat: the same three, type byte first (0 wwivnet, 1 fido).
  std::string dat = read_file(board_ + "/data/networks.dat");
  ASSERT_EQ(dat.size(), 3 * net_networks_rec::kSize);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(dat[i * net_networks_rec::kSize], i == 2 ? '\1' : '\0');
    net_networks_rec record = decode_net_networks_rec(
        bytes_of(dat).subspan(i * net_networks_rec::kSize).first<net_networks_rec::kSize>());
    // Compared with the parsed JSON and not with the table above, so the two network files are
    // shown to agree with each other.
    EXPECT_EQ(record.name, networks[i]["name"]);
    EXPECT_EQ(record.dir, networks[i]["dir"]);
    EXPECT_EQ(record.sysnum, networks[i]["sysnum"]);
  }

  // Node 12 is on both WWIVnet-style networks, node 3 on TESTNET alone; each
  // system is named, as WWIV's question which network shows it.
  using Systems = std::vector<std::pair<unsigned, std::string>>;
  // The board itself comes first in each list, under its own number on that network: 1 on TESTNET
  // and 7 on ARPANET. Node 12 has a different name on each, so a mix-up of the two lists would
  // show.
  for (auto [dir, systems] :
       {std::pair{"net/testnet/", Systems{{1, "Wrenfield Sample Board"}, {3, "Thistle Hollow"}, {12, "Bramble Point"}}},
        std::pair{"net/arpanet/", Systems{{7, "Wrenfield Sample Board"}, {12, "Larkspur Station"}}}}) {
    SCOPED_TRACE(dir);
    std::string list = read_file(board_ + "/" + dir + "bbsdata.net");
    ASSERT_EQ(list.size(), systems.size() * net_system_list_rec::kSize);
    for (std::size_t n = 0; n < systems.size(); ++n) {
      std::span<const unsigned char> record = bytes_of(list).subspan(n * net_system_list_rec::kSize);
      EXPECT_EQ(get_u16(record, 0), systems[n].first);
      // The name field: its bytes, then NULs to its width.
      std::string name(systems[n].second);
      // The full width is compared, so bytes left over after a short name such as Bramble Point
      // would fail the test.
      name.resize(net_system_list_rec::kNameWidth, '\0');
      EXPECT_EQ(list.substr(n * net_system_list_rec::kSize + net_system_list_rec::kNameOffset,
                            net_system_list_rec::kNameWidth),
                name);
    }
  }

  // chain.txt: 37 lines ended by LF, line 19 alone by CR LF.
  std::string chain = read_file(board_ + "/e/1/temp/chain.txt");
  EXPECT_TRUE(chain.starts_with("1\nSAMPLE CALLER\nSample Caller\n")) << chain;
  std::vector<std::string> lines;
  // Splits at LF alone, so a CR stays at the end of its line, where the check below looks for it.
  for (std::size_t start = 0, end; (end = chain.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(chain.substr(start, end - start));
  EXPECT_EQ(lines.size(), 37u);
  EXPECT_TRUE(chain.ends_with("\n"));
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].ends_with('\r'), i + 1 == 19) << "line " << i + 1;
}

// Configured, the board holds what the door's own set-up writes when every
// network is taken, and the door starts on all three.
TEST_F(WlboardSample, ConfiguredWwiv5BoardIsSetUpForEveryNetwork) {
  // A second board, set up by the door itself, serves as the model. The two lie in different
  // directories and their files must still be equal, so neither file may contain the board's own
  // path.
  const std::string set_up_by_door = root_ + "/by-door";
  ASSERT_TRUE(write_sample_board({set_up_by_door, art_, false, false, BoardKind::Wwiv5}).ok);
  testing::DoorRun setup = run_door(set_up_by_door, "yyy");
  ASSERT_EQ(setup.exit_status, 0) << setup.output;
  EXPECT_NE(setup.output.find("\r\nNetwork  : ARPANET  @7\r\nAlso send gifts on this network [Y/N]? "),
            std::string::npos) << setup.output;

  ASSERT_TRUE(write_sample_board({board_, art_, true, false, BoardKind::Wwiv5}).ok);
  EXPECT_EQ(read_file(board_ + "/WRENLOW.CFG"), read_file(set_up_by_door + "/WRENLOW.CFG"));
  EXPECT_EQ(read_file(board_ + "/WRENLOW.INI"), read_file(set_up_by_door + "/WRENLOW.INI"));
  wl_config config = decode_wl_config(bytes_of(read_file(board_ + "/WRENLOW.CFG")));
  // WRENLOW.CFG describes the first network taken, with its directory as WWIV 5 writes it: forward
  // slashes, relative to the board.
  EXPECT_EQ(config.net_name, "TESTNET");
  EXPECT_EQ(config.node_number, 1);
  EXPECT_EQ(config.net_directory, "net/testnet/");
  EXPECT_EQ(config.bbs_name, "Wrenfield Sample Board");
  testing::DoorOptions as_wwiv5_starts_it;  // "wrenlow %C", node 1's chain file
  as_wwiv5_starts_it.args = {"e/1/temp/chain.txt"};
  EXPECT_NE(run_door(board_, " Q", as_wwiv5_starts_it).output.find("Main Menu"), std::string::npos);
  // Node 12 is on TESTNET and ARPANET: WWIV's question, each system by its name.
  EXPECT_NE(run_door(board_, "x1Joe\r12\rQq", as_wwiv5_starts_it)
                .output.find(testing::wire("\n\r1) TESTNET (Bramble Point)\n\r2) ARPANET (Larkspur Station)\n\r"
                                           "Q) Quit\n\r\n\r(Q=Quit) Which network (number): Q")),
            std::string::npos);

  // The same rule as any board: laid out again, it refuses.
  const auto before = snapshot(board_);
  // Matching bytes excuse only the art. The board files count as in the way even though the same
  // call laid them out.
  SampleResult again = write_sample_board({board_, art_, true, false, BoardKind::Wwiv5});
  EXPECT_FALSE(again.ok);
  EXPECT_EQ(again.in_the_way.size(), 11u);  // nine WWIV 5 files, WRENLOW.CFG and WRENLOW.INI; the art is the same
  EXPECT_EQ(snapshot(board_), before);

  // Laid out again unconfigured, both files go, so the first run is the set-up.
  SampleResult fresh = write_sample_board({board_, art_, false, true, BoardKind::Wwiv5});
  ASSERT_TRUE(fresh.ok) << fresh.error;
  EXPECT_FALSE(file_exists(board_ + "/WRENLOW.CFG"));
  EXPECT_FALSE(file_exists(board_ + "/WRENLOW.INI"));
  EXPECT_NE(std::find(fresh.notes.begin(), fresh.notes.end(), "removed WRENLOW.INI, so the first run is the set-up"),
            fresh.notes.end());
}

#ifdef WLBOARD_BINARY
TEST_F(WlboardSample, CommandRefusesThenForces) {
  boards_in_the_way().front().lay_out(board_);
  const auto before = snapshot(board_);
  // Ends in a space so that options and the quoted board directory can be appended. Both runs
  // write their messages and errors to the same log, the second over the first.
  std::string command = std::string("'") + WLBOARD_BINARY + "' sample --art '" + art_ + "' ";
  std::string log = root_ + "/log";
  int raw = std::system((command + "'" + board_ + "' >'" + log + "' 2>&1").c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  // 1 stands for a refused layout; a command line without a board directory gives 2.
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  std::string said = read_file(log);
  EXPECT_NE(said.find("CONFIG.DAT, WRENLOW/WLFLOWER.WLX"), std::string::npos) << said;
  EXPECT_EQ(snapshot(board_), before);

  raw = std::system((command + "--force '" + board_ + "' >'" + log + "' 2>&1").c_str());
  EXPECT_EQ(WEXITSTATUS(raw), 0);
  said = read_file(log);
  EXPECT_NE(said.find("replaced CONFIG.DAT, WRENLOW/WLFLOWER.WLX"), std::string::npos) << said;
  EXPECT_EQ(read_file(board_ + "/WRENLOW/WLFLOWER.WLX"), "\x03" "5\xDB\xDB flowers \xDB\xDB\r\n");
}

// A sysop following the README: `cmake --install` into the board directory,
// then the installed wlboard lays out a sample there. The installed art is
// the sample's own, so nothing is in the way, and the installed door then
// runs the set-up.
TEST_F(WlboardSample, CommandLaysOutASampleOverAFreshInstall) {
  // The option carries its own trailing space, so the empty one adds nothing to the command.
  // Below, *kind is the first character: NUL, and so false, for the 4.2x board.
  for (const char* kind : {"", "--wwiv5 "}) {
    SCOPED_TRACE(kind);
    fs::remove_all(board_);
    const std::string install = std::string(CMAKE_COMMAND) + " --install '" + WRENLOW_BUILD_DIR + "' --prefix '" +
                                board_ + "' >/dev/null";
    ASSERT_EQ(std::system(install.c_str()), 0);
    const auto installed = snapshot(board_);
    // Makes sure that the install did put art there. Without it the rest would pass without ever
    // testing art that is already in place.
    ASSERT_EQ(installed.count("WRENLOW/WLFLOWER.WLX"), 1u);

    std::string log = root_ + "/log";
    // No --art here: the installed program has to find its art by itself.
    int raw = std::system((testing::program_command(board_ + "/wlboard") + " sample " + kind + "'" + board_ + "' >'" +
                           log + "' 2>&1")
                              .c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0) << read_file(log);
    // The log must be this one line and nothing else, so a note about missing or replaced art
    // would fail the test.
    EXPECT_EQ(read_file(log), std::string(*kind ? "WWIV 5 sample board in " : "Sample board in ") + board_ +
                                  " (first run: the set-up)\n");
    const auto after = snapshot(board_);
    for (const auto& [name, bytes] : installed) EXPECT_EQ(after.at(name), bytes) << name;
    EXPECT_TRUE(file_exists(board_ + (*kind ? "/config.json" : "/CONFIG.DAT")));

    // The door runs in the board directory and reads one key for each question. The 4.2x sample
    // has two networks and the WWIV 5 one three, so three answers are enough for both. The shell
    // reports the status of the last command in the pipe, which is the door's.
    std::string setup = "cd '" + board_ + "' && printf 'ynn' | " + testing::program_command(board_ + "/wrenlow") +
                        " >'" + log + "' 2>&1";
    raw = std::system(setup.c_str());
    EXPECT_EQ(WEXITSTATUS(raw), 0) << read_file(log);
    EXPECT_NE(read_file(log).find("WRENLOW.CFG not found"), std::string::npos) << read_file(log);
    EXPECT_EQ(read_file(board_ + "/WRENLOW.CFG").size(), wl_config::kSize);
  }
}

TEST_F(WlboardSample, CommandLaysOutAConfiguredBoard) {
  std::string command = std::string("'") + WLBOARD_BINARY + "' sample --configured --art '" + art_ + "' '" +
                        board_ + "' >/dev/null 2>&1";
  int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 0);
  // A configured board has its WRENLOW.CFG from the layout alone: the door has not run here.
  EXPECT_EQ(read_file(board_ + "/WRENLOW.CFG").size(), wl_config::kSize);
  EXPECT_TRUE(file_exists(board_ + "/WRENLOW/WLFLOWER.WLX"));

  raw = std::system((std::string("'") + WLBOARD_BINARY + "' sample >/dev/null 2>&1").c_str());
  EXPECT_EQ(WEXITSTATUS(raw), 2);  // no board directory given
}
#endif

}  // namespace
}  // namespace wrenlow::wlboard
