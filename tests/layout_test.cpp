// The house's layout: only platform/ talks to the operating system, every
// import runs downwards (platform < caller < config, giftmail, screens < door),
// and a network kind is named only in its own folders.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// An include passes when its target's level is no higher than the includer's, so the three rooms
// on level 2 may include each other. A directory absent from this map is not scanned, and
// including from it counts as a fault.
const std::map<std::string, int> kRoomLevel = {
    {"platform", 0}, {"caller", 1}, {"config", 2}, {"giftmail", 2}, {"screens", 2}, {"door", 3},
};

/// The name between <> or "" of an #include line, and whether it was <>.
std::optional<std::pair<std::string, bool>> included(const std::string& line) {
  // Blanks are allowed before and after the '#'. In "  #  include <windows.h>" the '#' is found at
  // 2, the word at 5 and the '<' at 13, which gives "windows.h" and true. Any other line, a
  // commented-out include among them, gives nullopt.
  std::size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos || line.compare(at, 1, "#") != 0) return std::nullopt;
  at = line.find_first_not_of(" \t", at + 1);
  if (at == std::string::npos || line.compare(at, 7, "include") != 0) return std::nullopt;
  std::size_t open = line.find_first_of("<\"", at + 7);
  if (open == std::string::npos) return std::nullopt;
  const char close = line[open] == '<' ? '>' : '"';
  std::size_t end = line.find(close, open + 1);
  if (end == std::string::npos) return std::nullopt;
  return std::make_pair(line.substr(open + 1, end - open - 1), line[open] == '<');
}

/// The standard library's headers have no extension and no directory; the
/// one library allowed besides is nlohmann-json.
bool is_system_header(const std::string& name) {
  // This has to come first: "nlohmann/json.hpp" has both a dot and a slash and would count as a
  // system header below.
  if (name.rfind("nlohmann/", 0) == 0) return false;
  return name.find('.') != std::string::npos || name.find('/') != std::string::npos;
}

TEST(Layout, TellsSystemHeadersFromTheStandardLibrarys) {
  struct Case {
    const char* line;
    bool system;
  } cases[] = {
      {"#include <unistd.h>", true},   {"#include <sys/stat.h>", true},       {"  #  include <windows.h>", true},
      {"#include <io.h>", true},       {"#include <vector>", false},          {"#include <cstdio>", false},
      {"#include <nlohmann/json.hpp>", false},
  };
  for (const Case& c : cases) {
    auto name = included(c.line);
    ASSERT_TRUE(name.has_value()) << c.line;
    EXPECT_TRUE(name->second) << c.line;
    EXPECT_EQ(is_system_header(name->first), c.system) << c.line;
  }
  EXPECT_FALSE(included("// #include <unistd.h> is not here").has_value());
  EXPECT_EQ(included("#include \"platform/files.h\"")->first, "platform/files.h");
}

TEST(Layout, OnlyPlatformIncludesSystemHeadersAndImportsRunDownwards) {
  const fs::path source(WRENLOW_SOURCE_DIR);
  std::vector<std::string> faults;
  int files = 0;
  for (const auto& [room, level] : kRoomLevel) {
    // A room whose directory is missing makes the iterator throw, which fails the test instead of
    // skipping the room.
    for (const auto& entry : fs::recursive_directory_iterator(source / room)) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
      ++files;
      const std::string where = fs::relative(entry.path(), source).generic_string();
      std::ifstream in(entry.path());
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        auto name = included(line);
        if (!name) continue;
        const std::string at = where + ":" + std::to_string(number) + ": " + line;
        if (name->second) {
          if (room != "platform" && is_system_header(name->first)) faults.push_back(at);
          // Names in <> have no room, so they never reach the level check.
          continue;
        }
        // "platform/files.h" is looked up as "platform". A quoted name without a slash is looked
        // up whole, finds no room and is a fault, even for a header beside the includer.
        auto target = kRoomLevel.find(name->first.substr(0, name->first.find('/')));
        if (target == kRoomLevel.end() || target->second > level) faults.push_back(at);
      }
    }
  }
  EXPECT_GT(files, 20);  // the rooms were found at all
  // Faults are gathered first and reported together, so one run shows every offending line.
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

// ---- Network kinds ----------------------------------------------------------

/// Whether a line's code (its // comment left out) names a network kind: a
/// word starting "ftn", "fido", "wwivnet" or "bbsdata", in any letter case.
bool names_a_kind(std::string line) {
  line = line.substr(0, line.find("//"));
  static const std::regex kind_word("(^|[^A-Za-z])(ftn|fido|wwivnet|bbsdata)", std::regex::icase);
  return std::regex_search(line, kind_word);
}

TEST(Layout, TellsALineThatNamesANetworkKind) {
  EXPECT_TRUE(names_a_kind("  if (network.ftn) return;"));
  EXPECT_TRUE(names_a_kind("const FtnNetwork& network,"));
  EXPECT_TRUE(names_a_kind("join_dos_path(dir, \"BBSDATA.NET\");"));
  EXPECT_TRUE(names_a_kind("type == \"fido\""));
  EXPECT_TRUE(names_a_kind("WwivnetGiftNetwork network;"));
  EXPECT_FALSE(names_a_kind("const GiftNetwork& network = *chosen;"));
  EXPECT_FALSE(names_a_kind("int x = 1;  // on an FTN network"));
}

// A network kind lives in folders of its own (config/ftn, giftmail/wwivnet,
// ...); outside them only the one list of kinds and the board's record
// layout name one, so a new kind touches nothing else.
TEST(Layout, OnlyTheKindsOwnFilesAndTheirListNameANetworkKind) {
  const fs::path source(WRENLOW_SOURCE_DIR);
  const std::vector<std::string> allowed = {"giftmail/network_kinds.cpp", "config/host_records.h"};
  std::vector<std::string> faults;
  int files = 0;
  for (const char* room : {"door", "config", "giftmail", "screens", "caller"}) {
    for (const auto& entry : fs::recursive_directory_iterator(source / room)) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
      const std::string where = fs::relative(entry.path(), source).generic_string();
      const std::string folder = fs::relative(entry.path().parent_path(), source / room).generic_string();
      if (folder == "ftn" || folder == "wwivnet") continue;  // a kind's own
      if (std::find(allowed.begin(), allowed.end(), where) != allowed.end()) continue;
      ++files;
      std::ifstream in(entry.path());
      std::string line;
      for (int number = 1; std::getline(in, line); ++number)
        if (names_a_kind(line)) faults.push_back(where + ":" + std::to_string(number) + ": " + line);
    }
  }
  EXPECT_GT(files, 20);
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

}  // namespace
