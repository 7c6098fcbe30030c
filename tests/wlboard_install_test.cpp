// `wlboard install` and `uninstall`, run as a sysop runs them: from the
// unpacked release archive, from a build and from `cmake --install` output,
// on sample boards in temporary directories; and `cmake --install` itself
// over a board that holds the sysop's own art.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "config/wwiv5_document.h"
#include "tests/support/chain_records_422.h"
#include "tests/support/command_run.h"
#include "tests/support/emulated.h"
#include "tests/support/run_door.h"

namespace wrenlow {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::CommandRun;
using testing::files_below;
using testing::read_file;
using testing::run_command;

// data/chains.json as WWIV 5 writes it, with two chains of the sysop's; the
// second's description is in code page 437 (0xA2, 0x82), as a board
// upgraded from WWIV 4.2x keeps it.
const std::string kBoardChains =
    "{\n"
    "    \"version\": 1,\n"
    "    \"chains\": [\n"
    "        {\n"
    "            \"filename\": \"./bbslist %C\",\n"
    "            \"description\": \"BBS list\",\n"
    "            \"exec_mode\": \"STDIO\",\n"
    "            \"dir\": \"bbs\",\n"
    "            \"ansi\": true,\n"
    "            \"local_only\": false,\n"
    "            \"multi_user\": false,\n"
    "            \"acs\": \"user.sl >= 20\",\n"
    "            \"regby\": [\n"
    "                1\n"
    "            ],\n"
    "            \"usage\": 1234,\n"
    "            \"local_console_cp437\": false,\n"
    "            \"pause\": false\n"
    "        },\n"
    "        {\n"
    "            \"filename\": \"dosemu -E LORD.BAT\",\n"
    "            \"description\": \"L\xA2gica caf\x82\",\n"
    "            \"exec_mode\": \"DOS\",\n"
    "            \"dir\": \"temp\",\n"
    "            \"ansi\": true,\n"
    "            \"local_only\": true,\n"
    "            \"multi_user\": true,\n"
    "            \"acs\": \"\",\n"
    "            \"regby\": [],\n"
    "            \"usage\": 7,\n"
    "            \"local_console_cp437\": true,\n"
    "            \"pause\": true\n"
    "        }\n"
    "    ]\n"
    "}\n";

// Wrenlow's chain, field by field.
const json kWrenlowChain = {
    {"filename", "./wrenlow %C"}, {"description", "Wrenlow gift mail"}, {"exec_mode", "STDIO"},
    {"dir", "bbs"},               {"ansi", false},                      {"local_only", false},
    {"multi_user", false},        {"acs", "user.sl >= 10"},             {"regby", json::array()},
    {"usage", 0},                 {"local_console_cp437", false},       {"pause", false},
};

// How the messages describe Wrenlow's chain. It repeats the filename, description, mode, directory
// and acs of kWrenlowChain, so a change to one of those has to be made in both.
constexpr const char* kChainTold =
    "\"./wrenlow %C\" (Wrenlow gift mail, STDIO, in the board directory, for user.sl >= 10)";

// The file names of the stock art, as they stand in the source tree's art directory and in
// WRENLOW/ on a board. The tests loop over them to build a release or to check that each file
// arrived, so art added to the stock belongs here too.
const char* const kArt[] = {"WLFLOWER.WLX", "WLLOVENT.WLX", "WLSMILEE.WLX", "WLSYMPAT.WLX", "WLFRIEND.WLX",
                            "WLTHANKY.WLX", "WLCONGRT.WLX", "WLHOLDAY.WLX", "WLBIRTHD.WLX", "WLGETWEL.WLX"};

// Reads the art from the source tree and not from a build or a package, so a comparison with it
// also checks the way the file took through packing and installing.
std::string stock_art(const std::string& name) { return read_file(std::string(WRENLOW_SOURCE_DIR) + "/art/" + name); }

// Makes the missing directories first and replaces what the file held. The stream is a temporary,
// closed at the end of the statement, so the bytes are in the file before a command started next
// reads it. An existing file is written in place, which also changes what its other hard links
// show.
void write(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Asks for the execute bit of user, group and others together: 0755 passes, 0744 does not, as 0744
// & 0111 is 0100. A path that is not there gives false.
bool is_executable(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && (info.st_mode & 0111) == 0111;
}

// Returns the "chains" array of a chains.json text. A text that cannot be parsed marks the test as
// failed and gives a null json, so the caller goes on without dereferencing an empty optional.
json chains_of(const std::string& text) {
  std::string error;
  std::optional<json> document = parse_wwiv5_document(text, "chains.json", error);
  EXPECT_TRUE(document.has_value()) << error;
  return document ? (*document)["chains"] : json();
}

// Gives each test a temporary directory of its own, with the board, the unpacked release and other
// files below it. board_ is at first only a path: sample() or write() has to make the board before
// a test can install on it. The usual course is sample(), then changes by hand, a snapshot with
// files_below, a run of wlboard, and a comparison with the snapshot.
class WlboardInstall : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = testing::make_temp_dir();
    board_ = root_ + "/board";
  }
  // Runs after a failed ASSERT as well, so a test that stops midway still leaves no board behind.
  void TearDown() override { fs::remove_all(root_); }

  // Runs one wlboard command. The program can be the build's, an unpacked one or the one on the
  // board, and program_command turns its path into what the command line has to start with. The
  // arguments go to the shell as they are, so callers quote their paths.
  CommandRun wlboard(const std::string& program, const std::string& args) {
    return run_command(testing::program_command(program) + " " + args, root_);
  }
  /// A sample board laid out by `program`; WWIV 5 (configured) unless told.
  void sample(const std::string& program, const std::string& options = "--wwiv5 --configured") {
    CommandRun made = wlboard(program, "sample " + options + " '" + board_ + "'");
    // ASSERT returns from the function it stands in, which is why this helper returns void. A
    // failure is recorded, but it ends only sample(), not the test that called it.
    ASSERT_EQ(made.status, 0) << made.err;
  }
  /// The release archive of this build, made by CPack as
  /// `cmake --build build --target package` makes it, unpacked in `into`
  /// (a directory of its own unless given); the folder it unpacked to.
  std::string unpacked_release(std::string into = "") {
    // The package is made below root_, so the build directory does not gather archives and the
    // search below finds the one made by this run.
    const std::string pack = root_ + "/pack";
    CommandRun packed = run_command(std::string("'") + CPACK_COMMAND + "' --config '" + WRENLOW_BUILD_DIR +
                                        "/CPackConfig.cmake' -B '" + pack + "'",
                                    root_);
    EXPECT_EQ(packed.status, 0) << packed.out << packed.err;
    std::string archive;
    // Looks at the top of the directory only and goes by the ending, so the archive's file name
    // need not be known here.
    for (const auto& entry : fs::directory_iterator(pack))
      if (entry.path().string().ends_with(".tar.gz")) archive = entry.path().string();
    // The default cannot stand in the parameter list, because it depends on root_.
    if (into.empty()) into = root_ + "/unpacked";
    fs::create_directories(into);
    // tar unpacks into the current directory, hence the cd. CMAKE_COMMAND is joined to the
    // literals beside it, so it has to be a string literal itself, as the other paths the build
    // defines are where they are used this way.
    CommandRun unpack = run_command("cd '" + into + "' && '" CMAKE_COMMAND "' -E tar xf '" + archive + "'", root_);
    EXPECT_EQ(unpack.status, 0) << unpack.err;
    // The folder name carries the release number, as the expected messages do; a new release means
    // changing it here and in them.
    return into + "/wrenlow-1.03";
  }

  // Both are absolute only if make_temp_dir gives an absolute path; board_ is derived from root_
  // and lies inside it, so removing root_ removes the board.
  std::string root_, board_;
};

// What the board holds but for the given files, which install adds.
std::map<std::string, std::string> without(std::map<std::string, std::string> files,
                                           const std::vector<std::string>& names) {
  // The map comes in by value, so the caller's snapshot stays whole. Erasing a name that is not
  // there does nothing, so one list of names fits the maps from before and after an install.
  for (const std::string& name : names) files.erase(name);
  return files;
}

