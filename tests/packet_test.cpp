// The gift-mail packet: header and text byte for byte, as written into a
// gift's outbound file.

#include "giftmail/packet.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "config/ftn/ftn_network.h"
#include "giftmail/ftn/ftn_text.h"
#include "giftmail/outbound.h"
#include "giftmail/wwivnet/check_node.h"

#include "tests/support/packet_walk.h"
#include "tests/support/reader_art_model.h"
#include "tests/support/run_door.h"
#include "tools/fixture/board_fixture.h"

namespace wrenlow {
namespace {

using namespace std::string_literals;
using testing::make_temp_dir;
using testing::read_file;

// ---- Texts as the packet format spells them --------------------------------

const std::string kMessageNone = "\x03" "7[\x03" "1Message\x03" "7]:  \x03" "7<No Message Attached>";
const std::string kFromAnonymous = "\x03" "7[\x03" "1From   \x03" "7]:  \x03" "7<Anonymous>";

// The same lines as the packet carries them: colour 7 is DOS attribute 9
// (bright blue), colour 1 is 11 (bright cyan), each set from a reset.
const std::string kBrightBlue = "\x1B[0;1;34m";
const std::string kBrightCyan = "\x1B[0;1;36m";
const std::string kMessageNoneSgr =
    kBrightBlue + "[" + kBrightCyan + "Message" + kBrightBlue + "]:  " + kBrightBlue + "<No Message Attached>";
const std::string kFromAnonymousSgr =
    kBrightBlue + "[" + kBrightCyan + "From   " + kBrightBlue + "]:  " + kBrightBlue + "<Anonymous>";

std::string le16(unsigned value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}
std::string le32(unsigned long value) { return le16(value & 0xFFFF) + le16((value >> 16) & 0xFFFF); }

struct ExpectedGift {
  std::uint16_t tosys = 12;
  std::uint16_t touser = 0;  // a gift by name unless set
  std::uint16_t fromsys = 1;
  std::uint16_t fromuser = 0;
  std::string alias = "SYSOP";
  std::string net_name = "TESTNET";
  std::string sender = "Wrenlow v1.03 on TESTNET @1";
  std::string timestamp = "03/15/01 13:45:07";
  std::uint32_t daten = 984663907;  // 2001-03-15 13:45:07 UTC
  std::string art;
  std::string message = kMessageNoneSgr;  // as carried
  std::string from = kFromAnonymousSgr;
};

std::string expected_packet(const ExpectedGift& gift) {
  const bool by_name = gift.touser == 0;
  std::string text = (by_name ? gift.alias + "\0"s : ""s) + "A gift for you from the " + gift.net_name +
                     " Tansywick!" + "\0"s + gift.sender + "\r\n" + gift.timestamp + "\r\n" + gift.art +
                     "\r\n" + gift.message + "\r\n" + gift.from + "\r\n";
  return le16(gift.tosys) + le16(gift.touser) + le16(gift.fromsys) + le16(gift.fromuser) +
         le16(by_name ? 7 : 2) + le16(0) + le16(0) + le32(gift.daten) + le32(text.size()) + le16(0) + text;
}

// ---- A board with a network directory -------------------------------------

class PacketTest : public ::testing::Test {
 protected:
  PacketTest() : board_(make_temp_dir()), clock_({{2001, 3, 15, 13, 45, 7}, 984663907}) {
    config_.net_directory = "NET\\";
    config_.net_name = "TESTNET";
    config_.node_number = 1;
    config_.case_file = kNodeList;  // a WWIVnet network's
    board_.write_bbsdata_net("NET\\", {1, 12});
  }


  /// An anonymous gift for SYSOP on node 12 with no note, carrying `art`.
  GiftMail worked_example_mail(const std::string& art) {
    board_.write_art("WLFLOWER.WLX", art);
    GiftMail mail;
    mail.alias = "SYSOP";
    mail.node = 12;
    mail.from_user = 0;
    mail.message = kMessageNone;
    mail.from = kFromAnonymous;
    mail.sender_line = "Wrenlow v1.03 on TESTNET @1";
    EXPECT_TRUE(mail.infile.open(".\\WRENLOW\\WLFLOWER.WLX", board_.root()));
    mail.file_size = mail.infile.size();
    return mail;
  }

  std::string outbound_path() const { return board_.host_path("NET\\PWRENLOW.NET"); }
  std::string outbound() const { return read_file(outbound_path()); }

