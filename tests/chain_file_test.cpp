// CHAIN.TXT: the caller's number and alias from the board's text file.

#include "giftmail/chain_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/run_door.h"
#include "tools/fixture/board_fixture.h"
#include "tools/fixture/wwiv5_files.h"

namespace wrenlow {
namespace {

using namespace std::string_literals;

// Pins down how parse_chain_txt walks the bytes: skip white space, take an optional sign and
// digits, skip white space again with line ends included, then take the rest of that line as the
// alias. So "15abc" gives number 15 and alias "abc", and blank lines before the alias do not
// matter. Blanks after the alias stay, but the CR of a CR LF goes. The alias ends at a NUL or
// after 80 bytes, and may be empty. The tests further down put the same parser behind
// read_chain_txt, which finds the file and adds the path to a failure.
TEST(ParseChainTxt, ReadsNumberAndAliasTheWayTheTextFileIsRead) {
  struct Case {
    const char* name;
    // A std::string, so that the case with a NUL can use the s suffix: a plain literal would lose
    // everything from the NUL on before the parser saw it.
    std::string bytes;
    int number;
    std::string alias;
  } cases[] = {
      {"CR LF line ends", "12\r\nRED DRAGON\r\n", 12, "RED DRAGON"},
      {"LF line ends", "12\nRED DRAGON\n", 12, "RED DRAGON"},
      {"no line end at the end", "7\nBOB", 7, "BOB"},
      {"leading white space on both lines", "  \t 42 \r\n   \tSAM SMITH\r\n", 42, "SAM SMITH"},
      {"empty and blank lines before the alias", "3\r\n\r\n   \r\n\t\r\nMAY\r\n", 3, "MAY"},
      {"blanks inside and after the alias kept", "3\nA  B  \r\nnext\n", 3, "A  B  "},
      {"plus sign", "+5\nX\n", 5, "X"},
      {"leading zeros", "00012\nX\n", 12, "X"},
      {"32768 is a user number like any other", "32768\nX\n", 32768, "X"},
      {"the highest user number", "65535\nX\n", 65535, "X"},
      {"digits end the number", "15abc\nX\n", 15, "abc"},
      {"number alone", "9\r\n", 9, ""},
      {"alias cut at 80", "1\n" + std::string(85, 'L') + "\r\n", 1, std::string(80, 'L')},
      {"alias of exactly 80 with CR LF", "1\n" + std::string(80, 'L') + "\r\n", 1, std::string(80, 'L')},
      {"alias ends at a NUL", "1\nAB\0CD\n"s, 1, "AB"},
      {"further lines ignored", "4\nFIRST\nSECOND\n", 4, "FIRST"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChainRead read = parse_chain_txt(c.bytes);
    // ASSERT leaves the whole test and not just this case, so the cases after a failed one do not
    // run. The caller is looked at only once the status is ok.
    ASSERT_EQ(read.status, ChainStatus::ok);
    EXPECT_EQ(read.caller.user_number, c.number);
    EXPECT_EQ(read.caller.alias, c.alias);
  }
}

// Line 13 says 1 for the caller of security level 255, the only one who may
// run the set-up; line 11 (the level itself) does not decide it.
TEST(ParseChainTxt, LineThirteenSaysWhetherTheCallerIsTheSysop) {
  auto lines_up_to_13 = [](std::string eleven, std::string thirteen, std::string_view end) {
    std::string text = "1" + std::string(end) + "SYSOP" + std::string(end);
    for (int line = 3; line <= 10; ++line) text += std::string(end);
    return text + eleven + std::string(end) + "0" + std::string(end) + thirteen + std::string(end);
  };
  struct Case {
    const char* name;
    std::string bytes;
    bool sysop;
  } cases[] = {
      {"1, CR LF", lines_up_to_13("255", "1", "\r\n"), true},
      {"1, LF", lines_up_to_13("255", "1", "\n"), true},
      {"1 between blanks", lines_up_to_13("255", " \t1 ", "\n"), true},
      {"1 as the last byte, no line end", lines_up_to_13("255", "1", "\n").substr(0, 23), true},
      {"0", lines_up_to_13("255", "0", "\r\n"), false},
      {"level 10 but 1: the board's word", lines_up_to_13("10", "1", "\n"), true},
      {"level 255 but 0", lines_up_to_13("255", "0", "\n"), false},
      {"01", lines_up_to_13("255", "01", "\n"), false},
      {"empty", lines_up_to_13("255", "", "\n"), false},
      {"12 lines only", "1\nSYSOP\n\n\n\n\n\n\n\n\n255\n1\n", false},
      {"two lines", "1\r\nSYSOP\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChainRead read = parse_chain_txt(c.bytes);
    ASSERT_EQ(read.status, ChainStatus::ok);
    EXPECT_EQ(read.caller.sysop, c.sysop);
  }
}

// The search for a number does not go past the first line: "SYSOP\n12\n" has none, although 12
// follows. A sign counts only with a digit right behind it, so "-" and "+ 3" are no_number too,
// not bad_number.
TEST(ParseChainTxt, NoNumberOnTheFirstLineIsNoCaller) {
  const char* cases[] = {"", "\r\n", "   \n", "SYSOP\n12\n", "-\nX\n", "+ 3\nX\n", "#1\nX\n"};
  for (const char* bytes : cases) {
    SCOPED_TRACE(bytes);
    EXPECT_EQ(parse_chain_txt(bytes).status, ChainStatus::no_number);
  }
}

// A user number is 1 to 65535; nothing else is read modulo 65536 into one.
TEST(ParseChainTxt, ANumberNoUserHasIsNoCaller) {
  // Cut to 16 bits, 70000 would become user 4464 and -5 user 65531, both numbers a real caller can
  // have. The case of 30 digits does not fit in 64 bits either, so the range check must also hold
  // when the conversion overflows. In shown, leading blanks are gone, the sign stays even on "-0",
  // and the 30 digits are cut to 12 and three dots.
  struct Case {
    std::string bytes, shown;
  } cases[] = {
      {"0\nX\n", "0"},           {"-5\nX\n", "-5"},         {"70000\nX\n", "70000"},
      {"65536\nX\n", "65536"},   {"-0\nX\n", "-0"},         {"+0\nX\n", "+0"},
      {"  -32768\r\nX\r\n", "-32768"},
      {"123456789012345678901234567890\nX\n", "123456789012..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    ChainRead read = parse_chain_txt(c.bytes);
    EXPECT_EQ(read.status, ChainStatus::bad_number);
    EXPECT_EQ(read.failure.what, "no user number from 1 to 65535 on the first line of the caller record");
    EXPECT_EQ(read.failure.reason, "it reads " + c.shown);
  }
}

// Takes one CHAIN.TXT through its states in turn, each step building on the one before: absent,
// without a number, good, and last a directory of that name. Absent and unreadable share one
// status; the cause is told in failure.reason.
TEST(ReadChainTxt, TellsMissingUnreadableAndNumberlessApart) {
  std::string dir = testing::make_temp_dir();
  fixture::BoardFixture board(dir);
  EXPECT_EQ(read_chain_txt(dir).status, ChainStatus::unreadable);  // missing

  board.write_chain_txt("SYSOP\n");
  EXPECT_EQ(read_chain_txt(dir).status, ChainStatus::no_number);

  board.write_chain_txt("77\r\nLADY JANE\r\n");
  ChainRead read = read_chain_txt(dir);
  ASSERT_EQ(read.status, ChainStatus::ok);
  EXPECT_EQ(read.caller.user_number, 77);
  EXPECT_EQ(read.caller.alias, "LADY JANE");

  ::unlink(board.host_path("CHAIN.TXT").c_str());
  ::mkdir(board.host_path("CHAIN.TXT").c_str(), 0755);  // a directory cannot be read
  // The file had to be unlinked first, because mkdir fails on a name already in use. On Linux a
  // directory can be opened for reading and only the read fails, so a reader that checks just the
  // open would take it for an empty file and answer no_number.
  EXPECT_EQ(read_chain_txt(dir).status, ChainStatus::unreadable);
}

TEST(ReadChainTxt, SaysWhyItCouldNotBeRead) {
  std::string dir = testing::make_temp_dir();
  fixture::BoardFixture board(dir);
  ChainRead missing = read_chain_txt(dir);
  EXPECT_EQ(missing.failure.what, "cannot read the caller record");
  EXPECT_EQ(missing.failure.board_name, "CHAIN.TXT");
  EXPECT_EQ(missing.failure.host_path, board.host_path("CHAIN.TXT"));
  // The system's own text for ENOENT, passed on unchanged.
  EXPECT_EQ(missing.failure.reason, "No such file or directory");

  board.write_chain_txt("SYSOP\n");
  ChainRead numberless = read_chain_txt(dir);
  EXPECT_EQ(numberless.failure.what, "no user number on the first line of the caller record");
  EXPECT_EQ(numberless.failure.host_path, board.host_path("CHAIN.TXT"));
  // Empty because what already says it all. The path is there all the same: parse_chain_txt is
  // given bytes alone, so read_chain_txt has to supply it.
  EXPECT_EQ(numberless.failure.reason, "");
}

// The door may be told where the chain file is; then CHAIN.TXT in the board
// directory is not looked at.
TEST(ReadChainTxt, ReadsTheChainFileItIsGiven) {
  std::string dir = testing::make_temp_dir();
  fixture::BoardFixture board(dir);
  // Both files exist, with different callers, so reading the wrong one would show as user 1
  // instead of 31.
  board.write_chain_txt("1\nBOARD DIRECTORY CALLER\n");
  board.write_file("TEMP\\NODE2\\chain.txt", "31\nLINE TWO CALLER\n");
  ChainRead read = read_chain_txt(dir, board.host_path("TEMP\\NODE2\\chain.txt"));
  ASSERT_EQ(read.status, ChainStatus::ok);
  EXPECT_EQ(read.caller.user_number, 31);
  EXPECT_EQ(read.caller.alias, "LINE TWO CALLER");

  // No falling back: the board's CHAIN.TXT is still there and good, yet a given path that does not
  // exist is unreadable. The failure then names the path as it was given, in board_name as well.
  ChainRead missing = read_chain_txt(dir, dir + "/TEMP/NODE3/chain.txt");
  EXPECT_EQ(missing.status, ChainStatus::unreadable);
  EXPECT_EQ(missing.failure.board_name, dir + "/TEMP/NODE3/chain.txt");
  EXPECT_EQ(missing.failure.host_path, dir + "/TEMP/NODE3/chain.txt");
}

// WWIV 5 writes chain.txt with LF line ends, one line in the middle with CR
// LF: the user number, the handle in upper case, then 35 more lines.
TEST(ReadChainTxt, ReadsAWwiv5ChainTxt) {
  const std::string wwiv5_chain =
      "7\n"
      "MOSS PIPER\n"
      "Mara Piper\n"
      "\n"
      "34\n"
      "F\n"
      "1250\n"
      "07/14/26\n"
      "80\n"
      "25\n"
      "255\n"
      "0\n"
      "5\n"
      "1\n"
      "38400\n"
      "2\n"
      "Wrenfield Sample Board\n"
      "/home/bbs/gfiles/\n"
      "/home/bbs/data/\n"
      "/home/bbs/logs/20260714.log\r\n"
      "38400\n"
      "1\n"
      "Wrenfield Sample Board\n"
      "The Sysop\n"
      "46800\n"
      "3600\n"
      "0\n"
      "0\n"
      "0\n"
      "0\n"
      "0\n"
      "0\n"
      "8N1\n"
      "38400\n"
      "1\n"
      "0\n"
      "0\n";
  // Guards the sample itself. A lost "\n" in one of the literals would join two lines unnoticed,
  // since only the first two are checked below; 2 + 35 makes the 37.
  std::size_t lines = 0;
  for (char c : wwiv5_chain) lines += c == '\n';
  ASSERT_EQ(lines, 37u);
  std::string dir = testing::make_temp_dir();
  fixture::BoardFixture board(dir, fixture::NameCase::Lower);
  board.write_chain_txt(wwiv5_chain);
  ChainRead read = read_chain_txt(dir);
  ASSERT_EQ(read.status, ChainStatus::ok);
  EXPECT_EQ(read.caller.user_number, 7);
  EXPECT_EQ(read.caller.alias, "MOSS PIPER");
}

// The fixture writes the name in lower case, which is another file on a case-sensitive host, so
// the lookup must ignore letter case. The alias keeps its own case and is not raised to capitals.
TEST(ReadChainTxt, FindsALowerCaseName) {
  std::string dir = testing::make_temp_dir();
  fixture::BoardFixture board(dir, fixture::NameCase::Lower);
  board.write_chain_txt("5\nlower\n");
  ChainRead read = read_chain_txt(dir);
  ASSERT_EQ(read.status, ChainStatus::ok);
  EXPECT_EQ(read.caller.alias, "lower");
}

// ---- What WWIV 5's chain.txt says beyond the caller -------------------------

/// WWIV 5's chain.txt for node 1 with some lines replaced (numbered from 1).
std::string wwiv5_chain_with(std::initializer_list<std::pair<int, std::string>> replaced) {
  // Lines not listed stay as the fixture writes them, so each case shows just what differs from a
  // normal file.
  return fixture::with_chain_lines(
      fixture::wwiv5_chain_txt(1, "Moss Piper", "Mara Piper", fixture::standard_wwiv5_config(), 1), replaced);
}

TEST(Wwiv5ChainSettings, TerminalAndSysopLogFromLines14_17And19) {
  struct Case {
    const char* name;
    std::string bytes;
    bool ansi;
    std::string gfiles_dir, sysop_log;
  } cases[] = {
      {"as WWIV 5 writes it", wwiv5_chain_with({}), true, "gfiles/", "inst-001.log"},
      {"a caller without ANSI", wwiv5_chain_with({{14, "0"}}), false, "gfiles/", "inst-001.log"},
      {"blanks around the values", wwiv5_chain_with({{14, " 0\t"}, {17, "  /bbs/gfiles/ "}, {19, " x.log "}}),
       false, "/bbs/gfiles/", "x.log"},
      {"CR LF line ends throughout",
       "1\r\nA\r\n" "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n0\r\n\r\n\r\ng\r\n\r\nl.log\r\n",
       false, "g", "l.log"},
      {"line 14 empty", wwiv5_chain_with({{14, ""}}), true, "gfiles/", "inst-001.log"},
      {"a chain file of two lines", "5\nBO\n", true, "", ""},
      {"the file ends inside line 19", wwiv5_chain_with({}).substr(0, wwiv5_chain_with({}).find("-001.log")), true,
       "gfiles/", "inst"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Wwiv5ChainSettings settings = parse_wwiv5_chain_settings(c.bytes);
    EXPECT_EQ(settings.ansi, c.ansi);
    EXPECT_EQ(settings.gfiles_dir, c.gfiles_dir);
    EXPECT_EQ(settings.sysop_log, c.sysop_log);
  }
}

// The log is a file's name in the directory of line 17, and nothing more:
// the chain file cannot send the door's lines into any other file.
TEST(Wwiv5ChainSettings, TheSysopLogIsAFileOfTheGfilesDirectoryOrNone) {
  const std::string root = testing::make_temp_dir();
  ASSERT_EQ(::mkdir((root + "/gfiles").c_str(), 0755), 0);
  fixture::BoardFixture board(root, fixture::NameCase::Lower);
  // This file must exist under its lower-case name for the case with GFILES and INST-001.LOG to
  // resolve to it. No inst-002.log is made, because a log not yet there must still get a path.
  board.write_file_as_named("gfiles/inst-001.log", "");
  const std::string elsewhere = testing::make_temp_dir();
  // A relative directory is taken from root and an absolute one as it stands. The name is refused
  // for a slash or backslash, a drive colon, a control byte or NUL, and for ".." even inside it,
  // as in "inst..log". A directory with a control byte or a DOS drive gives no log either.
  struct Case {
    std::string gfiles_dir, sysop_log;
    std::string path;  // "" for no log
  } cases[] = {
      {"gfiles/", "inst-001.log", root + "/gfiles/inst-001.log"},
      {"GFILES\\", "INST-001.LOG", root + "/gfiles/inst-001.log"},  // the board's files in any letter case
      {"gfiles", "inst-002.log", root + "/gfiles/inst-002.log"},   // made at the first line
      {elsewhere + "/", "inst-001.log", elsewhere + "/inst-001.log"},
      {"", "inst-001.log", ""},
      {"gfiles/", "", ""},
      {"gfiles/", ".", ""},
      {"gfiles/", "..", ""},
      {"gfiles/", "../inst-001.log", ""},
      {"gfiles/", "..\\inst-001.log", ""},
      {"gfiles/", "sub/inst-001.log", ""},
      {"gfiles/", "/etc/passwd", ""},
      {"gfiles/", "C:inst-001.log", ""},
      {"gfiles/", "inst..log", ""},
      {"gfiles/", "inst\x1b-001.log", ""},
      {"gfiles/", "inst"s + '\0' + "-001.log", ""},
      {"gfi\x01les/", "inst-001.log", ""},
      {"C:\\WWIV\\GFILES\\", "inst-001.log", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gfiles_dir + " + " + c.sysop_log);
    EXPECT_EQ(wwiv5_sysop_log_path(Wwiv5ChainSettings{true, c.gfiles_dir, c.sysop_log}, root), c.path);
  }
}

TEST(Wwiv5ChainSettings, ReadFromTheChainFileGivenOrNotAtAll) {
  const std::string root = testing::make_temp_dir();
  fixture::BoardFixture board(root, fixture::NameCase::Lower);
  board.write_wwiv5_chain_txt(1, wwiv5_chain_with({{14, "0"}}));
  std::optional<Wwiv5ChainSettings> given = read_wwiv5_chain_settings(root, root + "/e/1/temp/chain.txt");
  ASSERT_TRUE(given);
  EXPECT_FALSE(given->ansi);
  EXPECT_EQ(given->sysop_log, "inst-001.log");

  // An absent file gives no settings at all, not settings filled with defaults, so the caller can
  // tell the two apart.
  EXPECT_FALSE(read_wwiv5_chain_settings(root, root + "/e/2/temp/chain.txt"));
  EXPECT_FALSE(read_wwiv5_chain_settings(root));  // no chain.txt in the board directory
  board.write_chain_txt("1\nBO\n");
  std::optional<Wwiv5ChainSettings> in_board = read_wwiv5_chain_settings(root);
  ASSERT_TRUE(in_board);
  EXPECT_TRUE(in_board->ansi);
}

}  // namespace
}  // namespace wrenlow