// Sysops unpack a door straight into the board directory: the archive's
// folder takes everything, so no file already there changes, the sysop's own
// art and a README of the board's least of all; install then runs from the
// folder as from anywhere.
TEST_F(WlboardInstall, UnpackedStraightIntoTheBoardChangesNoFileThere) {
  sample(WLBOARD_BINARY);
  // The literal is split after \x03 because a hex escape takes every hex digit that follows:
  // written in one piece, the '4' would become part of the escape.
  write(board_ + "/WRENLOW/WLLOVENT.WLX", "\x03" "4the sysop's own love note\r\n");
  write(board_ + "/README.md", "the board's own notes\n");
  write(board_ + "/LICENSE", "the board's own licence\n");
  write(board_ + "/FILE_ID.DIZ", "another door's description\r\n");
  // Taken after the sysop's files are in place and before the archive is unpacked, so that they
  // are covered by the comparison.
  const std::map<std::string, std::string> before = files_below(board_);

  const std::string release = unpacked_release(board_);
  EXPECT_EQ(release, board_ + "/wrenlow-1.03");
  const std::map<std::string, std::string> after = files_below(board_);
  // First direction: each file from before is still there with the same bytes. The ASSERT comes
  // before at(), which would throw for a name that is gone.
  for (const auto& [name, bytes] : before) {
    ASSERT_TRUE(after.contains(name)) << name;
    EXPECT_EQ(after.at(name), bytes) << name;
  }
  // Second direction: whatever is new lies below the release's folder.
  for (const auto& [name, bytes] : after) {
    if (!before.contains(name)) {
      EXPECT_TRUE(name.starts_with("wrenlow-1.03/")) << name;
    }
  }
  // These names also exist, or will exist, on the board itself. Finding them inside the folder
  // shows that the archive was really unpacked and that the checks above did not pass on an empty
  // one.
  for (const char* name : {"wrenlow", "wlboard", "WRENLOW/WLLOVENT.WLX", "README.md", "LICENSE", "CHANGELOG.md"})
    EXPECT_TRUE(after.contains(std::string("wrenlow-1.03/") + name)) << name;

  // The release folder now lies inside the board it installs on, and wlboard is started from
  // there.
  CommandRun installed = wlboard(release + "/wlboard", "install '" + board_ + "'");
  EXPECT_EQ(installed.status, 0) << installed.err;
  EXPECT_NE(installed.out.find("kept WRENLOW/WLLOVENT.WLX: the sysop's own art, other bytes than the stock\n"),
            std::string::npos)
      << installed.out;
  EXPECT_EQ(read_file(board_ + "/WRENLOW/WLLOVENT.WLX"), "\x03" "4the sysop's own love note\r\n");
  EXPECT_EQ(read_file(board_ + "/wrenlow"), read_file(release + "/wrenlow"));
}

TEST_F(WlboardInstall, FromTheUnpackedArchiveAddsOneChainKeepsTheRestAndUninstallTakesOnlyIt) {
  // The release is unpacked first because its own wlboard lays out the sample board, so the whole
  // round runs on the programs of the archive.
  const std::string release = unpacked_release();
  const std::string unpacked_wlboard = release + "/wlboard";
  ASSERT_TRUE(fs::exists(unpacked_wlboard));
  sample(unpacked_wlboard);
  write(board_ + "/data/chains.json", kBoardChains);
  write(board_ + "/WRENLOW/WLLOVENT.WLX", "\x03" "4the sysop's own love note\r\n");
  write(board_ + "/WRENLOW.LOG", "a gift of last week\n");
  // The snapshot holds the sysop's two chains, the changed love note and the log. What follows is
  // measured against it.
  const std::map<std::string, std::string> before = files_below(board_);

  CommandRun installed = wlboard(unpacked_wlboard, "install '" + board_ + "'");
  EXPECT_EQ(installed.status, 0) << installed.err;
  EXPECT_EQ(installed.err, "");
  // The whole output is compared, so the order of the lines counts: the programs, the art that was
  // kept, the chain, the other files kept, and the closing line.
  EXPECT_EQ(installed.out, "installed wrenlow\n"
                           "installed wlboard\n"
                           "kept WRENLOW/WLLOVENT.WLX: the sysop's own art, other bytes than the stock\n"
                           "added the chain " + std::string(kChainTold) + " to data/chains.json\n"
                           "kept WRENLOW.CFG, WRENLOW.INI and WRENLOW.LOG\n"
                           "Wrenlow 1.03 is installed in " + board_ + ".\n");

  // The two programs, whole and runnable; the art as it was (the sample's is
  // the stock); nothing else new, no temporary file left.
  const std::map<std::string, std::string> after = files_below(board_);
  // The bytes are compared with the release's files, and the mode is checked apart, since
  // files_below gives only names and contents.
  for (const char* program : {"wrenlow", "wlboard"}) {
    EXPECT_EQ(after.at(program), read_file(release + "/" + program)) << program;
    EXPECT_TRUE(is_executable(board_ + "/" + program)) << program;
  }
  // With the two programs and chains.json taken out, both maps have to be equal. A stray temporary
  // file, or a changed log or art file, would show up here.
  EXPECT_EQ(without(after, {"wrenlow", "wlboard", "data/chains.json"}), without(before, {"data/chains.json"}));
  EXPECT_EQ(after.at("WRENLOW/WLFLOWER.WLX"), stock_art("WLFLOWER.WLX"));

  // One chain more, with Wrenlow's fields; the others byte for byte.
  const std::string chains = after.at("data/chains.json");
  // The chains are compared twice, here as parsed values and further down as bytes. The values
  // show that the new chain is right, the bytes that the sysop's part of the text was not written
  // anew in another form.
  const json chain_list = chains_of(chains);
  const json chains_before = chains_of(kBoardChains);
  ASSERT_EQ(chain_list.size(), 3u);
  EXPECT_EQ(chain_list[0], chains_before[0]);
  EXPECT_EQ(chain_list[1], chains_before[1]);
  EXPECT_EQ(chain_list[2], kWrenlowChain);
  // Finds where the last chain ends: rfind gives the start of its closing line, and 8 spaces and
  // the brace make 9, so the offset is just past the brace. The new chain goes in there, which
  // leaves the text before that point and from it on unchanged.
  const std::size_t last_chain_end = kBoardChains.rfind("        }\n    ]") + 9;
  EXPECT_TRUE(chains.starts_with(kBoardChains.substr(0, last_chain_end)));
  EXPECT_TRUE(chains.ends_with(kBoardChains.substr(last_chain_end)));

  // The door installed runs as WWIV 5 starts the chain.
  testing::DoorOptions door;
  // Starts the installed door with a chain file path relative to the board, the argument that
  // stands in the place of the %C in the chain's filename.
  door.program = board_ + "/wrenlow";
  door.args = {"e/1/temp/chain.txt"};
  testing::DoorRun visit = testing::run_door(board_, " Q", door);
  EXPECT_NE(visit.output.find("Main Menu"), std::string::npos) << visit.output;
  // A second snapshot, because the door has run on the board since the first. The checks below
  // compare with this one, so that anything the visit wrote is not taken for the work of wlboard.
  const std::map<std::string, std::string> visited = files_below(board_);

  // Installing again changes no file and ends with status 0. The line about the sysop's art comes
  // all the same, as it tells of a state and not of a change.
  CommandRun again = wlboard(unpacked_wlboard, "install '" + board_ + "'");
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, "kept WRENLOW/WLLOVENT.WLX: the sysop's own art, other bytes than the stock\n"
                       "Nothing to change: " + board_ + " holds Wrenlow 1.03 already, and its chain.\n");
  EXPECT_EQ(files_below(board_), visited);

  // Run from the board's own wlboard, which removes itself on the way.
  CommandRun uninstalled = wlboard(board_ + "/wlboard", "uninstall '" + board_ + "'");
  EXPECT_EQ(uninstalled.status, 0) << uninstalled.err;
  EXPECT_EQ(uninstalled.out, "removed the chain \"./wrenlow %C\" from data/chains.json\n"
                             "removed wrenlow\n"
                             "removed wlboard\n"
                             "kept WRENLOW.CFG, WRENLOW.INI, WRENLOW.LOG and the art in WRENLOW/\n"
                             "Wrenlow is uninstalled from " + board_ + ".\n");
  // What must remain is the board as the visit left it, less the programs, with chains.json back
  // to the very bytes it had before Wrenlow's chain was added.
  std::map<std::string, std::string> left = without(visited, {"wrenlow", "wlboard"});
  left["data/chains.json"] = kBoardChains;
  EXPECT_EQ(files_below(board_), left);
  // The board's wlboard is gone by now, so the release's is used. With nothing left to remove, the
  // output still says what is kept.
  EXPECT_EQ(wlboard(unpacked_wlboard, "uninstall '" + board_ + "'").out,
            "kept WRENLOW.CFG, WRENLOW.INI, WRENLOW.LOG and the art in WRENLOW/\n"
            "Nothing to remove: " + board_ + " holds neither wrenlow nor wlboard, nor a chain that runs it.\n");
}

