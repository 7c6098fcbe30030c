// The built door on a real board directory, keys through a pipe: a gift from
// the main menu to the bytes of its outbound file.

#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "giftmail/catalogue.h"
#include "tests/support/dialogue_texts.h"
#include "tests/support/outbound_dir.h"
#include "tests/support/packet_walk.h"
#include "tests/support/reader_art_model.h"
#include "tests/support/run_door.h"
#include "tests/support/wire.h"
#include "tools/fixture/board_fixture.h"

namespace wrenlow {
namespace {

using namespace std::string_literals;
using testing::file_exists;
using testing::make_temp_dir;
using testing::read_file;
using testing::wire;
using testing::run_door;
using testing::dialogue::kPause;

const std::string kMenuPrompt = "\x03" "7[\x03" "1Command  -  'Q' to Quit\x03" "7]> ";
const std::string kQuestions =
    "\f\n\rPlease Enter User Name or Number to Send To\n\r: SYSOP"
    "\n\rPlease Enter Destination System [Node Number] (Or press ENTER for this system)\n\r@12"
    "\n\rDo you wish to enter a short note to add to your gift (Y/N)?"
    "\n\rDo you wish to remain anonymous (Y/N)?";

/// The local timestamp the packet carries for a moment in seconds since 1970.
std::string local_timestamp(std::time_t moment) {
  std::tm parts{};
  localtime_r(&moment, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%m/%d/%y %H:%M:%S", &parts);
  return text;
}

std::size_t count_of(const std::string& haystack, std::string_view needle) {
  std::size_t count = 0;
  for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++count;
  return count;
}

std::uint32_t u32_at(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  return value;
}

class GiftMailE2eTest : public ::testing::Test {
 protected:
  GiftMailE2eTest() : board_(make_temp_dir()) {
    board_.write_configured_board({"TESTNET", "NET\\", 1}, {1, 12});
    for (const GiftKind& kind : gift_catalogue)
      board_.write_art(kind.filename, "art of kind " + std::string(1, kind.digit));
  }
  std::string outbound_path() const { return board_.host_path("NET\\PWRENLOW.NET"); }
  std::string net_dir() const { return board_.host_path("NET"); }
  /// Nothing in the network directory but the node list and `outbound`.
  void expect_only(const std::vector<testing::OutboundFile>& outbound) const {
    auto files = testing::outbound_files(net_dir());
    ASSERT_EQ(files.size(), outbound.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
      EXPECT_EQ(files[i].name, outbound[i].name);
      EXPECT_EQ(files[i].bytes, outbound[i].bytes);
    }
    EXPECT_EQ(testing::strays(net_dir(), {"BBSDATA.NET"}), std::vector<std::string>{});
  }

  fixture::BoardFixture board_;
};

TEST_F(GiftMailE2eTest, WorkedExampleFromTheMainMenu) {
  std::string art;
  for (int i = 0; i < 100; ++i) art.push_back(static_cast<char>(i * 7));
  board_.write_art("WLFLOWER.WLX", art);
  ASSERT_FALSE(file_exists(outbound_path()));

  std::time_t before = std::time(nullptr);
  auto run = run_door(board_.root(), "x" "1" "SYSOP\r12\rny" "x" "q");
  std::time_t after = std::time(nullptr);
  EXPECT_EQ(run.signal, 0);

  const std::string dialogue =
      kMenuPrompt + kQuestions + "\n\n\n" + std::string(33, ' ') + "\x03" "7Giftmail Sent\x03" "0\n\r" +
      kPause + "\f";
  EXPECT_NE(run.output.find(wire(dialogue)), std::string::npos);

  // The art as WWIV's reader must get it: six bytes longer, its NUL a space,
  // its 0x1A, 0x03, 0x01, 0x02 and 0x04 stand-ins, its LF with a CR and its
  // lone CR a cursor move.
  const std::string carried = testing::art_as_carried(art);
  ASSERT_EQ(carried.size(), 106u);
  std::string file = read_file(outbound_path());
  ASSERT_EQ(file.size(), 361u);
  // Around daten (offset 14): the nodes, type 7, and length 337 (0x151).
  EXPECT_EQ(file.substr(0, 14), "\x0C\x00\x00\x00\x01\x00\x00\x00\x07\x00\x00\x00\x00\x00"s);
  EXPECT_EQ(file.substr(18, 6), "\x51\x01\x00\x00\x00\x00"s);
  const std::time_t daten = u32_at(file, 14);
  EXPECT_GE(daten, before);
  EXPECT_LE(daten, after);
  const std::string before_stamp = "SYSOP\0"s "A gift for you from the TESTNET Tansywick!\0"s
                                   "Wrenlow v1.03 on TESTNET @1\r\n";
  const std::string after_stamp = "\r\n" + carried + "\r\n" +
                                  "\x1B[0;1;34m[\x1B[0;1;36mMessage\x1B[0;1;34m]:  \x1B[0;1;34m<No Message Attached>\r\n" +
                                  "\x1B[0;1;34m[\x1B[0;1;36mFrom   \x1B[0;1;34m]:  \x1B[0;1;34m<Anonymous>\r\n";
  EXPECT_EQ(file.substr(24, before_stamp.size()), before_stamp);
  // The date line and daten are one reading of the clock.
  EXPECT_EQ(file.substr(24 + before_stamp.size(), 17), local_timestamp(daten));
  EXPECT_EQ(file.substr(24 + before_stamp.size() + 17), after_stamp);
}

TEST_F(GiftMailE2eTest, EachDigitSendsItsOwnKind) {
  std::string keys = "x";
  const std::string digits = "1234567890";
  for (char digit : digits) keys += std::string(1, digit) + "TO" + digit + "\r12\rnyx";
  keys += "q";
  auto run = run_door(board_.root(), keys);
  EXPECT_EQ(run.signal, 0);

  // A file for each, named in the order sent.
  ASSERT_EQ(testing::outbound_files(net_dir()).size(), digits.size());
  auto packets = testing::outbound_packets(net_dir());
  ASSERT_TRUE(packets.has_value());
  ASSERT_EQ(packets->size(), digits.size());
  for (std::size_t i = 0; i < digits.size(); ++i) {
    SCOPED_TRACE(digits[i]);
    std::string art = "art of kind " + std::string(1, digits[i]);
    auto gift = testing::split_gift_text((*packets)[i].text, art.size());
    ASSERT_TRUE(gift.has_value());
    EXPECT_EQ(gift->alias, "TO" + std::string(1, digits[i]));
    EXPECT_EQ(gift->art, art);
  }
}

// Keys through the pipe as telnet clients end their lines: every Enter, at
// every question, key and pause, is one Enter and no more.
TEST_F(GiftMailE2eTest, EachFormOfEnterIsOneEnterThroughAWholeVisit) {
  for (const std::string& enter : {"\r"s, "\r\n"s, "\r\0"s, "\n"s}) {
    SCOPED_TRACE(::testing::PrintToString(enter));
    for (const auto& file : testing::outbound_files(net_dir())) ::unlink((net_dir() + "/" + file.name).c_str());
    const std::string keys = enter +                                              // welcome pause
                             "1" "SYSOP" + enter + "12" + enter + "y" "hi" + enter + "n" + enter +  // signed, noted
                             "2" "#2" + enter + enter + enter + "y" + enter +      // to user #2 here, anonymous
                             "q";
    auto run = run_door(board_.root(), keys);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(count_of(run.output, "Giftmail Sent"), 2u);

    auto packets = testing::outbound_packets(net_dir());
    ASSERT_TRUE(packets.has_value());
    ASSERT_EQ(packets->size(), 2u);
    const testing::WalkedPacket& flowers = (*packets)[0];
    EXPECT_EQ(flowers.header.tosys, 12);
    EXPECT_EQ(flowers.header.main_type, 7);
    EXPECT_EQ(flowers.header.fromuser, 1);
    auto noted = testing::split_gift_text(flowers, std::string("art of kind 1").size());
    ASSERT_TRUE(noted.has_value());
    EXPECT_EQ(noted->alias, "SYSOP");
    EXPECT_EQ(noted->message, "\x1B[0;1;34m[\x1B[0;1;36mMessage\x1B[0;1;34m]:  hi");
    EXPECT_EQ(noted->from, "\x1B[0;1;34m[\x1B[0;1;36mFrom   \x1B[0;1;34m]:  SAMPLE CALLER #1 @1");

    const testing::WalkedPacket& second = (*packets)[1];
    EXPECT_EQ(second.header.tosys, 1);
    EXPECT_EQ(second.header.main_type, 2);
    EXPECT_EQ(second.header.touser, 2);
    EXPECT_EQ(second.header.fromuser, 0);
    auto anonymous = testing::split_gift_text(second, std::string("art of kind 2").size());
    ASSERT_TRUE(anonymous.has_value());
    EXPECT_EQ(anonymous->art, "art of kind 2");
    EXPECT_EQ(anonymous->message, "\x1B[0;1;34m[\x1B[0;1;36mMessage\x1B[0;1;34m]:  \x1B[0;1;34m<No Message Attached>");
    EXPECT_EQ(anonymous->from, "\x1B[0;1;34m[\x1B[0;1;36mFrom   \x1B[0;1;34m]:  \x1B[0;1;34m<Anonymous>");
  }
}

// Arrow, Home, Insert, Delete, PgUp, PgDn and function keys as terminals send
// them, at every single-key prompt of a visit: each continues a pause and is
// ignored everywhere else, so the caller sees exactly the visit made with
// plain keys alone, and the gift is the one those keys ask for.
TEST_F(GiftMailE2eTest, KeysSentAsEscapeSequencesContinueAPauseAndAreIgnoredElsewhere) {
  struct Prompt {
    std::string sequences;  // pressed at the prompt
    std::string key;        // then this key; a pause takes the sequence alone
  };
  const std::vector<Prompt> visit = {
      {"\x1b[A", ""},                                                          // welcome
      {"\x1b[H\x1b[A\x1bOP\x1bOQ\x1b[2~\x1bO2P\x1bO1;2P", "1"},                  // main menu
      {"", "SYSOP\r12\r"},
      {"\x1b[A", "y"}, {"", "hi\r"},                                            // the note
      {"\x1b[B\x1b[[A", "n"},                                                    // anonymous
      {"\x1b[6~", ""},                                                          // Giftmail Sent
      {"\x1b[5~\x1b[[E", "P"},  {"\x1b[15~\x1b[1;5C", "2"}, {"\x1bOD", ""},    // preview, viewer
      {"\x1b[3~", "q"},
      {"\x1b[24~", "H"}, {"\x1b[[B", ""}, {"\x1bOS", "A"}, {"\x1b[4~", ""},     // help, about
      {"\x1b[F", "q"},
  };
  std::string with_sequences, plain;
  for (const Prompt& prompt : visit) {
    with_sequences += prompt.sequences + prompt.key;
    plain += prompt.key.empty() ? "x" : prompt.key;
  }
  auto pressed = run_door(board_.root(), with_sequences);
  const auto sent = testing::outbound_files(net_dir());
  for (const auto& file : sent) ::unlink((net_dir() + "/" + file.name).c_str());
  auto typed = run_door(board_.root(), plain);

  EXPECT_EQ(pressed.exit_status, 0);
  EXPECT_EQ(pressed.output, typed.output);
  EXPECT_TRUE(pressed.output.ends_with(wire("\f^C3Returning to Wrenfield Sample Board...\n\r")));
  EXPECT_EQ(count_of(pressed.output, "\f"), count_of(typed.output, "\f"));
  ASSERT_EQ(sent.size(), 1u);
  auto packets = testing::walk_packets(sent.front().bytes);
  ASSERT_TRUE(packets && packets->size() == 1);
  auto gift = testing::split_gift_text(packets->front(), std::string("art of kind 1").size());
  ASSERT_TRUE(gift.has_value());
  EXPECT_EQ(gift->alias, "SYSOP");
  EXPECT_EQ(gift->message, "\x1B[0;1;34m[\x1B[0;1;36mMessage\x1B[0;1;34m]:  hi");
  EXPECT_EQ(gift->from, "\x1B[0;1;34m[\x1B[0;1;36mFrom   \x1B[0;1;34m]:  SAMPLE CALLER #1 @1");
}

TEST_F(GiftMailE2eTest, FullDiskLeavesTheOutboundFilesAsTheyWereAndTellsTheCaller) {
  const std::string earlier = "\x01\x00 an earlier packet \xFF"s;
  board_.write_file("NET\\PWRENLOW.NET", earlier);
  board_.write_art("WLFLOWER.WLX", std::string(200'000, '#'));
  testing::DoorOptions options;
  options.file_size_limit = 64 * 1024;
  auto run = run_door(board_.root(), "x" "1" "SYSOP\r12\rny" "x" "q", options);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exit_status, 0);

  const std::string dialogue = kMenuPrompt + kQuestions + "\n\n\n" + std::string(22, ' ') +
                               "\x03" "7Sorry, your gift could not be sent.\x03" "0\n\r"
                               "\n\r\x03" "7The board's disk could not take the gift.\n\r" + kPause + "\f";
  EXPECT_NE(run.output.find(wire(dialogue)), std::string::npos);
  expect_only({{"PWRENLOW.NET", earlier}});
}

TEST_F(GiftMailE2eTest, FullDiskLeavesNoOutboundFileWhereThereWasNone) {
  board_.write_art("WLFLOWER.WLX", std::string(200'000, '#'));
  testing::DoorOptions options;
  options.file_size_limit = 64 * 1024;
  auto run = run_door(board_.root(), "x" "1" "SYSOP\r12\rny" "x" "q", options);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_NE(run.output.find("Sorry, your gift could not be sent."), std::string::npos);
  expect_only({});
}

TEST_F(GiftMailE2eTest, HangingUpInTheDialogueSendsNothing) {
  for (std::string keys : {"x1", "x1SYSOP", "x1SYSOP\r12\r", "x1SYSOP\r12\ry", "x1SYSOP\r12\ryhi", "x1SYSOP\r12\rn"}) {
    SCOPED_TRACE(keys);
    auto run = run_door(board_.root(), keys);
    EXPECT_EQ(run.signal, 0);
    expect_only({});
  }
  // Every question answered: the gift is out before the closing pause.
  run_door(board_.root(), "x1SYSOP\r12\rnn");
  auto packets = testing::walk_packets(read_file(outbound_path()));
  ASSERT_TRUE(packets.has_value());
  EXPECT_EQ(packets->size(), 1u);
}

TEST_F(GiftMailE2eTest, DoorsOnSeveralLinesWriteWholeFilesOfTheirOwn) {
  constexpr int kLines = 5;
  constexpr int kGiftsEach = 3;
  const std::string art(120'000, '~');
  board_.write_art("WLFLOWER.WLX", art);
  std::vector<std::thread> lines;
  for (int line = 0; line < kLines; ++line) {
    lines.emplace_back([this, line] {
      std::string keys = "x";
      for (int gift = 0; gift < kGiftsEach; ++gift)
        keys += "1LINE" + std::to_string(line) + "\r12\rnyx";
      run_door(board_.root(), keys + "q");
    });
  }
  for (std::thread& line : lines) line.join();

  ASSERT_EQ(testing::outbound_files(net_dir()).size(), static_cast<std::size_t>(kLines * kGiftsEach));
  auto packets = testing::outbound_packets(net_dir());
  ASSERT_TRUE(packets.has_value()) << "a file does not end at a packet's end";
  ASSERT_EQ(packets->size(), static_cast<std::size_t>(kLines * kGiftsEach));
  std::vector<int> per_line(kLines, 0);
  for (const auto& packet : *packets) {
    auto gift = testing::split_gift_text(packet.text, art.size());
    ASSERT_TRUE(gift.has_value());
    ASSERT_EQ(gift->alias.size(), 5u);
    EXPECT_EQ(gift->art, art);
    int line = gift->alias[4] - '0';
    ASSERT_TRUE(line >= 0 && line < kLines);
    ++per_line[static_cast<std::size_t>(line)];
  }
  for (int count : per_line) EXPECT_EQ(count, kGiftsEach);
}

// Each door appends its own lines to WRENLOW.LOG; lines of doors on several
// lines at once arrive whole, one after another.
TEST_F(GiftMailE2eTest, DoorsOnSeveralLinesAppendWholeLogLines) {
  constexpr int kLines = 8;
  constexpr int kGiftsEach = 4;
  board_.write_art("WLFLOWER.WLX", std::string(100'000, '~'));
  std::vector<std::thread> lines;
  for (int line = 0; line < kLines; ++line) {
    lines.emplace_back([this, line] {
      std::string keys = "x";
      // Each line's users differ in length, so its log lines do too.
      for (int gift = 0; gift < kGiftsEach; ++gift)
        keys += "1LINE" + std::to_string(line) + std::string(static_cast<std::size_t>(line * 4), 'w') +
                "\r12\rnyx";  // each gift anonymous, as its log line says
      keys += "1LINE" + std::to_string(line) + "\r77\r" "12\rnyx";  // a node not listed first
      run_door(board_.root(), keys + "q");
    });
  }
  for (std::thread& line : lines) line.join();

  const std::regex kGiftLine(R"re(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d user #1 \(SAMPLE CALLER\) sent Flowers anonymously to )re"
                             R"re("LINE(\d)(w*)" @12, (\d+) bytes in NET\\(PWR\w+\.NET))re");
  std::set<std::string> files;
  std::istringstream log(read_file(board_.host_path("WRENLOW.LOG")));
  std::vector<int> per_line(kLines, 0);
  std::string text;
  while (std::getline(log, text)) {
    std::smatch match;
    ASSERT_TRUE(std::regex_match(text, match, kGiftLine)) << "not one whole line: " << text;
    const int line = std::stoi(match[1]);
    const std::size_t alias = 5 + match[2].length();
    // The packet's size: 24 + the alias, the fixed texts (the note and
    // signature lines with their SGR sequences) and the 100,000 bytes of art
    // on one line, after the 4-byte reset WWIV's reader needs before it.
    EXPECT_EQ(std::stoul(match[3]), 24 + alias + 42 + 27 + 17 + 69 + 59 + 12 + 4 + 100'000u) << text;
    // Each line names the file its gift waits in: one of its own, that size.
    EXPECT_TRUE(files.insert(match[4]).second) << "named twice: " << text;
    EXPECT_EQ(read_file(board_.host_path("NET\\" + match[4].str())).size(), std::stoul(match[3])) << text;
    ++per_line[static_cast<std::size_t>(line)];
  }
  for (int count : per_line) EXPECT_EQ(count, kGiftsEach + 1);
}

// WRENLOW.CFG may hold a network name with a line end in it (copied from the
// board's own list of networks): the packet still parses as the fields it was
// built from, the line end left out.
TEST(GiftMailNames, ALineEndInTheNetworkNameIsLeftOutOfThePacket) {
  fixture::BoardFixture board(make_temp_dir());
  board.write_configured_board({"TEST\r\nNET", "NET\\", 1}, {1, 12});
  board.write_art("WLFLOWER.WLX", "art");
  auto run = run_door(board.root(), "x1SYSOP\r12\rnnxq");
  EXPECT_NE(run.output.find("Giftmail Sent"), std::string::npos) << run.output;
  auto packets = testing::walk_packets(read_file(board.host_path("NET\\PWRENLOW.NET")));
  ASSERT_TRUE(packets.has_value());
  ASSERT_EQ(packets->size(), 1u);
  auto gift = testing::split_gift_text(packets->front().text, 3);
  ASSERT_TRUE(gift.has_value());
  EXPECT_EQ(gift->alias, "SYSOP");
  EXPECT_EQ(gift->title, "A gift for you from the TESTNET Tansywick!");
  EXPECT_EQ(gift->sender, "Wrenlow v1.03 on TESTNET @1");
  EXPECT_EQ(gift->timestamp.size(), 17u);
  EXPECT_EQ(gift->art, "art");
  EXPECT_EQ(gift->message, "\x1B[0;1;34m[\x1B[0;1;36mMessage\x1B[0;1;34m]:  \x1B[0;1;34m<No Message Attached>");
  EXPECT_EQ(gift->from, "\x1B[0;1;34m[\x1B[0;1;36mFrom   \x1B[0;1;34m]:  SAMPLE CALLER #1 @1");
}

TEST(GiftMailPaths, ANetworkDirectoryWithoutItsSeparatorGetsTheGift) {
  fixture::BoardFixture board(make_temp_dir());
  board.write_configured_board({"TESTNET", "NET\\WREN", 1}, {1, 12});
  board.write_bbsdata_net("NET\\WREN\\", {1, 12});
  board.write_art("WLFLOWER.WLX", "art");
  auto run = run_door(board.root(), "x1SYSOP\r12\rnyxq");
  EXPECT_NE(run.output.find("Giftmail Sent"), std::string::npos) << run.output;
  auto packets = testing::walk_packets(read_file(board.host_path("NET\\WREN\\PWRENLOW.NET")));
  ASSERT_TRUE(packets.has_value());
  EXPECT_EQ(packets->size(), 1u);
  EXPECT_FALSE(file_exists(board.host_path("NET\\WRENPWRENLOW.NET")));
}

// Art too large for WWIV to store as a message is refused with the caller
// told why, the log naming the file and its size, and nothing written; the
// preview shows it all the same.
TEST_F(GiftMailE2eTest, ArtTooLargeForWwivToStoreIsRefusedAndStillPreviewed) {
  const std::string art = std::string(1'100'000, '#') + "the end";
  board_.write_art("WLFLOWER.WLX", art);
  auto run = run_door(board_.root(), "x" "1" "SYSOP\r12\rny" "x" "P1xq" "q");
  EXPECT_EQ(run.exit_status, 0);
  const std::string dialogue = kMenuPrompt + kQuestions + "\n\n\n" + std::string(22, ' ') +
                               "\x03" "7Sorry, your gift could not be sent.\x03" "0\n\r"
                               "\n\r\x03" "7The art for this gift is too large to send.\n\r" + kPause + "\f";
  EXPECT_NE(run.output.find(wire(dialogue)), std::string::npos) << run.output.substr(0, 2000);
  EXPECT_NE(run.output.find(art), std::string::npos) << "the preview shows the art whole";
  expect_only({});
  const std::string log = read_file(board_.host_path("WRENLOW.LOG"));
  EXPECT_TRUE(std::regex_search(log, std::regex(R"(could not send Flowers: cannot send the art )"
                                                R"([^ ]*WLFLOWER\.WLX \([^)]*\): 1100007 bytes of art make a )"
                                                R"(message of \d+ bytes, more than the 1047552 a gift may have\n)")))
      << log;
}

}  // namespace
}  // namespace wrenlow