  fixture::BoardFixture board_;
  Outbound config_;
  FixedClock clock_;
};

std::string hundred_art_bytes() {
  std::string art;
  for (int i = 0; i < 100; ++i) art.push_back(static_cast<char>('A' + i % 26));
  return art;
}

// The note and signature lines are 41 and 31 bytes with their colour codes;
// each of their four codes (2 bytes) becomes a 9-byte SGR sequence, so they
// carry 41 + 28 = 69 and 31 + 28 = 59 bytes. The art, one line of 100
// columns, opens with a 4-byte reset: WWIV 5's reader would put an empty
// line before a line of 80 columns that comes before any ESC.
TEST_F(PacketTest, WorkedExampleIsThe359BytesOfTheFormat) {
  std::string art = hundred_art_bytes();
  GiftMail mail = worked_example_mail(art);
  SendResult result = write_giftmail(mail, config_, clock_, board_.root());
  ASSERT_TRUE(result.sent);
  EXPECT_EQ(result.packet_bytes, 359u);

  // daten 984663907 is 0x3AB0C763; length 5 + 42 + 27 + 17 + 4 + 69 + 59 + 100 and 12 bytes of
  // NULs and line ends is 335, 0x14F.
  const std::string header =
      "\x0C\x00\x00\x00\x01\x00\x00\x00\x07\x00\x00\x00\x00\x00\x63\xC7\xB0\x3A\x4F\x01\x00\x00\x00\x00"s;
  const std::string text = "SYSOP\0"s "A gift for you from the TESTNET Tansywick!\0"s
                           "Wrenlow v1.03 on TESTNET @1\r\n" "03/15/01 13:45:07\r\n" "\x1B[0m" + art +
                           "\r\n"
                           "\x1B[0;1;34m[\x1B[0;1;36mMessage\x1B[0;1;34m]:  \x1B[0;1;34m<No Message Attached>\r\n"
                           "\x1B[0;1;34m[\x1B[0;1;36mFrom   \x1B[0;1;34m]:  \x1B[0;1;34m<Anonymous>\r\n";
  ASSERT_EQ(header.size(), 24u);
  ASSERT_EQ(text.size(), 335u);
  EXPECT_EQ(outbound(), header + text);
  EXPECT_EQ(outbound().size(), 359u);
  EXPECT_FALSE(mail.infile.is_open());
}

// WWIV 5's reader shows a colour code after ANSI art as a raw 0x03 and a
// digit, so the lines after the art carry SGR sequences: each code as the
// DOS attribute of WWIV's default colour table, set from a reset.
TEST_F(PacketTest, LinesAfterTheArtCarryTheirColoursAsSgr) {
  struct Case {
    const char* name;
    std::string line, carried;
  } cases[] = {
      {"a note", "\x03" "7[\x03" "1Message\x03" "7]:  Hello",
       "\x1B[0;1;34m[\x1B[0;1;36mMessage\x1B[0;1;34m]:  Hello"},
      {"colour 0, attribute 7: grey", "\x03" "0x", "\x1B[0;37mx"},
      {"colour 3, attribute 5: magenta", "\x03" "3x", "\x1B[0;35mx"},
      {"colour 4, attribute 31: bright white on blue", "\x03" "4x", "\x1B[0;1;37;44mx"},
      {"colour 9, attribute 3: cyan", "\x03" "9x", "\x1B[0;36mx"},
      // WWIV's readers and FTN exporter take it for a code: it goes as 0xFE.
      {"0x03 before no digit as its stand-in", "a\x03x\x03", "a\xFEx\xFE"},
      {"no colour code", "plain", "plain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::unlink(outbound_path().c_str());
    GiftMail mail = worked_example_mail("art");
    mail.message = c.line;
    mail.from = c.line;
    ASSERT_TRUE(write_giftmail(mail, config_, clock_, board_.root()).sent);
    ExpectedGift gift;
    gift.art = "art";
    gift.message = c.carried;
    gift.from = c.carried;
    EXPECT_EQ(outbound(), expected_packet(gift));
  }
}

// A CR, LF or NUL in a field would end it early and shift every field after
// it; none reaches the packet, whichever field holds it.
TEST_F(PacketTest, NoFieldCarriesACrLfOrNul) {
  const std::string dirt = "\r\n\0"s;
  GiftMail mail = worked_example_mail("art");
  mail.alias = "SY" + dirt + "SOP";
  mail.message = "\r" "note\n" + dirt;
  mail.from = dirt + "from\0"s;
  mail.sender_line = "Wrenlow v1.03 on TEST" + dirt + "NET @1\r\n";
  config_.net_name = "TEST\r\nNET";
  ASSERT_TRUE(write_giftmail(mail, config_, clock_, board_.root()).sent);
  ExpectedGift gift;
  gift.art = "art";
  gift.message = "note";
  gift.from = "from";
  EXPECT_EQ(outbound(), expected_packet(gift));
  auto packets = testing::walk_packets(outbound());
  ASSERT_TRUE(packets && packets->size() == 1);
  auto text = testing::split_gift_text(packets->front().text, 3);
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(text->alias, "SYSOP");
  EXPECT_EQ(text->title, "A gift for you from the TESTNET Tansywick!");
  EXPECT_EQ(text->sender, "Wrenlow v1.03 on TESTNET @1");
  EXPECT_EQ(text->message, "note");
  EXPECT_EQ(text->from, "from");
}

// WWIV's network software reads each field before the text into 80 bytes
// with its NUL, and the mailbox keeps 71 of the title: a network name made
// long by hand (wwivconfig takes 15 characters) would spill the title into
// the sender line and the sender line into the date. Each field is cut
// short instead, at a whole character.
TEST_F(PacketTest, NoHeaderFieldIsLongerThanWwivReadsAndTheTitleKeepsTo71) {
  const std::string kLong = "Wrenfield And All The Boards Of The Northern Valleys Network";  // 60
  struct Case {
    const char* name;
    std::string net_name;
    std::string title;  // as carried
  } cases[] = {
      {"a long name", kLong, "A gift for you from the Wrenfield And All The Boards Of The Northern Va"},
      // The 71st byte would split a pipe code, or takes a heart code whole.
      {"a pipe code at the cut", std::string(45, 'N') + "|12 Net",
       "A gift for you from the " + std::string(45, 'N')},
      {"a heart code at the end", std::string(45, 'N') + "\x03" "5 Net",
       "A gift for you from the " + std::string(45, 'N') + "\x03" "5"},
      // 44 characters: the title is the 71 bytes the mailbox keeps, whole.
      {"the longest name kept whole", std::string(36, 'N'), "A gift for you from the " + std::string(36, 'N') + " Tansywick!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(outbound_path());
    config_.net_name = c.net_name;
    GiftMail mail = worked_example_mail("art");
    mail.alias = std::string(40, 'U');
    mail.sender_line = "Wrenlow v1.03 on " + kLong + " @1";
    ASSERT_TRUE(write_giftmail(mail, config_, clock_, board_.root()).sent);
    const std::string expected_text = std::string(40, 'U') + "\0"s + c.title + "\0"s +
                                      "Wrenlow v1.03 on Wrenfield And All The Boards Of The Northern Valleys Network @"
                                      "\r\n" "03/15/01 13:45:07\r\n" "art\r\n" + kMessageNoneSgr + "\r\n" +
                                      kFromAnonymousSgr + "\r\n";
    auto packets = testing::walk_packets(outbound());
    ASSERT_TRUE(packets && packets->size() == 1);
    EXPECT_EQ(packets->front().text, expected_text);
    EXPECT_EQ(packets->front().header.length, expected_text.size());
    EXPECT_LE(c.title.size(), 71u);
  }
}

// Every byte of the art is carried, as WWIV's reader must get it to show it
// as previewed (tests/support/reader_art_model.h): a NUL, which would end
// the text the board stores, goes as a space. (Where SAUCE and Ctrl-Z end the
// art is tested with the art file.)
TEST_F(PacketTest, EveryArtByteIsCarriedAndCounted) {
  std::string all_bytes;
  for (int i = 0; i < 256; ++i) all_bytes.push_back(static_cast<char>(i));
  std::string large;  // several copy chunks, none of them aligned
  for (int i = 0; i < 200'003; ++i) large.push_back(static_cast<char>((i * 131 + 7) & 0xFF));
  ASSERT_NE(large.back(), '\x1A');
  struct Case {
    const char* name;
    std::string art, sent;
  } cases[] = {
      {"empty", "", ""},
      {"nul, eof mark and 0xff", "\x00\x1A\xFF"s, " >\xFF"s},
      {"ends in 0xff", "ab\xFF\xFF"s, "ab\xFF\xFF"s},
      {"every byte value", all_bytes, testing::art_as_carried(all_bytes)},
      {"larger than a copy chunk", large, testing::art_as_carried(large)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::unlink(outbound_path().c_str());
    GiftMail mail = worked_example_mail(c.art);
    ASSERT_TRUE(write_giftmail(mail, config_, clock_, board_.root()).sent);
    ExpectedGift gift;
    gift.art = c.sent;
    EXPECT_EQ(outbound(), expected_packet(gift));
  }
}

TEST_F(PacketTest, EmptyArtPutsTheTwoLineEndsSideBySide) {
  GiftMail mail = worked_example_mail("");
  ASSERT_TRUE(write_giftmail(mail, config_, clock_, board_.root()).sent);
  EXPECT_NE(outbound().find("13:45:07\r\n\r\n\x1B["), std::string::npos);
  EXPECT_EQ(outbound().size(), 355u - 100u);
}

TEST_F(PacketTest, TwoGiftsAreTwoPacketsEachWithItsOwnTimestamp) {
  GiftMail first = worked_example_mail("one");
  ASSERT_TRUE(write_giftmail(first, config_, clock_, board_.root()).sent);
  clock_.set({{2001, 3, 15, 13, 46, 0}, 984663960});
  GiftMail second = worked_example_mail("two");
  SendResult sent = write_giftmail(second, config_, clock_, board_.root());
  ASSERT_TRUE(sent.sent);

  ExpectedGift one, two;
  one.art = "one";
  two.art = "two";
  two.timestamp = "03/15/01 13:46:00";
  two.daten = 984663960;
  EXPECT_EQ(outbound(), expected_packet(one));
  EXPECT_EQ(read_file(sent.file), expected_packet(two));
}

TEST_F(PacketTest, HeaderCarriesNodesAndTheCallersSixteenBits) {
  GiftMail mail = worked_example_mail("x");
  mail.node = 65535;
  mail.from_user = 65534;
  mail.alias = "";
  config_.node_number = 4321;
  ASSERT_TRUE(write_giftmail(mail, config_, clock_, board_.root()).sent);
  ExpectedGift gift;
  gift.tosys = 65535;
  gift.fromsys = 4321;
  gift.fromuser = 0xFFFE;
  gift.alias = "";
  gift.art = "x";
  EXPECT_EQ(outbound(), expected_packet(gift));
}

// WWIV's e-mail to a user number: type 2, the number in the header, and a
// text that begins with the title, as no name is needed to find the user.
TEST_F(PacketTest, AGiftToAUserNumberIsEmailToThatNumber) {
  std::string art = hundred_art_bytes();
  GiftMail mail = worked_example_mail(art);
  mail.to_user_number = 2;
  mail.alias = "";
  SendResult result = write_giftmail(mail, config_, clock_, board_.root());
  ASSERT_TRUE(result.sent);
  EXPECT_EQ(result.packet_bytes, 353u);

  // touser 2 at offset 2, main type 2 at offset 8; length 335 - 6 = 329 is 0x149.
  const std::string header =
      "\x0C\x00\x02\x00\x01\x00\x00\x00\x02\x00\x00\x00\x00\x00\x63\xC7\xB0\x3A\x49\x01\x00\x00\x00\x00"s;
  const std::string text = "A gift for you from the TESTNET Tansywick!\0"s
                           "Wrenlow v1.03 on TESTNET @1\r\n" "03/15/01 13:45:07\r\n" "\x1B[0m" + art +
                           "\r\n"
                           "\x1B[0;1;34m[\x1B[0;1;36mMessage\x1B[0;1;34m]:  \x1B[0;1;34m<No Message Attached>\r\n"
                           "\x1B[0;1;34m[\x1B[0;1;36mFrom   \x1B[0;1;34m]:  \x1B[0;1;34m<Anonymous>\r\n";
  ASSERT_EQ(text.size(), 329u);
  EXPECT_EQ(outbound(), header + text);

  // The highest number, from a caller who signs.
  ::unlink(outbound_path().c_str());
  GiftMail signed_mail = worked_example_mail("x");
  signed_mail.to_user_number = 65535;
  signed_mail.from_user = 12;
  ASSERT_TRUE(write_giftmail(signed_mail, config_, clock_, board_.root()).sent);
  ExpectedGift gift;
  gift.touser = 65535;
  gift.fromuser = 12;
  gift.art = "x";
  EXPECT_EQ(outbound(), expected_packet(gift));
}

// On an FTN network every field reaches WWIV 5's exporter with each `|` it
// would take as a code, and each 0x8D it would remove, replaced by a byte
// that looks the same, and an SGR reset after the date line, where the
// exporter skips every CR and LF, keeps the art's leading empty lines.
TEST_F(PacketTest, OnAnFtnNetworkTheTextIsWhatTheExporterPassesAsItStands) {
  const std::string step(64 * 1024 - 1, '.');  // the art is copied in steps of 64 KiB
  struct Case {
    const char* name;
    FtnPipeCodes pipes;
    std::string art, art_sent;
    std::string text, text_sent;  // as alias, sender, net name, note and signature alike
  } cases[] = {
      {"codes allowed", {true, true}, "\r\n|#1 x|y\x8D\r\n", "\r\n\xB3#1 x|y\xA1\r\n", "a|b |#A \x8D",
       "a|b \xB3#A \xA1"},
      {"codes allowed, colours off", {true, false}, "|#1|", "\xB3#1|", "a|b |#A", "a|b \xB3#A"},
      {"codes dropped", {false, true}, "\r\n|#1 x|y\x8D\r\n", "\r\n\xB3#1 x\xB3y\xA1\r\n", "a|b |#A \x8D",
       "a\xB3" "b \xB3#A \xA1"},
      {"a code across two steps", {true, true}, step + "|#1|#", step + "\xB3#1\xB3#", "x", "x"},
      {"no code across two steps", {true, true}, step + "|x", step + "|x", "x", "x"},
      {"dropped across two steps", {false, false}, step + "|x", step + "\xB3x", "x", "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::unlink(outbound_path().c_str());
    GiftMail mail = worked_example_mail(c.art);
    mail.alias = c.text;
    mail.message = c.text;
    mail.from = c.text;
    mail.sender_line = c.text;
    config_.net_name = c.text;
    Outbound ftn = config_;
    const FtnExportText export_text(make_ftn_network({"1:2/3", "", c.pipes}, "fsxnet")->pipe_codes);
    ftn.text_rule = &export_text;
    ASSERT_TRUE(write_giftmail(mail, ftn, clock_, board_.root()).sent);
    ExpectedGift gift;
    gift.alias = c.text_sent;
    gift.net_name = c.text_sent;
    gift.sender = c.text_sent;
    gift.art = "\x1B[0m" + c.art_sent;
    gift.message = c.text_sent;
    gift.from = c.text_sent;
    EXPECT_TRUE(outbound() == expected_packet(gift));
  }
}

TEST(Timestamp, IsMonthDayTwoDigitYearAndTwentyFourHourTime) {
  struct Case {
    LocalTime moment;
    const char* text;
  } cases[] = {
      {{2001, 3, 15, 13, 45, 7}, "03/15/01 13:45:07"},
      {{2000, 1, 2, 3, 4, 5}, "01/02/00 03:04:05"},
      {{1999, 12, 31, 23, 59, 59}, "12/31/99 23:59:59"},
      {{2100, 7, 4, 0, 0, 0}, "07/04/00 00:00:00"},
      {{2026, 10, 9, 12, 30, 1}, "10/09/26 12:30:01"},
  };
  for (const Case& c : cases) EXPECT_EQ(make_timestamp(c.moment), c.text);
}

// ---- When the art changes while it is sent ----------------------------------

TEST_F(PacketTest, ArtThatChangedSizeSinceOpeningIsCountedAsWritten) {
  struct Case {
    const char* name;
    std::string art_at_open, art_at_copy;
  } cases[] = {
      {"shrunk", std::string(500, 'a'), "short"},
      {"grew", "short", std::string(70'000, 'b')},
      {"emptied", "gone", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::unlink(outbound_path().c_str());
    GiftMail mail = worked_example_mail(c.art_at_open);
    board_.write_art("WLFLOWER.WLX", c.art_at_copy);  // same file, rewritten in place
    ASSERT_TRUE(write_giftmail(mail, config_, clock_, board_.root()).sent);
    ExpectedGift gift;
    gift.art = testing::art_as_carried(c.art_at_copy);
    EXPECT_EQ(outbound(), expected_packet(gift));
  }
}

}  // namespace
}  // namespace wrenlow