/// The Smilee Face as the first art files drew it: its rays with '|', which
/// WWIV's FTN exporter may drop or take as a code.
std::string first_smilee_face() {
  std::string art = stock_art("WLSMILEE.WLX");
  // Turns the upright ray, the byte 0xB3, into '|' in both places where it stands between two
  // slanted ones. Each search starts from the beginning of the text again; the loops end because a
  // replaced piece no longer holds 0xB3 and so cannot match again.
  for (auto [now, then] : {std::pair<std::string, std::string>{"\\ \xB3 /", "\\ | /"}, {"/ \xB3 \\", "/ | \\"}})
    for (std::size_t at; (at = art.find(now)) != std::string::npos;) art.replace(at, now.size(), then);
  return art;
}

// An older install: the door and wlboard are replaced by renaming the new
// ones over them (a door running meanwhile keeps its own file whole), and so
// is the stock art of an earlier release; the sysop's files and the chain
// stay.
TEST_F(WlboardInstall, OverAnOlderInstallReplacesTheProgramsAndKeepsTheRest) {
  sample(WLBOARD_BINARY);
  // Any bytes other than the build's will do for an older program; neither file is run.
  write(board_ + "/wrenlow", "the door of an older release");
  write(board_ + "/wlboard", "the wlboard of an older release");
  // Makes sure that the helper still changes something. If the stock art no longer held those
  // rays, both would be the same and the test would show nothing about replacing old art.
  ASSERT_NE(first_smilee_face(), stock_art("WLSMILEE.WLX"));
  write(board_ + "/WRENLOW/WLSMILEE.WLX", first_smilee_face());
  write(board_ + "/WRENLOW.LOG", "a gift of last week\n");
  // The chain has only a filename and a usage. It is taken for the door's all the same, and as the
  // file stays as it is, the count of 40 is kept.
  write(board_ + "/data/chains.json", R"({"version": 1, "chains": [{"filename": "./wrenlow %C", "usage": 40}]})");
  // A second hard link stands in for a door that is running. Renaming a new file over
  // board_/wrenlow leaves the old file to this link; writing into the old file would change what
  // the link shows as well. A hard link needs one file system, and both paths are below root_.
  ASSERT_EQ(::link((board_ + "/wrenlow").c_str(), (root_ + "/running-door").c_str()), 0);
  const std::map<std::string, std::string> before = files_below(board_);

  CommandRun upgraded = wlboard(WLBOARD_BINARY, "install '" + board_ + "'");
  EXPECT_EQ(upgraded.status, 0) << upgraded.err;
  EXPECT_EQ(upgraded.out, "replaced wrenlow\n"
                          "replaced wlboard\n"
                          "replaced the stock art of an earlier release, WRENLOW/WLSMILEE.WLX\n"
                          "kept WRENLOW.CFG, WRENLOW.INI, WRENLOW.LOG and the chain \"./wrenlow %C\"\n"
                          "Wrenlow 1.03 is installed in " + board_ + ".\n");
  const std::map<std::string, std::string> after = files_below(board_);
  EXPECT_EQ(after.at("wrenlow"), read_file(WRENLOW_BUILT_FILE));
  EXPECT_EQ(after.at("wlboard"), read_file(WLBOARD_BUILT_FILE));
  EXPECT_TRUE(is_executable(board_ + "/wrenlow"));
  // The old bytes are still there under the second name, so the program was replaced by another
  // file and not overwritten.
  EXPECT_EQ(read_file(root_ + "/running-door"), "the door of an older release");
  EXPECT_EQ(after.at("WRENLOW/WLSMILEE.WLX"), stock_art("WLSMILEE.WLX"));
  // One list is used for both maps, so each file outside it, chains.json and the log included, has
  // to be the same before and after.
  const std::vector<std::string> replaced = {"wrenlow", "wlboard", "WRENLOW/WLSMILEE.WLX"};
  EXPECT_EQ(without(after, replaced), without(before, replaced));

  // The same drawing changed by a byte is the sysop's own, and kept.
  write(board_ + "/WRENLOW/WLSMILEE.WLX", first_smilee_face() + " ");
  // A single added space is enough to make the drawing the sysop's. The programs and the chain are
  // current by now, so this run has nothing to change.
  CommandRun again = wlboard(WLBOARD_BINARY, "install '" + board_ + "'");
  EXPECT_EQ(again.out, "kept WRENLOW/WLSMILEE.WLX: the sysop's own art, other bytes than the stock\n"
                       "Nothing to change: " + board_ + " holds Wrenlow 1.03 already, and its chain.\n");
  EXPECT_EQ(read_file(board_ + "/WRENLOW/WLSMILEE.WLX"), first_smilee_face() + " ");
}

TEST_F(WlboardInstall, MakesChainsJsonWhereAWwiv5BoardHasNone) {
  sample(WLBOARD_BINARY);
  CommandRun installed = wlboard(WLBOARD_BINARY, "install '" + board_ + "'");
  EXPECT_EQ(installed.status, 0) << installed.err;
  // The expected text starts and ends with a line break, so it has to be a line of its own and not
  // part of a longer one.
  EXPECT_NE(installed.out.find("\nmade data/chains.json (there was none) with the chain " + std::string(kChainTold) +
                               "\n"),
            std::string::npos)
      << installed.out;
  const std::string chains = read_file(board_ + "/data/chains.json");
  std::string error;
  std::optional<json> document = parse_wwiv5_document(chains, "chains.json", error);
  ASSERT_TRUE(document) << error;
  // Compares the whole document, so a key beside "version" and "chains", or a second chain, would
  // fail too.
  EXPECT_EQ(*document, json({{"version", 1}, {"chains", json::array({kWrenlowChain})}}));
}

/// A chains.dat or chains.reg of `records`, as the file holds them.
std::string records_file(const std::vector<std::vector<unsigned char>>& records) {
  // Copies by iterator range and so keeps the zero bytes of a record; nothing is put between
  // records.
  std::string bytes;
  for (const auto& record : records) bytes.append(record.begin(), record.end());
  return bytes;
}

// A board upgraded from WWIV 4.2x: three chains in chains.dat, the first two
// registered in chains.reg; CP437 in a description.
const std::string kChainsDat = records_file({testing::chains_dat_record("DOORS\\LORD.BAT", "L\xA2gica caf\x82", 20, 0x11, 0x0001),
                                             testing::chains_dat_record("./bbslist", "BBS list", 0, 0x0A, 0),
                                             testing::chains_dat_record("tw2002", "Trade Wars", 50, 0x24, 0)});
// Registrations for the first two of the three chains. The first gives users 1 and 12, usage 77
// and the age of 18 that shows as "user.age >= 18"; its highest age of 0 sets no limit. The second
// gives usage 3, and its ages 0 and 255 set none either. The third chain has no registration and
// so shows no users and a usage of 0.
const std::string kChainsReg =
    records_file({testing::chains_reg_record({1, 0, 12}, 77, 18, 0), testing::chains_reg_record({}, 3, 0, 255)});

