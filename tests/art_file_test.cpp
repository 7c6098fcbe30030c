// Which bytes of an art file are the art: what ANSI editors add after it
// (Ctrl-Z, a comment block, a SAUCE record) is neither shown nor sent, and
// the preview shows exactly the art a packet carries.

#include "giftmail/art_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "giftmail/outbound.h"
#include "giftmail/wwivnet/check_node.h"
#include "platform/memory_terminal.h"
#include "screens/preview.h"
#include "tests/support/editor_art.h"
#include "tests/support/packet_walk.h"
#include "tests/support/reader_art_model.h"
#include "tests/support/run_door.h"
#include "tests/support/screen_bytes.h"
#include "tools/fixture/board_fixture.h"

namespace wrenlow {
namespace {

using namespace std::string_literals;

// ---- Art as editors save it --------------------------------------------------------

using testing::sauce_comments;
using testing::sauce_record;

std::string nuls_as_spaces(std::string bytes) {
  for (char& c : bytes)
    if (c == '\0') c = ' ';
  return bytes;
}

const std::string kArt = "\x1B[0;1;31m\xDB\xDB  roses\x1B[0m\r\n\r\n  \x1B[0;32m\xB3 stem\x1B[0m\r\n";
const std::string kEof = "\x1A";

struct ArtCase {
  const char* name;
  std::string file;
  std::string art;  // as shown and sent
};
void PrintTo(const ArtCase& c, std::ostream* os) { *os << c.name; }

std::vector<ArtCase> art_cases() {
  std::string large;  // longer than the window that finds the end
  for (std::size_t i = 0; i < 3 * kArtEndWindow; ++i) large.push_back(static_cast<char>('a' + i % 26));
  return {
      {"PlainArt", kArt, kArt},
      {"NulIsASpace", "a\0b\0"s, "a b "},
      {"CtrlZInsideStays", "a\x1A" "b", "a\x1A" "b"},
      {"LoneTrailingCtrlZ", kArt + kEof, kArt},
      {"TrailingCtrlZPadding", kArt + std::string(5, '\x1A'), kArt},
      {"OnlyACtrlZ", kEof, ""},
      {"Sauce", kArt + kEof + sauce_record(0), kArt},
      {"SauceWithoutCtrlZ", kArt + sauce_record(0), kArt},
      {"SauceAndComments", kArt + kEof + sauce_comments(2) + sauce_record(2), kArt},
      {"LongestCommentBlock", kArt + kEof + sauce_comments(255) + sauce_record(255), kArt},
      {"SauceEndingInCtrlZ", kArt + kEof + sauce_record(0, '\x1A'), kArt},
      {"OnlyASauce", sauce_record(0), ""},
      {"SauceThenTransferPadding", kArt + kEof + sauce_record(0) + std::string(100, '\x1A'), kArt},
      {"LargeArtWithSauce", large + kEof + sauce_comments(1) + sauce_record(1), large},
      // Garbled: what cannot be told for an editor's metadata stays art.
      {"SauceNotAtTheEnd", kArt + kEof + sauce_record(0) + "more", kArt + kEof + nuls_as_spaces(sauce_record(0)) + "more"},
      {"CommentCountLargerThanTheFile", kArt + kEof + sauce_record(200), kArt},
      {"CommentCountWithoutItsBlock", kArt + std::string(80, '#') + kEof + sauce_record(1), kArt + std::string(80, '#')},
      {"CommentCountShortOfItsBlock", kArt + kEof + sauce_comments(2) + sauce_record(1), kArt + kEof + sauce_comments(2)},
      {"ShorterThanARecord", "SAUCE00\0\0art"s, "SAUCE00  art"},
      {"OtherRecordVersion", kArt + ("SAUCE01" + sauce_record(0).substr(7)),
       kArt + nuls_as_spaces("SAUCE01" + sauce_record(0).substr(7))},
  };
}

// ---- Where the art ends, from the file's last bytes ---------------------------------

class ArtLength : public ::testing::TestWithParam<ArtCase> {};

TEST_P(ArtLength, EndsBeforeWhatEditorsAdd) {
  const ArtCase& c = GetParam();
  const auto* bytes = reinterpret_cast<const unsigned char*>(c.file.data());
  EXPECT_EQ(art_length(std::span(bytes, c.file.size()), c.file.size()), c.art.size());
  // Only the window's worth of last bytes is needed.
  const std::size_t window = std::min(c.file.size(), kArtEndWindow);
  EXPECT_EQ(art_length(std::span(bytes + c.file.size() - window, window), c.file.size()), c.art.size());
}

INSTANTIATE_TEST_SUITE_P(Files, ArtLength, ::testing::ValuesIn(art_cases()),
                         [](const ::testing::TestParamInfo<ArtCase>& info) { return info.param.name; });

// ---- The same art in the preview and in the packet -------------------------------

class ArtAsShownAndSent : public ::testing::TestWithParam<ArtCase> {
 protected:
  ArtAsShownAndSent() : board_(testing::make_temp_dir()), clock_({{2001, 3, 15, 13, 45, 7}, 984663907}) {
    config_.net_directory = "NET\\";
    config_.net_name = "TESTNET";
    config_.node_number = 1;
    config_.case_file = kNodeList;  // a WWIVnet network's
    board_.write_bbsdata_net("NET\\", {1, 12});
    board_.write_art("WLFLOWER.WLX", GetParam().file);
  }

  fixture::BoardFixture board_;
  Outbound config_;
  FixedClock clock_;
};

TEST_P(ArtAsShownAndSent, PreviewAndPacketCarryTheSameArt) {
  const ArtCase& c = GetParam();

  MemoryTerminal terminal(" ");
  view_gift(terminal, board_.root(), "WLFLOWER.WLX", "Flowers");
  std::string shown;  // the caller stream sends each LF as CR LF
  for (char byte : testing::art_as_shown(c.art)) {
    if (byte == '\n') shown.push_back('\r');
    shown.push_back(byte);
  }
  EXPECT_TRUE(terminal.output() == testing::viewer_header("Flowers") + shown + testing::kPausePrompt);

  GiftMail mail;
  mail.alias = "SYSOP";
  mail.node = 12;
  mail.message = "note";
  mail.from = "from";
  mail.sender_line = "Wrenlow v1.03 on TESTNET @1";
  ASSERT_TRUE(mail.infile.open(".\\WRENLOW\\WLFLOWER.WLX", board_.root()));
  mail.file_size = mail.infile.size();
  EXPECT_EQ(mail.file_size, static_cast<std::int32_t>(c.art.size()));
  ASSERT_TRUE(write_giftmail(mail, config_, clock_, board_.root()).sent);
  // The walk ends exactly at the file's end only when the header counts
  // every byte written.
  auto packets = testing::walk_packets(testing::read_file(board_.host_path("NET\\PWRENLOW.NET")));
  ASSERT_TRUE(packets);
  ASSERT_EQ(packets->size(), 1u);
  const std::string carried = testing::art_as_carried(c.art);
  auto text = testing::split_gift_text(packets->front(), carried.size());
  ASSERT_TRUE(text);
  EXPECT_TRUE(text->art == carried);
  EXPECT_EQ(text->message, "note");
  EXPECT_EQ(text->from, "from");
}

INSTANTIATE_TEST_SUITE_P(Files, ArtAsShownAndSent, ::testing::ValuesIn(art_cases()),
                         [](const ::testing::TestParamInfo<ArtCase>& info) { return info.param.name; });

}  // namespace
}  // namespace wrenlow
