// WRENLOW.LOG and WWIV's own sysop log: whole lines appended, and the lines
// gift mail writes to them.

#include "giftmail/event_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

#include "giftmail/ftn/ftn_gift_network.h"
#include "giftmail/gift_log.h"
#include "giftmail/wwivnet/wwivnet_gift_network.h"
#include "tests/support/run_door.h"

namespace wrenlow {
namespace {

using testing::file_exists;
using testing::make_temp_dir;
using testing::read_file;

// The log is given a directory and picks the file name itself. Comparing the whole file, not
// searching it, catches a missing or doubled line end as well as lost earlier text.
TEST(FileEventLog, AppendsEachLineWithItsLineEnd) {
  std::string dir = make_temp_dir();
  FileEventLog log(dir);
  log.append("first");
  log.append("second");
  // `log` is still alive here, so a line has to be in the file by the time append returns; one
  // held back until the destructor ran would fail this check.
  EXPECT_EQ(read_file(dir + "/WRENLOW.LOG"), "first\nsecond\n");
  FileEventLog again(dir);  // a later visit adds to what is there
  again.append("third");
  // Passes only if the second object opens the existing file for appending; truncating it would
  // leave "third" alone.
  EXPECT_EQ(read_file(dir + "/WRENLOW.LOG"), "first\nsecond\nthird\n");
}

// The first append makes the upper-case file and the rename gives it the lower-case name, so the
// second append has to find the existing file whatever its case before it thinks of making a new
// one.
TEST(FileEventLog, UsesALowerCaseLogThatIsThere) {
  std::string dir = make_temp_dir();
  FileEventLog(dir).append("line");
  ASSERT_EQ(::rename((dir + "/WRENLOW.LOG").c_str(), (dir + "/wrenlow.log").c_str()), 0);
  FileEventLog(dir).append("next");
  EXPECT_EQ(read_file(dir + "/wrenlow.log"), "line\nnext\n");
  // A second, upper-case log would split the history in two. This check needs a case-sensitive
  // file system: on any other, the lower-case file would answer to this name as well.
  EXPECT_FALSE(file_exists(dir + "/WRENLOW.LOG"));
}

// Nothing is returned to check, so the test rests on append coming back: an exception that got out
// of it would fail the test. The two cases are a directory in the log's place and a parent
// directory that does not exist.
TEST(FileEventLog, ALogThatCannotBeWrittenIsPassedOver) {
  std::string dir = make_temp_dir();
  // A directory cannot be opened for writing even by root, whereas permission bits would not stop
  // the append when the tests run as root.
  ASSERT_EQ(::mkdir((dir + "/WRENLOW.LOG").c_str(), 0755), 0);
  FileEventLog(dir).append("lost");
  FileEventLog(dir + "/NO-SUCH-DIRECTORY").append("lost");
  struct stat info {};
  ASSERT_EQ(::stat((dir + "/WRENLOW.LOG").c_str(), &info), 0);
  // The failed append must leave what it found: the directory is neither removed nor replaced by a
  // file.
  EXPECT_TRUE(S_ISDIR(info.st_mode));
}

// WWIV's own sysop log: its lines are three spaces, the text, CR LF, after
// whatever the board wrote there itself.
TEST(WwivSysopLog, AppendsEachLineInWwivsForm) {
  std::string dir = make_temp_dir();
  // Unlike FileEventLog, which takes a directory, this log takes the path of the file itself.
  const std::string path = dir + "/inst-001.log";
  WwivSysopLog log(path);
  log.append("Wrenlow: first");  // the board has not made the file yet
  EXPECT_EQ(read_file(path), "   Wrenlow: first\r\n");
  {
    // Opened in binary append mode, as a second writer would, so the line lands after the first
    // one and its CR LF goes out as written.
    std::FILE* board = std::fopen(path.c_str(), "ab");
    ASSERT_NE(board, nullptr);
    std::fputs("   The board's own line\r\n", board);
    // Closing flushes the board's line to the file before the next append; left in the stdio
    // buffer, it would land after the second Wrenlow line and break the expected order.
    std::fclose(board);
  }
  WwivSysopLog(path).append("Wrenlow: second");
  EXPECT_EQ(read_file(path), "   Wrenlow: first\r\n   The board's own line\r\n   Wrenlow: second\r\n");
}

// The same rule as for FileEventLog: a log that cannot be opened costs the line and nothing more,
// so append must return normally for every path tried here.
TEST(WwivSysopLog, ALogThatCannotBeWrittenIsPassedOver) {
  std::string dir = make_temp_dir();
  ASSERT_EQ(::mkdir((dir + "/inst-001.log").c_str(), 0755), 0);
  WwivSysopLog(dir + "/inst-001.log").append("lost");
  WwivSysopLog(dir + "/no-such-directory/inst-001.log").append("lost");
  WwivSysopLog("").append("lost");
  struct stat info {};
  ASSERT_EQ(::stat((dir + "/inst-001.log").c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  // append may create the log file but not the directories above it.
  EXPECT_FALSE(file_exists(dir + "/no-such-directory"));
}

// Each line is built while the table is initialised, with no file involved. gift_log_line puts the
// time and the caller before the event; board_log_line puts only "Wrenlow: " there, so a caller
// who must be named is joined to the event first with caller_named. A null caller comes out as
// "user ?".
TEST(GiftLogLines, SayWhenWhoWhatAndWhy) {
  // Every field after the year has one digit, so the expected "2026-01-02 03:04:05" also proves
  // the zero padding.
  const LocalTime moment{2026, 1, 2, 3, 4, 5};
  // 32768 is one more than a signed 16-bit number holds; narrowed to that type on its way into the
  // line, it would print as -32768.
  const ChainCaller caller{32768, "BO"};
  struct Case {
    const char* name;
    // Control bytes in any part are written as hex, so one event stays one line: "ARPA\nNET"
    // becomes ARPA\x0ANET. A quote inside a quoted name becomes \x22, while the backslashes of DOS
    // paths stay single. A failure shows the board's path, then the host path in brackets if it is
    // given and differs: NET\BBSDATA.NET (./NET/BBSDATA.NET), but /bbs/e/1/temp/chain.txt only
    // once.
    std::string line, expected;
  } cases[] = {
      {"gift", gift_log_line(moment, &caller, gift_sent_event("Get Well Note", wwivnet_addressee("", 0, 65535), "", 211, "NET\\PWRN0003.NET")),
       "2026-01-02 03:04:05 user #32768 (BO) sent Get Well Note to \"\" @65535, 211 bytes in NET\\PWRN0003.NET"},
      {"gift to a user number", gift_log_line(moment, &caller, gift_sent_event("Get Well Note", wwivnet_addressee("", 2, 42), "", 190, "net/wrennet/pwrenlow.net")),
       "2026-01-02 03:04:05 user #32768 (BO) sent Get Well Note to user #2 @42, 190 bytes in net/wrennet/pwrenlow.net"},
      {"gift on one of several networks",
       gift_log_line(moment, &caller, gift_sent_event("Get Well Note", wwivnet_addressee("", 2, 42), "ARPA\nNET", 190, "net/arpa/pwrenlow.net")),
       "2026-01-02 03:04:05 user #32768 (BO) sent Get Well Note to user #2 @42 on ARPA\\x0ANET, 190 bytes in net/arpa/pwrenlow.net"},
      // The sysop still learns who sent an anonymous gift, and that it went so.
      {"anonymous gift", gift_log_line(moment, &caller, gift_sent_event("Birthday Note", wwivnet_addressee("", 1, 1), "", 190, "NET\\P.NET", true)),
       "2026-01-02 03:04:05 user #32768 (BO) sent Birthday Note anonymously to user #1 @1, 190 bytes in NET\\P.NET"},
      {"anonymous gift on an FTN network",
       gift_log_line(moment, &caller, gift_sent_event("Flowers", ftn_addressee("Joe", "21:2/100"), "", 299, "net/f/p.net", true)),
       "2026-01-02 03:04:05 user #32768 (BO) sent Flowers anonymously to \"Joe\" at 21:2/100, 299 bytes in net/f/p.net"},
      {"a caller refused the set-up", gift_log_line(moment, &caller, set_up_refused_event()),
       "2026-01-02 03:04:05 user #32768 (BO) was refused the set-up: Wrenlow is not set up yet, and only the sysop "
       "(security level 255) or a run from a shell with no chain file may set it up"},
      {"the board's log, who was refused the set-up", board_log_line(caller_named(nullptr) + " " + set_up_refused_event()),
       "Wrenlow: user ? was refused the set-up: Wrenlow is not set up yet, and only the sysop (security level 255) "
       "or a run from a shell with no chain file may set it up"},
      {"a stop at start-up", board_log_line(start_stopped_event("WRENLOW.INI\r is bad: C:\\BBS")),
       "Wrenlow: stopped at start-up: WRENLOW.INI\\x0D is bad: C:\\BBS"},
      {"an unexpected error", gift_log_line(moment, nullptr, unexpected_error_event("clock\nbroken")),
       "2026-01-02 03:04:05 user ? stopped on an unexpected error: clock\\x0Abroken"},
      {"no host path", gift_log_line(moment, &caller, gift_failed_event("Get Well",
                                        {"cannot open the outbound file", "C:\\NET\\PWRENLOW.NET", "",
                                         "cannot resolve the drive-letter path C:\\NET\\PWRENLOW.NET"})),
       "2026-01-02 03:04:05 user #32768 (BO) could not send Get Well: cannot open the outbound file "
       "C:\\NET\\PWRENLOW.NET: cannot resolve the drive-letter path C:\\NET\\PWRENLOW.NET"},
      {"a chain file given by its path", gift_log_line(moment, nullptr, visit_refused_event(
                                              {"cannot read the caller record", "/bbs/e/1/temp/chain.txt",
                                               "/bbs/e/1/temp/chain.txt", "No such file or directory"})),
       "2026-01-02 03:04:05 user ? could not start: cannot read the caller record /bbs/e/1/temp/chain.txt: No such "
       "file or directory"},
      {"caller not known, no reason", gift_log_line(moment, nullptr, gift_failed_event("Flowers",
                                                       {"no user number on the first line of the caller record",
                                                        "CHAIN.TXT", "./CHAIN.TXT", ""})),
       "2026-01-02 03:04:05 user ? could not send Flowers: no user number on the first line of the caller "
       "record CHAIN.TXT (./CHAIN.TXT)"},
      {"line ends in names", gift_log_line(moment, &caller, gift_failed_event("Flowers",
                                              {"cannot read the node list", "NET\r\n\\BBSDATA.NET",
                                               "./NET\r\n/BBSDATA.NET", "No such file or directory"})),
       "2026-01-02 03:04:05 user #32768 (BO) could not send Flowers: cannot read the node list "
       "NET\\x0D\\x0A\\BBSDATA.NET (./NET\\x0D\\x0A/BBSDATA.NET): No such file or directory"},
      // The board's own log knows the caller and the time: the event alone.
      {"the board's log, sent", board_log_line(gift_sent_event("Get Well Note", wwivnet_addressee("BO \"X\"", 0, 7), "", 211, "NET\r\\PWRENLOW.NET")),
       "Wrenlow: sent Get Well Note to \"BO \\x22X\\x22\" @7, 211 bytes in NET\\x0D\\PWRENLOW.NET"},
      {"the board's log, sent on an FTN network",
       board_log_line(gift_sent_event("Flowers", ftn_addressee("Joe", "21:2/100"), "", 299, "net/fidonet/pwrn0001.net")),
       "Wrenlow: sent Flowers to \"Joe\" at 21:2/100, 299 bytes in net/fidonet/pwrn0001.net"},
      {"the board's log, sent on one of several networks",
       board_log_line(gift_sent_event("Flowers", ftn_addressee("Joe", "21:2/100"), "fsxnet", 299, "net/fsx/pwrenlow.net")),
       "Wrenlow: sent Flowers to \"Joe\" at 21:2/100 on fsxnet, 299 bytes in net/fsx/pwrenlow.net"},
      {"the board's log, not sent",
       board_log_line(gift_failed_event("Flowers", {"cannot read the node list", "NET\\BBSDATA.NET",
                                                    "./NET/BBSDATA.NET", "No such file or directory"})),
       "Wrenlow: could not send Flowers: cannot read the node list NET\\BBSDATA.NET (./NET/BBSDATA.NET): No such "
       "file or directory"},
  };
  // EXPECT rather than ASSERT lets the remaining cases run after a mismatch, and the case's name
  // tells which row failed.
  for (const Case& c : cases) EXPECT_EQ(c.line, c.expected) << c.name;
}

}  // namespace
}  // namespace wrenlow