// What WWIV 5 shows from them, as it writes chains.json.
const std::string kDatChainsJson =
    "{\n"
    "    \"version\": 1,\n"
    "    \"chains\": [\n"
    "        {\n"
    "            \"filename\": \"DOORS\\\\LORD.BAT\",\n"
    "            \"description\": \"L\xA2gica caf\x82\",\n"
    "            \"exec_mode\": \"DOS\",\n"
    "            \"dir\": \"temp\",\n"
    "            \"ansi\": true,\n"
    "            \"local_only\": false,\n"
    "            \"multi_user\": false,\n"
    "            \"acs\": \"user.age >= 18 && user.ar == 'A' && user.sl >= 20\",\n"
    "            \"regby\": [\n"
    "                1,\n"
    "                12\n"
    "            ],\n"
    "            \"usage\": 77,\n"
    "            \"local_console_cp437\": false,\n"
    "            \"pause\": false\n"
    "        },\n"
    "        {\n"
    "            \"filename\": \"./bbslist\",\n"
    "            \"description\": \"BBS list\",\n"
    "            \"exec_mode\": \"STDIO\",\n"
    "            \"dir\": \"bbs\",\n"
    "            \"ansi\": false,\n"
    "            \"local_only\": false,\n"
    "            \"multi_user\": false,\n"
    "            \"acs\": \"\",\n"
    "            \"regby\": [],\n"
    "            \"usage\": 3,\n"
    "            \"local_console_cp437\": false,\n"
    "            \"pause\": false\n"
    "        },\n"
    "        {\n"
    "            \"filename\": \"tw2002\",\n"
    "            \"description\": \"Trade Wars\",\n"
    "            \"exec_mode\": \"FOSSIL\",\n"
    "            \"dir\": \"bbs\",\n"
    "            \"ansi\": false,\n"
    "            \"local_only\": true,\n"
    "            \"multi_user\": false,\n"
    "            \"acs\": \"user.sl >= 50\",\n"
    "            \"regby\": [],\n"
    "            \"usage\": 0,\n"
    "            \"local_console_cp437\": false,\n"
    "            \"pause\": false\n"
    "        }\n"
    "    ]\n"
    "}\n";

TEST_F(WlboardInstall, OnABoardWithChainsDatKeepsEveryChainWwivShowsAndUninstallLeavesThem) {
  sample(WLBOARD_BINARY);
  // The chains are taken from chains.dat on a board that has no chains.json, so the test first
  // makes sure that the sample brought none.
  ASSERT_FALSE(fs::exists(board_ + "/data/chains.json"));
  write(board_ + "/data/chains.dat", kChainsDat);
  write(board_ + "/data/chains.reg", kChainsReg);
  const std::map<std::string, std::string> before = files_below(board_);

  CommandRun installed = wlboard(WLBOARD_BINARY, "install '" + board_ + "'");
  EXPECT_EQ(installed.status, 0) << installed.err;
  EXPECT_EQ(installed.err, "");
  // The import is told in two lines, what was made and which chains have no registration, before
  // the line for Wrenlow's own chain. That one then says "added", not "made", because the file
  // exists by that point.
  EXPECT_EQ(installed.out, "installed wrenlow\n"
                           "installed wlboard\n"
                           "made data/chains.json (there was none) from data/chains.dat and data/chains.reg: the 3 "
                           "chains WWIV shows from them, each in its place; both stay as they are\n"
                           "data/chains.reg registers only the first 2 of the 3 chains: the others have no "
                           "registered users and no usage count, as WWIV shows them\n"
                           "added the chain " + std::string(kChainTold) + " to data/chains.json\n"
                           "kept WRENLOW.CFG and WRENLOW.INI\n"
                           "Wrenlow 1.03 is installed in " + board_ + ".\n");
  // Wrenlow's chain as text, ending in its line break, to be set into the expected file below.
  const std::string ours =
      "        {\n"
      "            \"filename\": \"./wrenlow %C\",\n"
      "            \"description\": \"Wrenlow gift mail\",\n"
      "            \"exec_mode\": \"STDIO\",\n"
      "            \"dir\": \"bbs\",\n"
      "            \"ansi\": false,\n"
      "            \"local_only\": false,\n"
      "            \"multi_user\": false,\n"
      "            \"acs\": \"user.sl >= 10\",\n"
      "            \"regby\": [],\n"
      "            \"usage\": 0,\n"
      "            \"local_console_cp437\": false,\n"
      "            \"pause\": false\n"
      "        }\n";
  // The offset just past the closing brace of the last imported chain: 8 spaces and the brace. The
  // line break there is skipped with last_end + 1, because `ours` ends in one of its own, and
  // ",\n" goes between the two chains.
  const std::size_t last_end = kDatChainsJson.rfind("        }\n") + 9;
  EXPECT_EQ(read_file(board_ + "/data/chains.json"),
            kDatChainsJson.substr(0, last_end) + ",\n" + ours + kDatChainsJson.substr(last_end + 1));
  // Both old files have to stay byte for byte, as the output says.
  EXPECT_EQ(read_file(board_ + "/data/chains.dat"), kChainsDat);
  EXPECT_EQ(read_file(board_ + "/data/chains.reg"), kChainsReg);

  // Uninstalling takes out only Wrenlow's chain. The file made at install stays with the three
  // imported chains, and is not removed to bring back the state before.
  CommandRun uninstalled = wlboard(WLBOARD_BINARY, "uninstall '" + board_ + "'");
  EXPECT_EQ(uninstalled.status, 0) << uninstalled.err;
  EXPECT_EQ(read_file(board_ + "/data/chains.json"), kDatChainsJson);
  // The board from before with one file more, so the programs are gone and the two old files
  // untouched.
  std::map<std::string, std::string> left = before;
  left["data/chains.json"] = kDatChainsJson;
  EXPECT_EQ(files_below(board_), left);
}

TEST_F(WlboardInstall, AChainsDatWithoutChainsRegOrWithStrayBytesIsToldSo) {
  // Each row gives the two files, the lines told about them and the chains they lead to. The word
  // "none" stands for a missing chains.reg, since an empty string could also mean an empty file.
  // The first row's ar of 0x0004 has bit 2 set and gives 'C'; the second row's 63 bytes are one
  // too few for a registration.
  struct Case {
    const char* name;
    std::string dat, reg;  // no chains.reg when reg is "none"
    std::vector<std::string> told;
    json chains;
  } cases[] = {
      {"no chains.reg", records_file({testing::chains_dat_record("./bbslist", "BBS list", 0, 0x0A, 0x0004)}) + std::string(10, 'x'), "none",
       {"made data/chains.json (there was none) from data/chains.dat: the 1 chain WWIV shows from it, in its place; "
        "it stays as it is",
        "there is no data/chains.reg: the chains have no registered users and no usage count, as WWIV shows them",
        "data/chains.dat ends in 10 bytes too few for a chain, which WWIV passes over too"},
       json::array({{{"filename", "./bbslist"}, {"description", "BBS list"}, {"exec_mode", "STDIO"},
                     {"dir", "bbs"}, {"ansi", false}, {"local_only", false}, {"multi_user", false},
                     {"acs", "user.ar == 'C'"}, {"regby", json::array()}, {"usage", 0},
                     {"local_console_cp437", false}, {"pause", false}}})},
      {"an empty chains.dat, a short chains.reg", "", std::string(63, '\1'),
       {"made data/chains.json (there was none) from data/chains.dat and data/chains.reg, which hold no chain "
        "WWIV shows; both stay as they are",
        "data/chains.reg ends in 63 bytes too few for a registration, which WWIV passes over too"},
       json::array()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row needs a fresh board: the chains.json made for the row before would otherwise be
    // there already, and chains.dat would not be imported.
    fs::remove_all(board_);
    sample(WLBOARD_BINARY);
    write(board_ + "/data/chains.dat", c.dat);
    if (c.reg != "none") write(board_ + "/data/chains.reg", c.reg);
    CommandRun installed = wlboard(WLBOARD_BINARY, "install '" + board_ + "'");
    EXPECT_EQ(installed.status, 0) << installed.err;
    std::string told;
    for (const std::string& line : c.told) told += line + "\n";
    // The lines are looked for together with their neighbours, so they have to stand right between
    // the last program and the added chain, in this order and with nothing else among them.
    EXPECT_NE(installed.out.find("installed wlboard\n" + told + "added the chain " + std::string(kChainTold) +
                                 " to data/chains.json\n"),
              std::string::npos)
        << installed.out;
    // Wrenlow's chain comes after the imported ones. With an empty chains.dat it is the only one.
    json expected = c.chains;
    expected.push_back(kWrenlowChain);
    EXPECT_EQ(chains_of(read_file(board_ + "/data/chains.json")), expected);
  }
}

TEST_F(WlboardInstall, AChainsDatOrRegThatCannotBeReadStopsItBeforeAnythingIsWritten) {
  for (const char* unreadable : {"chains.dat", "chains.reg"}) {
    SCOPED_TRACE(unreadable);
    fs::remove_all(board_);
    sample(WLBOARD_BINARY);
    // Both rounds write a readable chains.dat first. In the round for chains.reg it stays, so the
    // refusal can only come from the registrations.
    write(board_ + "/data/chains.dat", kChainsDat);
    // The file has to go before a directory can take its name. Where there is no such file, as
    // with chains.reg here, remove does nothing.
    fs::remove(board_ + "/data/" + unreadable);
    fs::create_directories(board_ + "/data/" + unreadable);
    const std::map<std::string, std::string> before = files_below(board_);
    CommandRun refused = wlboard(WLBOARD_BINARY, "install '" + board_ + "'");
    EXPECT_EQ(refused.status, 1);
    // Nothing on standard output means that no step was reported as done before the refusal.
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "wlboard: cannot read data/" + std::string(unreadable) +
                               ": a directory, not a file; nothing was changed\n");
    EXPECT_EQ(files_below(board_), before);
    // files_below lists files and not an empty directory, so the directory put there is checked by
    // itself.
    EXPECT_TRUE(fs::is_directory(board_ + "/data/" + unreadable));
  }
}

