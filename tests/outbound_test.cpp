// Where a gift waits for the network software: a file of its own under the
// first free outbound name, never a name in use, and nothing left behind
// when it cannot go out.

#include "giftmail/outbound.h"
#include "giftmail/wwivnet/check_node.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "tests/support/outbound_dir.h"
#include "tests/support/packet_walk.h"
#include "tests/support/run_door.h"
#include "tools/fixture/board_fixture.h"

namespace wrenlow {
namespace {

using namespace std::string_literals;
using testing::make_temp_dir;
using testing::outbound_files;
using testing::read_file;
using testing::strays;

// Sends gifts through write_giftmail on a temporary board and judges each result by what is then
// in the network directory. The fixture holds the board, configuration, fixed clock and log; a
// test may change the configuration, and setting() hands it to the next send. Files found
// afterwards are parsed back into packets, so a check covers both the name chosen and the content
// under it. Tests that need a file size limit or several senders fork, and there a child reports
// to its parent only through its exit status.
const std::string kArt = "<art>";

// ---- The names --------------------------------------------------------------

TEST(OutboundNames, AreEightThreeNamesThatPStarNetMatchesInEitherCase) {
  struct Case {
    int index;
    const char* upper;
    const char* lower;
  } cases[] = {
      {0, "PWRENLOW.NET", "pwrenlow.net"},
      {1, "PWRN0001.NET", "pwrn0001.net"},
      {42, "PWRN0042.NET", "pwrn0042.net"},
      {9999, "PWRN9999.NET", "pwrn9999.net"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(outbound_name(c.index, false), c.upper);
    EXPECT_EQ(outbound_name(c.index, true), c.lower);
  }
  // Goes through the whole range of indexes, since two indexes that gave one name would make the
  // set smaller than kOutboundNames. Twelve characters are eight, a dot and three.
  std::set<std::string> all;
  for (int index = 0; index < kOutboundNames; ++index) {
    const std::string name = outbound_name(index, false);
    ASSERT_EQ(name.size(), 12u) << name;
    ASSERT_TRUE(testing::is_outbound_name(name)) << name;
    all.insert(name);
  }
  EXPECT_EQ(all.size(), static_cast<std::size_t>(kOutboundNames));
}

TEST(OutboundNames, FollowTheCaseOfTheBoardsOwnFiles) {
  // Lower case is chosen only for a name that has letters and all of them small: "BbsData.net" is
  // mixed and "1234.567" has none, so both count as upper case.
  struct Case {
    const char* found;
    bool lower;
  } cases[] = {
      {"bbsdata.net", true}, {"BBSDATA.NET", false}, {"BbsData.net", false}, {"1234.567", false},
  };
  for (const Case& c : cases) EXPECT_EQ(named_in_lower_case(c.found), c.lower) << c.found;
}

// ---- A board: TESTNET, this node 1, its network directory NET\ ------------

class OutboundTest : public ::testing::Test {
 protected:
  explicit OutboundTest(fixture::NameCase name_case = fixture::NameCase::Upper)
      : board_(make_temp_dir(), name_case), clock_({{2001, 3, 15, 13, 45, 7}, 984663907}) {
    config_.net_directory = "NET\\";
    config_.net_name = "TESTNET";
    config_.node_number = 1;
    config_.case_file = kNodeList;  // a WWIVnet network's
    board_.write_bbsdata_net("NET\\", {1, 12});
    board_.write_art("WLFLOWER.WLX", kArt);
  }


  /// An anonymous gift of `art` to `alias` on node 12.
  GiftMail mail(const std::string& alias, const std::string& art_name = "WLFLOWER.WLX") {
    GiftMail mail;
    mail.alias = alias;
    mail.node = 12;
    mail.message = "note";
    mail.from = "from";
    mail.sender_line = "Wrenlow v1.03 on TESTNET @1";
    EXPECT_TRUE(mail.infile.open(".\\WRENLOW\\" + art_name, board_.root()));
    mail.file_size = mail.infile.size();
    return mail;
  }
  SendResult send(const std::string& alias) {
    GiftMail gift = mail(alias);
    return write_giftmail(gift, config_, clock_, board_.root());
  }

  std::string net_dir() const { return board_.host_path("NET"); }

  /// Each outbound file's name and the destination user of the one whole
  /// packet in it ("?" when it holds anything else).
  std::map<std::string, std::string> gifts_by_file(std::size_t art_size = kArt.size()) const {
    // The art may hold any bytes, line ends included, so splitting the text needs the art's size.
    // A caller that sends other art than kArt has to pass its size, or the gift may show as "?".
    std::map<std::string, std::string> gifts;
    for (const auto& file : outbound_files(net_dir())) {
      auto packets = testing::walk_packets(file.bytes);
      std::optional<testing::GiftText> text;
      if (packets && packets->size() == 1) text = testing::split_gift_text(packets->front().text, art_size);
      gifts[file.name] = text ? text->alias : "?";
    }
    return gifts;
  }

  fixture::BoardFixture board_;
  Outbound config_;
  FixedClock clock_;
};

TEST_F(OutboundTest, EachGiftIsAFileOfItsOwnUnderTheFirstFreeName) {
  SendResult first = send("ONE");
  ASSERT_TRUE(first.sent);
  EXPECT_EQ(first.file, net_dir() + "/PWRENLOW.NET");
  ASSERT_TRUE(send("TWO").sent);
  SendResult third = send("THREE");
  ASSERT_TRUE(third.sent);
  EXPECT_EQ(third.file, net_dir() + "/PWRN0002.NET");
  // Indexes 0, 1 and 2 are used in turn, as each gift already sent makes its own name a taken one
  // for the next.
  EXPECT_EQ(gifts_by_file(), (std::map<std::string, std::string>{
                                 {"PWRENLOW.NET", "ONE"}, {"PWRN0001.NET", "TWO"}, {"PWRN0002.NET", "THREE"}}));
  EXPECT_EQ(strays(net_dir(), {"BBSDATA.NET"}), std::vector<std::string>{});
}

// Whatever has a name already keeps it exactly as it was: the network
// software may be reading it, or it is not ours.
TEST_F(OutboundTest, ANameInUseIsNeverWrittenToOrReplaced) {
  const std::string taken = net_dir() + "/PWRENLOW.NET";
  // The s suffix keeps the NUL in the string; as a plain C string it would end after two bytes and
  // the comparison would miss the rest.
  const std::string earlier = "\x01\x02\x00\xFF earlier packets \x1A"s;
  struct Case {
    const char* name;
    std::function<void()> take;
    std::function<void()> check_untouched;
  } cases[] = {
      {"a file of earlier packets", [&] { board_.write_file("NET\\PWRENLOW.NET", earlier); },
       [&] { EXPECT_EQ(read_file(taken), earlier); }},
      {"a directory",
       [&] { board_.write_file("NET\\PWRENLOW.NET\\INSIDE", "inside"); },
       [&] { EXPECT_EQ(read_file(taken + "/INSIDE"), "inside"); }},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(taken.c_str(), 0644), 0); },
       [&] {
         // Only the type of the name is checked, with lstat. Opening a FIFO to read its content
         // would wait for a writer that never comes.
         struct stat info {};
         ASSERT_EQ(::lstat(taken.c_str(), &info), 0);
         EXPECT_TRUE(S_ISFIFO(info.st_mode));
       }},
      {"a link to a file elsewhere",
       [&] {
         // SPOOL lies outside NET, so it is still there in the next case, where a file created
         // through the dangling link would need that directory to exist.
         board_.write_file("SPOOL\\KEEP.NET", earlier);
         // The target is relative to the directory that holds the link, so from NET it leads to
         // SPOOL beside it. A send that followed the link would change KEEP.NET.
         ASSERT_EQ(::symlink("../SPOOL/KEEP.NET", taken.c_str()), 0);
       },
       [&] { EXPECT_EQ(read_file(board_.host_path("SPOOL\\KEEP.NET")), earlier); }},
      {"a link to nowhere", [&] { ASSERT_EQ(::symlink("../SPOOL/GONE.NET", taken.c_str()), 0); },
       [&] {
         char target[64] = {};
         // 17 is the length of "../SPOOL/GONE.NET": 3 + 6 + 8. Together with the next check it
         // shows that the link was neither replaced nor used to create its target.
         EXPECT_EQ(::readlink(taken.c_str(), target, sizeof target - 1), 17);
         EXPECT_FALSE(testing::file_exists(board_.host_path("SPOOL\\GONE.NET")));
       }},
      {"a link to a full disk", [&] { ASSERT_EQ(::symlink("/dev/full", taken.c_str()), 0); },
       [&] {
         // Each write to /dev/full fails for lack of space, so a send that wrote through this link
         // would also fail the check on result.sent.
         struct stat info {};
         EXPECT_EQ(::lstat(taken.c_str(), &info), 0);
         EXPECT_TRUE(S_ISLNK(info.st_mode));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with PWRENLOW.NET as the only taken name. remove_all deletes a link and not
    // what it points to, and the node list goes with the directory, so it is written again.
    std::filesystem::remove_all(net_dir());
    board_.write_bbsdata_net("NET\\", {1, 12});
    c.take();
    SendResult result = send("SYSOP");
    ASSERT_TRUE(result.sent) << result.failure.what << ": " << result.failure.reason;
    EXPECT_EQ(result.file, net_dir() + "/PWRN0001.NET");
    EXPECT_EQ(read_file(result.file).size(), result.packet_bytes);
    EXPECT_EQ(gifts_by_file().at("PWRN0001.NET"), "SYSOP");
    c.check_untouched();
    // PWRENLOW.NET is allowed for by name because in all cases but the first it is a directory, a
    // FIFO or a link and not a plain file.
    EXPECT_EQ(strays(net_dir(), {"BBSDATA.NET", "PWRENLOW.NET"}), std::vector<std::string>{});
  }
}

TEST_F(OutboundTest, NamesInUseAreSkippedWhereverTheyAre) {
  for (const char* name : {"PWRENLOW.NET", "PWRN0001.NET", "PWRN0003.NET"})
    board_.write_file("NET\\"s + name, "taken");
  ASSERT_TRUE(send("FIRST").sent);
  ASSERT_TRUE(send("SECOND").sent);
  // The first gift fills the gap at 0002 and the second has to step over 0003 to reach 0004. The
  // files holding "taken" are no packets and show as "?".
  EXPECT_EQ(gifts_by_file(), (std::map<std::string, std::string>{{"PWRENLOW.NET", "?"},
                                                                 {"PWRN0001.NET", "?"},
                                                                 {"PWRN0002.NET", "FIRST"},
                                                                 {"PWRN0003.NET", "?"},
                                                                 {"PWRN0004.NET", "SECOND"}}));
}

class LowerCaseBoardOutboundTest : public OutboundTest {
 protected:
  // The case is passed to the base constructor because that is where the board's first files are
  // written; setting it later would leave them in upper case.
  LowerCaseBoardOutboundTest() : OutboundTest(fixture::NameCase::Lower) {}
};

TEST_F(LowerCaseBoardOutboundTest, GiftsAreNamedInLowerCaseToo) {
  // Without a lower-case directory to begin with, the names below would prove nothing about
  // following the board.
  ASSERT_EQ(net_dir(), board_.root() + "/net");
  ASSERT_TRUE(send("ONE").sent);
  ASSERT_TRUE(send("TWO").sent);
  EXPECT_EQ(gifts_by_file(),
            (std::map<std::string, std::string>{{"pwrenlow.net", "ONE"}, {"pwrn0001.net", "TWO"}}));
  EXPECT_EQ(strays(net_dir(), {"bbsdata.net"}), std::vector<std::string>{});
}

// Where the network directory has no node list (an FTN network), its own
// name shows the board's letter case.
TEST_F(OutboundTest, NamesFollowTheNodeListOrElseTheDirectorysName) {
  // The node list decides when there is one: "fidonet" alone gives lower case, but with
  // BBSDATA.NET in it upper case. "700" has no letters and falls to upper case.
  struct Case {
    const char* directory;  // below NET
    const char* node_list;  // written there as named, or none
    const char* first_name;
  } cases[] = {
      {"FSX", nullptr, "PWRENLOW.NET"},
      {"fidonet", nullptr, "pwrenlow.net"},
      {"fidonet", "BBSDATA.NET", "PWRENLOW.NET"},
      {"WREN", "bbsdata.net", "pwrenlow.net"},
      {"700", nullptr, "PWRENLOW.NET"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.directory) + " " + (c.node_list ? c.node_list : "-"));
    std::filesystem::remove_all(net_dir());
    const std::string below = "NET/" + std::string(c.directory);
    std::filesystem::create_directories(board_.root() + "/" + below);
    // The list is empty and the gift to node 12 still goes out, so here only the name of the file
    // counts. It is written as named so that the board's own letter case does not alter it.
    if (c.node_list) board_.write_file_as_named(below + "/" + c.node_list, "");
    config_.net_directory = "NET\\" + std::string(c.directory) + "\\";
    SendResult result = send("SYSOP");
    ASSERT_TRUE(result.sent) << result.failure.reason;
    EXPECT_EQ(result.file, board_.root() + "/" + below + "/" + c.first_name);
  }
}

// ---- When a gift cannot go out ----------------------------------------------

TEST_F(OutboundTest, EveryNameInUseIsAFailureThatLeavesNothing) {
  for (int index = 0; index < kOutboundNames; ++index)
    board_.write_file("NET\\" + outbound_name(index, false), "");
  SendResult result = send("SYSOP");
  EXPECT_FALSE(result.sent);
  EXPECT_EQ(result.failure.what, "cannot name the outbound file");
  // The failure names the last name tried, the one with the highest index.
  EXPECT_EQ(result.failure.board_name, "NET\\PWRN9999.NET");
  EXPECT_EQ(result.failure.reason, "every name from PWRENLOW.NET on is taken");
  EXPECT_EQ(result.refusal, "Too many gifts are waiting for the network software to take them.");
  EXPECT_EQ(strays(net_dir(), {"BBSDATA.NET"}), std::vector<std::string>{});
  auto files = outbound_files(net_dir());
  EXPECT_EQ(files.size(), static_cast<std::size_t>(kOutboundNames));
  // The files were made empty, so a single byte in one of them would mean that the failed send had
  // written to a name in use.
  for (const auto& file : files) ASSERT_EQ(file.bytes, "") << file.name;
}

TEST_F(OutboundTest, ANetworkDirectoryThatCannotBeUsedIsAFailure) {
  board_.write_file("NOTADIR", "a file");
  // The caller hears of it in plain words, naming no path of the board's.
  const std::string missing = "The network directory cannot be found.";
  struct Case {
    const char* net_directory;
    const char* what;
    std::string reason;
    std::string refusal;
  } cases[] = {
      // It is opened first, to put the gift's name on the disk once it has one.
      {"NOSUCH\\", "cannot open the network directory", "No such file or directory", missing},
      {"NOTADIR\\", "cannot open the network directory", "Not a directory", missing},
      {"C:\\NET\\", "cannot open the outbound file", "cannot resolve the drive-letter path C:\\NET\\BBSDATA.NET",
       missing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.net_directory);
    config_.net_directory = c.net_directory;
    GiftMail gift = mail("SYSOP");
    SendResult result = write_giftmail(gift, config_, clock_, board_.root());
    EXPECT_FALSE(result.sent);
    EXPECT_EQ(result.failure.what, c.what);
    EXPECT_EQ(result.failure.reason, c.reason);
    EXPECT_EQ(result.refusal, c.refusal);
    EXPECT_FALSE(gift.infile.is_open());
  }
}

// A disk that fills up anywhere in the packet: the gift is not sent, its
// temporary file is gone and no outbound file was named or touched.
TEST_F(OutboundTest, AFullDiskLeavesNoTemporaryFileAndNoNewOutboundFile) {
  const std::string earlier = "\x05\x00 an earlier packet's bytes"s;
  board_.write_file("NET\\PWRENLOW.NET", earlier);
  const std::string art(300'000, '*');
  board_.write_art("WLFLOWER.WLX", art);
  // The art, one long line, after the 4-byte reset WWIV's reader needs.
  const std::size_t packet = 24 + 5 + 1 + 42 + 1 + 27 + 2 + 17 + 2 + 4 + art.size() + 2 + 4 + 2 + 4 + 2;
  struct Case {
    const char* name;
    rlim_t limit;  // the largest file the process may write
  } cases[] = {
      {"no room for the header", 10},
      {"no room for the whole art", 100'000},
      {"no room for the last byte", static_cast<rlim_t>(packet - 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GiftMail gift = mail("SYSOP");
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::signal(SIGXFSZ, SIG_IGN);
      rlimit limit{c.limit, c.limit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      SendResult result = write_giftmail(gift, config_, clock_, board_.root());
      if (result.sent) ::_exit(0);
      ::_exit(result.failure.what == "cannot write the outbound file" && result.refusal == "The board's disk could not take the gift."
                  ? 1
                  : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    auto files = outbound_files(net_dir());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files.front().bytes, earlier);
    EXPECT_EQ(strays(net_dir(), {"BBSDATA.NET"}), std::vector<std::string>{});
  }
  // With room for the last byte, the same gift goes out.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{packet, packet};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    GiftMail gift = mail("SYSOP");
    ::_exit(write_giftmail(gift, config_, clock_, board_.root()).sent ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(read_file(net_dir() + "/PWRN0001.NET").size(), packet);
}

// ---- Several senders at once ----------------------------------------------

TEST_F(OutboundTest, ConcurrentSendersEachGetWholeFilesOfTheirOwn) {
  constexpr int kSenders = 6;
  constexpr int kGiftsEach = 4;
  constexpr std::size_t kArtSize = 150'000;  // several writes per packet
  std::vector<pid_t> children;
  for (int sender = 0; sender < kSenders; ++sender) {
    const std::string name = "ART" + std::to_string(sender) + ".WLX";
    board_.write_art(name, std::string(kArtSize, static_cast<char>('a' + sender)));
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int gift = 0; gift < kGiftsEach; ++gift) {
        GiftMail one = mail("USER" + std::to_string(sender), name);
        if (!write_giftmail(one, config_, clock_, board_.root()).sent) ::_exit(1);
      }
      ::_exit(0);
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }

  auto files = outbound_files(net_dir());
  ASSERT_EQ(files.size(), static_cast<std::size_t>(kSenders * kGiftsEach));
  std::vector<int> per_sender(kSenders, 0);
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    auto packets = testing::walk_packets(file.bytes);
    ASSERT_TRUE(packets && packets->size() == 1);
    auto gift = testing::split_gift_text(packets->front().text, kArtSize);
    ASSERT_TRUE(gift.has_value());
    ASSERT_EQ(gift->alias.size(), 5u);
    int sender = gift->alias[4] - '0';
    ASSERT_TRUE(sender >= 0 && sender < kSenders);
    EXPECT_EQ(gift->art, std::string(kArtSize, static_cast<char>('a' + sender)));
    ++per_sender[static_cast<std::size_t>(sender)];
  }
  for (int count : per_sender) EXPECT_EQ(count, kGiftsEach);
  EXPECT_EQ(strays(net_dir(), {"BBSDATA.NET"}), std::vector<std::string>{});
}

// ---- The largest gift -------------------------------------------------------

// WWIV 5 saves a message in at most 2047 blocks of 512 bytes, and one block
// is kept for what the network adds on the way: a packet's text may be
// 2046 * 512 = 1,047,552 bytes. One longer is refused before anything is
// written, naming the art and its size for the log.
TEST_F(OutboundTest, AGiftLongerThanWwivStoresIsRefusedBeforeAnythingIsWritten) {
  // SYSOP NUL, the title NUL, the sender line, the date, the note and the
  // signature lines, each line with its CR LF.
  constexpr std::size_t kAround = 5 + 1 + 42 + 1 + 27 + 2 + 17 + 2 + 2 + 4 + 2 + 4 + 2;
  constexpr std::size_t kMost = 1'047'552;
  struct Case {
    const char* name;
    std::size_t art;
    bool sent;
  } cases[] = {
      {"the largest text", kMost - kAround, true},
      {"one byte more", kMost - kAround + 1, false},
      {"a million bytes of art", 1'000'000, true},
      {"two megabytes of art", 2'000'000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Art that opens with its own ESC needs no reset in front for WWIV's
    // reader: the message is its bytes and the text around them.
    board_.write_art("WLFLOWER.WLX", "\x1B[0m" + std::string(c.art - 4, '#'));
    GiftMail gift = mail("SYSOP");
    SendResult result = write_giftmail(gift, config_, clock_, board_.root());
    EXPECT_EQ(result.sent, c.sent);
    EXPECT_FALSE(gift.infile.is_open());
    auto files = outbound_files(net_dir());
    EXPECT_EQ(strays(net_dir(), {"BBSDATA.NET"}), std::vector<std::string>{});
    if (c.sent) {
      ASSERT_EQ(files.size(), 1u);
      auto packets = testing::walk_packets(files.front().bytes);
      ASSERT_TRUE(packets && packets->size() == 1);
      EXPECT_EQ(packets->front().header.length, c.art + kAround);
      std::filesystem::remove(net_dir() + "/" + files.front().name);
      continue;
    }
    EXPECT_EQ(files.size(), 0u);
    EXPECT_EQ(result.refusal, "The art for this gift is too large to send.");
    EXPECT_EQ(result.failure.what, "cannot send the art");
    EXPECT_EQ(result.failure.board_name, ".\\WRENLOW\\WLFLOWER.WLX");
    EXPECT_EQ(result.failure.reason, std::to_string(c.art) + " bytes of art make a message of " +
                                         std::to_string(c.art + kAround) + " bytes, more than the 1047552 a gift may have");
  }
}

// What WWIV must store is the art as it goes to the reader: art that fits
// as a file but not once each of its LF-only line ends has its CR is
// refused before anything is written, and the log says how long it became.
TEST_F(OutboundTest, AGiftThatGrowsPastWhatWwivStoresIsRefusedBeforeAnythingIsWritten) {
  constexpr std::size_t kAround = 5 + 1 + 42 + 1 + 27 + 2 + 17 + 2 + 2 + 4 + 2 + 4 + 2;
  constexpr std::size_t kMost = 1'047'552;
  // Lines of 63 bytes and an LF, each one byte longer as carried; with the
  // reset in front that art of no ESC gets.
  const std::string line = std::string(63, '#') + "\n";
  std::string art;
  while (art.size() + line.size() <= kMost - kAround) art += line;
  const std::size_t carried = 4 + art.size() + art.size() / line.size();
  ASSERT_GT(kAround + carried, kMost);
  board_.write_art("WLFLOWER.WLX", art);
  GiftMail gift = mail("SYSOP");
  SendResult result = write_giftmail(gift, config_, clock_, board_.root());
  EXPECT_FALSE(result.sent);
  EXPECT_FALSE(gift.infile.is_open());
  EXPECT_EQ(outbound_files(net_dir()).size(), 0u);
  EXPECT_EQ(strays(net_dir(), {"BBSDATA.NET"}), std::vector<std::string>{});
  EXPECT_EQ(result.refusal, "The art for this gift is too large to send.");
  EXPECT_EQ(result.failure.reason, std::to_string(art.size()) + " bytes of art make a message of " +
                                       std::to_string(kAround + carried) +
                                       " bytes, more than the 1047552 a gift may have");
}

}  // namespace
}  // namespace wrenlow
