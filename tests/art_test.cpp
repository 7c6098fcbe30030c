// The installed gift art must fit the preview's 80x24 screen beside its
// header line and key prompt, must leave the caller's colours as found, and
// must hold nothing an FTN exporter changes, so it looks the same on every
// network.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "giftmail/catalogue.h"
#include "tests/support/run_door.h"

namespace wrenlow {
namespace {

struct ArtReport {
  std::vector<std::string> faults;
  std::size_t lines = 0;
  std::size_t widest = 0;
  std::set<std::string> colour_escapes;
};

// Walks the art as a terminal would: ESC [ params m is a colour change and
// takes no column; every other byte of 0x20 or more takes one column.
ArtReport check_art(const std::string& art) {
  ArtReport report;
  std::size_t column = 0;
  std::string last_escape;
  bool visible_after_last_escape = false;
  for (std::size_t i = 0; i < art.size(); ++i) {
    unsigned char byte = static_cast<unsigned char>(art[i]);
    if (byte == 0x1B) {
      std::size_t end = i + 1;
      if (end >= art.size() || art[end] != '[') {
        report.faults.push_back("escape other than ESC[ at byte " + std::to_string(i));
        continue;
      }
      ++end;
      while (end < art.size() && (std::isdigit(static_cast<unsigned char>(art[end])) || art[end] == ';')) ++end;
      if (end >= art.size() || art[end] != 'm') {
        report.faults.push_back("escape that is not a colour change at byte " + std::to_string(i));
        continue;
      }
      last_escape = art.substr(i, end + 1 - i);
      report.colour_escapes.insert(last_escape);
      visible_after_last_escape = false;
      i = end;
    } else if (byte == '\r') {
      if (i + 1 >= art.size() || art[i + 1] != '\n') report.faults.push_back("CR without LF at byte " + std::to_string(i));
    } else if (byte == '\n') {
      if (i == 0 || art[i - 1] != '\r') report.faults.push_back("LF without CR at byte " + std::to_string(i));
      ++report.lines;
      column = 0;
    } else if (byte < 0x20 || byte == 0x7F) {
      // 0x03 would start a board colour code, 0x0C clear the screen, and so on.
      report.faults.push_back("control byte " + std::to_string(byte) + " at byte " + std::to_string(i));
    } else {
      // An FTN exporter may take a | as a code or drop it, and removes 0x8D.
      if (byte == '|' || byte == 0x8D)
        report.faults.push_back("byte " + std::to_string(byte) + ", which FTN export changes, at byte " +
                                std::to_string(i));
      ++column;
      if (column > report.widest) report.widest = column;
      if (byte != ' ') visible_after_last_escape = true;
    }
  }
  if (art.size() < 2 || art.compare(art.size() - 2, 2, "\r\n") != 0) report.faults.push_back("last line has no CR LF");
  if (last_escape != "\x1b[0m" && last_escape != "\x1b[m") report.faults.push_back("last colour change is no reset");
  if (visible_after_last_escape) report.faults.push_back("visible text after the final reset");
  return report;
}

// The checker itself must see each kind of fault, or the limits prove nothing.
struct CheckerCase {
  const char* name;
  std::string art;
  bool sound;
  std::size_t widest;
};

class ArtChecker : public ::testing::TestWithParam<CheckerCase> {};

TEST_P(ArtChecker, FindsFaults) {
  const CheckerCase& c = GetParam();
  ArtReport report = check_art(c.art);
  EXPECT_EQ(report.faults.empty(), c.sound) << (report.faults.empty() ? "" : report.faults.front());
  EXPECT_EQ(report.widest, c.widest);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArtChecker,
    ::testing::Values(
        CheckerCase{"Sound", "\x1b[1;31mab\x1b[0;32mcd\r\nx\x1b[0m\r\n", true, 4},
        CheckerCase{"EscapesTakeNoColumns", "\x1b[1;31m" + std::string(79, '\xdb') + "\x1b[0m\r\n", true, 79},
        CheckerCase{"LfOnly", "ab\n\x1b[0m\r\n", false, 2},
        CheckerCase{"NoFinalLineEnd", "ab\x1b[0m", false, 2},
        CheckerCase{"NoReset", "\x1b[1;31mab\r\n", false, 2},
        CheckerCase{"TextAfterReset", "\x1b[0mab\r\n", false, 2},
        CheckerCase{"BoardColourCode", "a\x03" "1b\x1b[0m\r\n", false, 3},
        CheckerCase{"CursorMove", "a\x1b[5Cb\x1b[0m\r\n", false, 5},
        CheckerCase{"PipeSign", "\\ | /\x1b[0m\r\n", false, 5},
        CheckerCase{"IGrave", "cos\x8d\x1b[0m\r\n", false, 4},
        CheckerCase{"BoxLineInPlaceOfAPipe", "\\ \xb3 /\x1b[0m\r\n", true, 5}),
    [](const ::testing::TestParamInfo<CheckerCase>& info) { return info.param.name; });

class GiftArt : public ::testing::TestWithParam<GiftKind> {};

TEST_P(GiftArt, FitsTheScreenAndResetsItsColours) {
  const GiftKind& kind = GetParam();
  const std::string art = testing::read_file(std::string(WRENLOW_SOURCE_DIR "/art/") + std::string(kind.filename));
  ASSERT_FALSE(art.empty()) << kind.filename << " is missing or empty";
  ArtReport report = check_art(art);
  for (const std::string& fault : report.faults) ADD_FAILURE() << kind.filename << ": " << fault;
  EXPECT_LE(report.widest, 79u) << kind.filename;
  EXPECT_LE(report.lines, 20u) << kind.filename;
  EXPECT_GE(report.colour_escapes.size(), 4u) << kind.filename << " should use several colours";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, GiftArt, ::testing::ValuesIn(gift_catalogue),
                         [](const ::testing::TestParamInfo<GiftKind>& info) {
                           return std::string(info.param.filename.substr(0, 8));
                         });

}  // namespace
}  // namespace wrenlow

namespace wrenlow {
namespace {

// What a sysop gets from `cmake --install build --prefix BOARD_DIR`: the door
// and wlboard in the board directory and every gift's art, byte for byte, in
// WRENLOW.
TEST(ArtInstall, TheDoorWlboardAndAllTenArtFilesLandInTheBoard) {
  const std::string board = testing::make_temp_dir();
  const std::string command = std::string(CMAKE_COMMAND) + " --install " + WRENLOW_BUILD_DIR +
                              " --prefix " + board + " >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(::access((board + "/wrenlow").c_str(), X_OK), 0);
#ifdef WLBOARD_BINARY
  EXPECT_EQ(::access((board + "/wlboard").c_str(), X_OK), 0);
#endif
  for (const GiftKind& kind : gift_catalogue) {
    const std::string name(kind.filename);
    const std::string installed = testing::read_file(board + "/WRENLOW/" + name);
    EXPECT_FALSE(installed.empty()) << name;
    EXPECT_EQ(installed, testing::read_file(std::string(WRENLOW_SOURCE_DIR) + "/art/" + name)) << name;
  }
}

}  // namespace
}  // namespace wrenlow