// A chains.dat whose chains run the door already: WWIV shows the door, and
// chains.json is not made.
TEST_F(WlboardInstall, AChainsDatThatRunsTheDoorAlreadyIsLeftToWwiv) {
  sample(WLBOARD_BINARY);
  // The record's filename is the very command Wrenlow's chain has, and that is enough: the other
  // description, "Gifts", does not make it another chain.
  write(board_ + "/data/chains.dat", records_file({testing::chains_dat_record("./wrenlow %C", "Gifts", 10, 0x08, 0)}));
  CommandRun installed = wlboard(WLBOARD_BINARY, "install '" + board_ + "'");
  EXPECT_EQ(installed.status, 0) << installed.err;
  EXPECT_EQ(installed.out, "installed wrenlow\n"
                           "installed wlboard\n"
                           "kept WRENLOW.CFG, WRENLOW.INI and the chain \"./wrenlow %C\"\n"
                           "Wrenlow 1.03 is installed in " + board_ + ".\n");
  // With the door already among the chains WWIV shows there is nothing to add, and so no reason to
  // make chains.json.
  EXPECT_FALSE(fs::exists(board_ + "/data/chains.json"));

  // Nor does uninstall write one; it says where the chain stays.
  CommandRun uninstalled = wlboard(WLBOARD_BINARY, "uninstall '" + board_ + "'");
  EXPECT_EQ(uninstalled.status, 0) << uninstalled.err;
  // wlboard does not write chains.dat, so the chain stays and the output sends the sysop to the
  // chain editor. The run still counts as done, with status 0.
  EXPECT_EQ(uninstalled.out, "removed wrenlow\n"
                             "removed wlboard\n"
                             "kept the chain \"./wrenlow %C\" in data/chains.dat, which wlboard does not write: "
                             "remove it in wwivconfig's chain editor\n"
                             "kept WRENLOW.CFG, WRENLOW.INI and the art in WRENLOW/\n"
                             "Wrenlow is uninstalled from " + board_ + ".\n");
  EXPECT_FALSE(fs::exists(board_ + "/data/chains.json"));
}

// Who owns a file and what its mode allows, in one value, so that a single EXPECT_EQ compares the
// three.
struct Owner {
  unsigned user, group, mode;
  bool operator==(const Owner&) const = default;
};
// GoogleTest prints a value through this operator when a comparison fails. The mode goes out in
// octal, as in 1234:2345 660, and the stream is set back to decimal for whatever follows.
std::ostream& operator<<(std::ostream& out, const Owner& owner) {
  return out << owner.user << ":" << owner.group << " " << std::oct << owner.mode << std::dec;
}
// stat follows a link, so for a linked chains.json this gives the owner of the file and not of the
// link. The check inside is an EXPECT because ASSERT cannot be used in a function that returns a
// value. The mask 07777 leaves out the bits for the file's type and keeps the permissions.
Owner owner_of(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return {info.st_uid, info.st_gid, info.st_mode & 07777u};
}

