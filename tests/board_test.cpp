// Which board a directory is: decided once, for the door and wlboard alike.

#include "config/board.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/run_door.h"
#include "tools/fixture/board_fixture.h"

namespace wrenlow {
namespace {

TEST(WhichBoard, TellsTheBoardByTheFileOfItsSettings) {
  struct Case {
    const char* name;
    std::vector<const char*> files;  // written as named
    std::optional<BoardVersion> version;
    const char* settings;  // the file found, as it is named on the disk
  } cases[] = {
      {"WWIV 4.2x", {"CONFIG.DAT"}, BoardVersion::wwiv4, "CONFIG.DAT"},
      {"WWIV 4.2x in lower case", {"config.dat"}, BoardVersion::wwiv4, "config.dat"},
      {"WWIV 5", {"config.json"}, BoardVersion::wwiv5, "config.json"},
      {"WWIV 5 written in upper case", {"CONFIG.JSON"}, BoardVersion::wwiv5, "CONFIG.JSON"},
      // A board upgraded to WWIV 5 may still keep its old CONFIG.DAT.
      {"WWIV 5 upgraded from 4.2x", {"CONFIG.DAT", "config.json"}, BoardVersion::wwiv5, "config.json"},
      {"no board", {"WRENLOW.CFG"}, std::nullopt, ""},
      {"nothing", {}, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string root = testing::make_temp_dir();
    fixture::BoardFixture board(root);
    for (const char* file : c.files) board.write_file_as_named(file, "x");
    std::optional<BoardFiles> found = which_board(root);
    ASSERT_EQ(found.has_value(), c.version.has_value());
    if (found) {
      EXPECT_EQ(found->version, *c.version);
      EXPECT_EQ(std::filesystem::path(found->settings_path).filename().string(), c.settings);
    }
    std::filesystem::remove_all(root);
  }
}

}  // namespace
}  // namespace wrenlow