// The board's user runs WWIV and wwivconfig; the sysop installs as root.
// chains.json keeps its owner, group and mode, and a link to it stays a
// link; every file install puts on the board is the board's user's.
TEST_F(WlboardInstall, ChainsJsonKeepsItsOwnerModeAndLinkAndTheBoardsUserOwnsWhatIsPut) {
  // Only root may give a file to another user, so elsewhere the test is skipped and not failed.
  if (::geteuid() != 0) GTEST_SKIP() << "giving files another owner takes root";
  struct Case {
    const char* name;
    std::string link;  // data/chains.json as a link to this, from data/; none when empty
  } cases[] = {{"a file", ""}, {"a link", "../../shared/chains.json"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The shared directory lies beside the board, so removing the board does not clear it.
    fs::remove_all(root_ + "/shared");
    fs::remove_all(board_);
    sample(WLBOARD_BINARY);
    // Takes away the art the sample laid out, so that install has to make the directory and each
    // file in it, and their owners below are ones it set itself.
    fs::remove_all(board_ + "/WRENLOW");
    // The path of the real file in both rows. Bytes, owner and mode are read here, and in the
    // second row the link on the board is checked apart from it.
    const std::string chains = c.link.empty() ? board_ + "/data/chains.json" : root_ + "/shared/chains.json";
    write(chains, kBoardChains);
    // The target is relative to data/, where the link stands: two steps up from there is root_.
    if (!c.link.empty()) fs::create_symlink(c.link, board_ + "/data/chains.json");
    // chown follows links, so the link is passed over; the file it leads to gets its owner below.
    for (const auto& entry : fs::recursive_directory_iterator(board_))
      if (!entry.is_symlink()) {
        ASSERT_EQ(::chown(entry.path().c_str(), 1234, 1234), 0);
      }
    // The iterator gives what is inside the board but not the board itself, whose owner is the one
    // that new files take.
    ASSERT_EQ(::chown(board_.c_str(), 1234, 1234), 0);
    // The group differs from the board's on purpose. Had chains.json been given the board
    // directory's owner and group like the new files, it would show 1234 here and not 2345.
    ASSERT_EQ(::chown(chains.c_str(), 1234, 2345), 0);
    // An unusual mode, so that a file written anew with 0644 would be noticed.
    ASSERT_EQ(::chmod(chains.c_str(), 0660), 0);

    CommandRun installed = wlboard(WLBOARD_BINARY, "install '" + board_ + "'");
    ASSERT_EQ(installed.status, 0) << installed.err;
    EXPECT_EQ(chains_of(read_file(chains)).size(), 3u);
    EXPECT_EQ(owner_of(chains), (Owner{1234, 2345, 0660}));
    if (!c.link.empty()) {
      // Compares the link's own text, so it must be the same relative link. Renaming a new file
      // over it would have left a plain file here, and read_symlink would throw.
      EXPECT_EQ(fs::read_symlink(board_ + "/data/chains.json"), c.link);
    }
    // The new files get the board's user and group, with 0755 for programs and the directory and
    // 0644 for art.
    for (const char* program : {"wrenlow", "wlboard"}) EXPECT_EQ(owner_of(board_ + "/" + program), (Owner{1234, 1234, 0755}));
    EXPECT_EQ(owner_of(board_ + "/WRENLOW"), (Owner{1234, 1234, 0755}));
    for (const char* art : kArt) EXPECT_EQ(owner_of(board_ + "/WRENLOW/" + art), (Owner{1234, 1234, 0644})) << art;
    EXPECT_EQ(files_below(fs::path(chains).parent_path().string()).count("chains.json"), 1u);

    // Uninstall writes chains.json as well, so the same is asked of it: the bytes from before, the
    // same owner and mode, and the link still a link.
    CommandRun uninstalled = wlboard(WLBOARD_BINARY, "uninstall '" + board_ + "'");
    ASSERT_EQ(uninstalled.status, 0) << uninstalled.err;
    EXPECT_EQ(read_file(chains), kBoardChains);
    EXPECT_EQ(owner_of(chains), (Owner{1234, 2345, 0660}));
    if (!c.link.empty()) {
      EXPECT_EQ(fs::read_symlink(board_ + "/data/chains.json"), c.link);
    }
  }
  // No temporary file is left beside the file a link leads to.
  EXPECT_EQ(files_below(root_ + "/shared"), (std::map<std::string, std::string>{{"chains.json", kBoardChains}}));
}

// A sysop who is neither root nor the board's user cannot give the files
// their owner: nothing is written then, rather than files the board's user
// can no longer change.
TEST_F(WlboardInstall, WhereTheOwnerCannotBeGivenNothingIsWritten) {
  // Root is needed to lay out files of several owners, and setpriv to run wlboard as one who is
  // not root.
  if (::geteuid() != 0 || !fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "running as another user takes root and setpriv";
  // wlboard runs as user 65534 in both rows. In the first the board is that user's and chains.json
  // belongs to 1234, so chains.json is what cannot keep its owner. In the second it is the other
  // way round, and the new programs cannot be given to 1234.
  struct Case {
    unsigned board_user, chains_user;
    std::string said;
  } cases[] = {
      {65534, 1234, "wlboard: cannot give data/chains.json the owner it has (user 1234, group 1234): run wlboard "
                    "as root or as that user; nothing was changed\n"},
      {1234, 65534, "wlboard: cannot give wrenlow the board directory's owner (user 1234, group 1234): run "
                    "wlboard as root or as that user; nothing was changed\n"},
  };
  // Lets user 65534 pass through the temporary directory to reach the board.
  ASSERT_EQ(::chmod(root_.c_str(), 0755), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    fs::remove_all(board_);
    sample(WLBOARD_BINARY);
    write(board_ + "/data/chains.json", kBoardChains);
    // Files and directories are opened to everyone, so writing would be possible for user 65534.
    // What stops the install is then the owner alone and not a missing permission.
    for (const auto& entry : fs::recursive_directory_iterator(board_)) {
      ASSERT_EQ(::chown(entry.path().c_str(), c.board_user, c.board_user), 0);
      ASSERT_EQ(::chmod(entry.path().c_str(), entry.is_directory() ? 0777 : 0666), 0);
    }
    ASSERT_EQ(::chown(board_.c_str(), c.board_user, c.board_user), 0);
    ASSERT_EQ(::chmod(board_.c_str(), 0777), 0);
    // Comes after the loop, which gave chains.json the board's user like the rest.
    ASSERT_EQ(::chown((board_ + "/data/chains.json").c_str(), c.chains_user, c.chains_user), 0);
    const std::map<std::string, std::string> before = files_below(board_);
    // setpriv has to come before the program, so the command is put together here and not by
    // wlboard(). User, group and the supplementary groups are all given up, so none of root's
    // rights to the files are left through a group.
    CommandRun refused = run_command("setpriv --reuid=65534 --regid=65534 --clear-groups '" WLBOARD_BINARY
                                     "' install '" + board_ + "'",
                                     root_);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, c.said);
    // In the second row chains.json could have been written, yet it is unchanged too: a refusal
    // for one file holds back the others.
    EXPECT_EQ(files_below(board_), before);
  }
}

// A chains.json made new is the board's user's, as wwivconfig would make it.
TEST_F(WlboardInstall, ANewChainsJsonIsTheBoardsUsers) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving files another owner takes root";
  sample(WLBOARD_BINARY);
  // Only the board directory itself changes hands, not data/ inside it. The owner seen below
  // therefore comes from the board directory and not from the directory the file is made in.
  ASSERT_EQ(::chown(board_.c_str(), 1234, 1234), 0);
  CommandRun installed = wlboard(WLBOARD_BINARY, "install '" + board_ + "'");
  ASSERT_EQ(installed.status, 0) << installed.err;
  EXPECT_EQ(owner_of(board_ + "/data/chains.json"), (Owner{1234, 1234, 0644}));
}

// Nothing is written when a board file is not what it should be.
TEST_F(WlboardInstall, AChainsJsonInAnotherLayoutStopsItBeforeAnythingIsWritten) {
  // Each row breaks another rule and gives the whole message for it. In the first, byte 56,
  // counted from 1, is the ']' after the trailing comma. In the one with the key given twice, the
  // lines named are the two where "chains" stands. The byte order mark is refused although the
  // JSON after it is sound.
  struct Case {
    std::string chains;
    std::string said;
  } cases[] = {
      {R"({"version": 1, "chains": [{"filename": "./bbslist %C"},])",
       "wlboard: data/chains.json is not valid JSON (at byte 56); nothing was changed\n"},
      {R"({"chains": []})", "wlboard: data/chains.json: \"version\" is missing; nothing was changed\n"},
      {R"({"version": 1, "chains": [{"filename": "a", "exec_mode": 3}]})",
       "wlboard: data/chains.json: \"chains\"[0].\"exec_mode\" is not one of \"none\", \"DOS\", \"FOSSIL\", "
       "\"STDIO\", \"NETFOSS\", \"SOCK_PORT\", \"SOCK_UNIX\"; nothing was changed\n"},
      {"{\n    \"version\": 1,\n    \"chains\": [\n        {\"filename\": \"./bbslist %C\"}\n    ],\n"
       "    \"chains\": []\n}\n",
       "wlboard: data/chains.json: the key \"chains\" is given twice in one object, on lines 3 and 6, and WWIV reads "
       "only the first; nothing was changed\n"},
      {"\xEF\xBB\xBF{\"version\": 1, \"chains\": []}",
       "wlboard: data/chains.json starts with a UTF-8 byte order mark, and WWIV cannot read the file as it is: "
       "save it as UTF-8 without a byte order mark; nothing was changed\n"},
  };
  // One board serves all the rows: each replaces chains.json, and a refused run must leave nothing
  // behind that the next would meet.
  sample(WLBOARD_BINARY);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chains);
    write(board_ + "/data/chains.json", c.chains);
    const std::map<std::string, std::string> before = files_below(board_);
    // Both commands read chains.json before they write, so they refuse with the same words.
    for (const char* command : {"install", "uninstall"}) {
      CommandRun refused = wlboard(WLBOARD_BINARY, std::string(command) + " '" + board_ + "'");
      EXPECT_EQ(refused.status, 1) << command;
      EXPECT_EQ(refused.out, "") << command;
      EXPECT_EQ(refused.err, c.said) << command;
      // The programs count here as well: after a refused install neither may be on the board.
      EXPECT_EQ(files_below(board_), before) << command;
    }
  }
}

TEST_F(WlboardInstall, AReleaseWithoutAllItsArtOrAProgramsPlaceTakenChangesNothing) {
  sample(WLBOARD_BINARY);
  // A release put together by hand, as unpacked_release() could not leave out a file. copy_file
  // takes the permissions along, so the copied wlboard can be run.
  const std::string release = root_ + "/release";
  fs::create_directories(release + "/WRENLOW");
  fs::copy_file(WRENLOW_BUILT_FILE, release + "/wrenlow");
  fs::copy_file(WLBOARD_BUILT_FILE, release + "/wlboard");
  // All the art but the Holiday Note, so exactly one file is missing and the message has to name
  // it.
  for (const char* art : kArt)
    if (std::string(art) != "WLHOLDAY.WLX")
      fs::copy_file(std::string(WRENLOW_SOURCE_DIR) + "/art/" + art, release + "/WRENLOW/" + art);
  const std::map<std::string, std::string> before = files_below(board_);
  // wlboard looks for the art beside itself, so the release it is run from is the incomplete one.
  CommandRun no_art = wlboard(release + "/wlboard", "install '" + board_ + "'");
  EXPECT_EQ(no_art.status, 1);
  EXPECT_EQ(no_art.err, "wlboard: no art for Holiday Note: cannot read " + release +
                            "/WRENLOW/WLHOLDAY.WLX: No such file or directory; nothing was changed\n");
  EXPECT_EQ(files_below(board_), before);

  // A directory where the program has to go. The build's wlboard is used for this part, since its
  // art is complete and the directory is then the one thing in the way.
  fs::create_directories(board_ + "/wrenlow");
  CommandRun taken = wlboard(WLBOARD_BINARY, "install '" + board_ + "'");
  EXPECT_EQ(taken.status, 1);
  EXPECT_EQ(taken.err, "wlboard: wrenlow on the board is a directory; nothing was changed\n");
  // The snapshot from before the directory was made still fits, because files_below does not list
  // an empty directory.
  EXPECT_EQ(files_below(board_), before);
}

TEST_F(WlboardInstall, AWwiv4BoardIsToldTheChainForItsChainEditor) {
  // No options means a WWIV 4.2x board that is not set up yet, where wlboard has no chains file to
  // write and can only tell the sysop what to enter.
  sample(WLBOARD_BINARY, "");
  const std::string editor_line =
      "WWIV 4.2x keeps its chains itself: in its chain editor, add the chain with filename ./wrenlow, "
      "description \"Wrenlow gift mail\" and SL 10\n";
  CommandRun installed = wlboard(WLBOARD_BINARY, "install '" + board_ + "'");
  EXPECT_EQ(installed.status, 0) << installed.err;
  // Not set up yet: the last line is the one command for the sysop.
  const std::string set_up = "To set it up, run as the sysop: cd '" + board_ + "' && ./wrenlow\n";
  // The set-up line comes last, after the line that says Wrenlow is installed, and the hint for
  // the chain editor before it.
  EXPECT_EQ(installed.out, "installed wrenlow\ninstalled wlboard\n" + editor_line + "Wrenlow 1.03 is installed in " +
                               board_ + ".\n" + set_up);
  // Both hints come again although nothing is copied: the chain is the sysop's to add by hand, and
  // the board is still not set up.
  CommandRun again = wlboard(WLBOARD_BINARY, "install '" + board_ + "'");
  EXPECT_EQ(again.out, editor_line + "Nothing to change: " + board_ + " holds Wrenlow 1.03 already.\n" + set_up);
  CommandRun uninstalled = wlboard(WLBOARD_BINARY, "uninstall '" + board_ + "'");
  // The chain editor is named here too, because the chain added by hand is not removed by wlboard.
  EXPECT_EQ(uninstalled.out, "removed wrenlow\nremoved wlboard\n"
                             "WWIV 4.2x keeps its chains itself: in its chain editor, remove the chain that runs "
                             "./wrenlow\nkept the art in WRENLOW/\nWrenlow is uninstalled from " + board_ + ".\n");
  EXPECT_FALSE(fs::exists(board_ + "/wrenlow"));
}

// The set-up command works from wherever the sysop is, on any path; a
// WWIV 5 board whose path holds a space is warned of, as WWIV cuts %C there.
TEST_F(WlboardInstall, EndsWithTheSetUpCommandAndWarnsOfASpaceInTheBoardsPath) {
  // The rows differ in three things: whether the path holds a space, which WWIV it is, and whether
  // CHAIN.TXT names another caller. The warning belongs to WWIV 5 with a space in the path; a WWIV
  // 4.2x chain has no %C to be cut. Each row has a directory of its own, so none has to be cleared
  // away.
  struct Case {
    const char* name;
    std::string dir;       // below root_
    std::string options;   // for sample
    bool warned;
    std::string chain_txt;  // the board's CHAIN.TXT in place of the sample's, when given
  } cases[] = {
      {"WWIV 5, a plain path", "board", "--wwiv5", false, ""},
      {"WWIV 5, a space and a quote", "My BBS's board", "--wwiv5", true, ""},
      {"WWIV 4.2x, which has no %C", "Old BBS", "", false, ""},
      {"WWIV 4.2x, its last caller not the sysop", "Older BBS", "", false, "5\r\nRED DRAGON\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string board = root_ + "/" + c.dir;
    // Double quotes, because one of the names holds a single quote, which would end a
    // single-quoted argument.
    ASSERT_EQ(wlboard(WLBOARD_BINARY, "sample " + c.options + " \"" + board + "\"").status, 0);
    if (!c.chain_txt.empty()) write(board + "/CHAIN.TXT", c.chain_txt);
    // The board is given as a relative name from the directory above it, while the texts expected
    // below hold the full path. The set-up command has to work from anywhere, so wlboard must not
    // print the name as it was typed.
    CommandRun installed = run_command("cd '" + root_ + "' && '" WLBOARD_BINARY "' install \"" + c.dir + "\"", root_);
    ASSERT_EQ(installed.status, 0) << installed.err;
    const std::string warning = "warning: the board's path \"" + board +
                                "\" holds a space, and WWIV puts the chain file's path into the door's command line "
                                "unquoted (%C), cut at each space; if callers cannot start the door, move the board "
                                "to a path without spaces\n";
    EXPECT_EQ(installed.out.find(warning) != std::string::npos, c.warned) << installed.out;
    std::string quoted_dir = board;
    // Writes each single quote as '\'', which closes the quoted text, adds a quote and opens it
    // again: BBS's becomes BBS'\''s. The replacement is 4 characters long and holds quotes itself,
    // so the search goes on after it; starting inside it would never end.
    for (std::size_t at = 0; (at = quoted_dir.find('\'', at)) != std::string::npos; at += 4)
      quoted_dir.replace(at, 1, "'\\''");
    const std::string set_up = "cd '" + quoted_dir + "' && ./wrenlow";
    const std::string note = "note: the board's CHAIN.TXT names a caller who is not the sysop, and the door run "
                             "from a shell takes it for that caller's run; delete it first (WWIV writes it anew "
                             "for each chain), or start the door from WWIV's chain menu as the sysop\n";
    // The end of the output is compared, so the command is the last line, and where there is a
    // note it stands right before it.
    ASSERT_TRUE(installed.out.ends_with((c.chain_txt.empty() ? "\n" : "\n" + note) +
                                        "To set it up, run as the sysop: " + set_up + "\n"))
        << installed.out;
    // The command as given, the door handed to the build's emulator where it has one.
    const std::string run_set_up = "cd '" + quoted_dir + "' && " + testing::program_command(board + "/wrenlow");
    // First run with the other caller's CHAIN.TXT still there, to see that the note tells the
    // truth; then the file is deleted, as it advises, and the same command is run again below.
    if (!c.chain_txt.empty()) {
      // As the note says: the caller's run is refused, and once CHAIN.TXT is gone it is the sysop's.
      EXPECT_NE(run_command(run_set_up + " </dev/null", "/").out.find("Wrenlow is not set up yet"), std::string::npos);
      fs::remove(board + "/CHAIN.TXT");
    }
    // The command, run as given (with no keys), starts the set-up in the board.
    CommandRun set_up_run = run_command(run_set_up + " </dev/null", "/");
    EXPECT_NE(set_up_run.out.find("WRENLOW.CFG not found."), std::string::npos) << set_up_run.out << set_up_run.err;
    EXPECT_TRUE(fs::exists(board + "/wrenlow"));
  }
}

// Each row lays out something that is not a usable board, and both commands have to refuse it
// without output and without touching it.
TEST_F(WlboardInstall, ADirectoryThatIsNoBoardOrABoardWithoutItsDataIsRefused) {
  struct Case {
    const char* name;
    // Makes whatever is to stand at the board's path; for "missing" it does nothing.
    std::function<void(const std::string&)> lay_out;
    // A text that starts with a space follows the board's path, which is put before it in the
    // comparison below. The byte 12 in the row with broken JSON is one past its 11 bytes: the text
    // ends where a value should come.
    std::string said;  // after "wlboard: "
  } cases[] = {
      {"empty", [](const std::string& board) { fs::create_directories(board); },
       " is no WWIV board: it holds neither config.json (WWIV 5) nor CONFIG.DAT (WWIV 4.2x)\n"},
      {"missing", [](const std::string&) {}, "the board directory " + board_ + " is not there\n"},
      {"a file", [](const std::string& board) { write(board, "CONFIG.DAT"); }, " is no directory, so no WWIV board\n"},
      {"config.json no JSON", [](const std::string& board) { write(board + "/config.json", "{\"config\": "); },
       "config.json is not valid JSON (at byte 12)\n"},
      {"no data directory",
       [](const std::string& board) {
         write(board + "/config.json",
               R"({"config": {"systemname": "B", "systemphone": "", "sysopname": "S", "datadir": "data"}})");
       },
       "config.json's data directory \"data\" is not there\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // board_ may be a file after one of the rows; remove_all takes either, and a path that is not
    // there is no error.
    fs::remove_all(board_);
    c.lay_out(board_);
    // What is at the board's path: its files, or a file's bytes, or nothing.
    auto there = [this] {
      // files_below is used only where there is a directory. A file at the board's path goes in
      // under an empty name, so that its bytes are compared as well.
      return fs::is_directory(board_) ? files_below(board_)
             : fs::exists(board_)     ? std::map<std::string, std::string>{{"", read_file(board_)}}
                                      : std::map<std::string, std::string>{};
    };
    const std::map<std::string, std::string> before = there();
    for (const char* command : {"install", "uninstall"}) {
      CommandRun refused = wlboard(WLBOARD_BINARY, std::string(command) + " '" + board_ + "'");
      EXPECT_EQ(refused.status, 1);
      EXPECT_EQ(refused.out, "");
      EXPECT_EQ(refused.err, "wlboard: " + (c.said.starts_with(" ") ? board_ : "") + c.said);
      // Checked after each command, so a refused install that had begun to lay files out would be
      // caught before uninstall runs.
      EXPECT_EQ(there(), before);
    }
  }
}

// `cmake --install` over a board: the sysop's art stays, in whatever letter
// case it is named; the stock art goes where there is none, and over an
// earlier release's under the name it has. From what it installed, wlboard
// installs on another board as from a build.
TEST_F(WlboardInstall, CmakeInstallKeepsTheSysopsArtAndItsWlboardInstallsToo) {
  const std::string own_flower = "\x03" "2the sysop's flowers\r\n";
  const std::string own_love = "\x03" "4the sysop's love note\r\n";
  // No sample is made here: the board holds only these three art files, so the whole set of files
  // expected later can be listed. One name is in capitals and two are not, which tests that the
  // art is found in either case.
  write(board_ + "/WRENLOW/WLFLOWER.WLX", own_flower);
  write(board_ + "/WRENLOW/wllovent.wlx", own_love);
  write(board_ + "/WRENLOW/wlsmilee.wlx", first_smilee_face());
  // The board is given as the install prefix, so CMake's install rules, and not wlboard, decide
  // what happens to the art.
  CommandRun installed = run_command("'" CMAKE_COMMAND "' --install '" WRENLOW_BUILD_DIR "' --prefix '" + board_ + "'", root_);
  ASSERT_EQ(installed.status, 0) << installed.out << installed.err;
  EXPECT_NE(installed.out.find("Keeping: " + board_ + "/WRENLOW/WLFLOWER.WLX (the sysop's own art"), std::string::npos)
      << installed.out;
  EXPECT_NE(installed.out.find("Keeping: " + board_ + "/WRENLOW/wllovent.wlx (the sysop's own art"), std::string::npos);

  // Each name is expected as the sysop had it. The old stock drawing is replaced under its
  // lower-case name, so no WLSMILEE.WLX may turn up beside wlsmilee.wlx.
  std::map<std::string, std::string> expected = {
      {"wrenlow", read_file(WRENLOW_BUILT_FILE)},
      {"wlboard", read_file(WLBOARD_BUILT_FILE)},
      {"WRENLOW/WLFLOWER.WLX", own_flower},
      {"WRENLOW/wllovent.wlx", own_love},
      {"WRENLOW/wlsmilee.wlx", stock_art("WLSMILEE.WLX")},
  };
  // The seven drawings the board did not have arrive under their stock names, which with the two
  // programs and the three files above makes 12 files.
  for (const char* art : kArt)
    if (std::string(art) != "WLFLOWER.WLX" && std::string(art) != "WLLOVENT.WLX" && std::string(art) != "WLSMILEE.WLX")
      expected[std::string("WRENLOW/") + art] = stock_art(art);
  const std::map<std::string, std::string> after = files_below(board_);
  // With equal sizes and every expected file found, nothing else can be there, such as a second
  // copy of an art file in the other letter case.
  ASSERT_EQ(after.size(), expected.size());
  for (const auto& [name, bytes] : expected) EXPECT_TRUE(after.count(name) && after.at(name) == bytes) << name;

  // Installed again, it keeps them still.
  ASSERT_EQ(run_command("'" CMAKE_COMMAND "' --install '" WRENLOW_BUILD_DIR "' --prefix '" + board_ + "'", root_).status, 0);
  // Compared with the state after the first install, so a second one changes nothing either, also
  // where the stock art now stands under the sysop's lower-case name.
  EXPECT_EQ(files_below(board_), after);

  // An install prefix of its own, as a sysop may keep one to install from.
  const std::string prefix = root_ + "/prefix";
  // This prefix is empty before, so it receives the full stock, art included, and can serve as a
  // release to install from.
  ASSERT_EQ(run_command("'" CMAKE_COMMAND "' --install '" WRENLOW_BUILD_DIR "' --prefix '" + prefix + "'", root_).status, 0);
  const std::string other_board = root_ + "/other";
  ASSERT_EQ(wlboard(prefix + "/wlboard", "sample --wwiv5 '" + other_board + "'").status, 0);
  // The sample laid the art out already. Without this step the checks below could pass though
  // install had copied none.
  fs::remove_all(other_board + "/WRENLOW");
  CommandRun from_prefix = wlboard(prefix + "/wlboard", "install '" + other_board + "'");
  EXPECT_EQ(from_prefix.status, 0) << from_prefix.err;
  // The art on the other board came through two copies, from the source tree into the prefix and
  // from there to the board, and still has to be the source's bytes.
  for (const char* art : kArt) EXPECT_EQ(read_file(other_board + "/WRENLOW/" + art), stock_art(art)) << art;
  EXPECT_EQ(read_file(other_board + "/wrenlow"), read_file(prefix + "/wrenlow"));
}

// Beside an installed or unpacked wlboard, the art in WRENLOW/ is the
// release's, and `sample` lays it out.
TEST_F(WlboardInstall, AnInstalledWlboardTakesTheArtBesideIt) {
  const std::string prefix = root_ + "/prefix";
  fs::create_directories(prefix + "/WRENLOW");
  fs::copy_file(WLBOARD_BUILT_FILE, prefix + "/wlboard");
  // A text that is no drawing of the stock, so finding it on the board proves that it was taken
  // from beside wlboard and not from the source tree.
  write(prefix + "/WRENLOW/WLGETWEL.WLX", "the art beside wlboard");
  // The program is a copy outside the build directory, so what stands beside it is the WRENLOW/
  // made here.
  sample(prefix + "/wlboard");
  EXPECT_EQ(read_file(board_ + "/WRENLOW/WLGETWEL.WLX"), "the art beside wlboard");
}

}  // namespace
}  // namespace wrenlow
