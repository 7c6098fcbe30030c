// An FTN network's nodelist: which file is the newest, and which nodes it lists.

#include "giftmail/ftn/nodelist.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <ctime>

#include "tests/support/run_door.h"
#include "tools/fixture/board_fixture.h"

namespace wrenlow {
namespace {

// Nodes before any zone or net, a zone with no net yet, a region, a host and
// the entries under it, a Down node, comments, a long entry, a second zone
// whose host is written in lower case, and a last line with no line end.
const std::string kNodelist =
    ";A nodelist for the tests\r\n"
    ",5,Before_Any_Zone,Somewhere,Sysop,-Unpublished-,300\r\n"
    "Zone,2,Zone_Two,Somewhere,Coordinator,-Unpublished-,300,CM\r\n"
    ",3,No_Net_Yet,Somewhere,Sysop,-Unpublished-,300\r\n"
    "Region,20,Region_Twenty,Somewhere,Coordinator,-Unpublished-,300\r\n"
    ",4,In_The_Region,Somewhere,Sysop,-Unpublished-,300\r\n"
    "Host,250,Net_250,Somewhere,Host_Sysop,-Unpublished-,300\r\n"
    ",1,Plain,Somewhere,Sysop,-Unpublished-,300\n"
    "Hub,10,A_Hub,Somewhere,Sysop,-Unpublished-,300\r\n"
    "Pvt,11,Private,Somewhere,Sysop,-Unpublished-,300\r\n"
    "Hold,12,Held,Somewhere,Sysop,-Unpublished-,300\r\n"
    "Down,13,Gone,Somewhere,Sysop,-Unpublished-,300\r\n"
    ", 14 ,Spaced;a comment after it\r\n"
    ";,15,Commented_Out\r\n"
    ",16x,Junk_Number\r\n"
    "\r\n"
    ",18," + std::string(700, 'x') + "\r\n"
    "Zone,3,Zone_Three,Somewhere,Coordinator,-Unpublished-,300\r\n"
    ",19,No_Net_Again\r\n"
    "host,7,Lower_Case_Host\r\n"
    ",20";

struct Listing {
  std::uint16_t zone, net, node;
  bool listed;
};

const Listing kListings[] = {
    {2, 0, 5, false},   {1, 0, 5, false},   {2, 0, 3, false},    {2, 20, 0, false},  {2, 20, 4, true},
    {2, 250, 0, false}, {2, 250, 1, true},  {2, 250, 10, true},  {2, 250, 11, true}, {2, 250, 12, true},
    {2, 250, 13, false}, {2, 250, 14, true}, {2, 250, 15, false}, {2, 250, 16, false}, {2, 250, 18, true},
    {3, 0, 19, false},  {3, 7, 20, true},   {2, 250, 20, false}, {3, 7, 4, false},   {3, 250, 1, false},
    {2, 20, 1, false},
};

bool lists(std::initializer_list<std::string_view> pieces, const Listing& wanted) {
  NodelistScan scan(wanted.zone, wanted.net, wanted.node);
  for (std::string_view piece : pieces) scan.feed(piece);
  scan.finish();
  return scan.listed();
}

TEST(NodelistScan, ListsTheNodesOfTheCurrentZoneAndNetAsWwiv5ReadsThem) {
  for (const Listing& c : kListings) {
    SCOPED_TRACE(std::to_string(c.zone) + ":" + std::to_string(c.net) + "/" + std::to_string(c.node));
    EXPECT_EQ(lists({kNodelist}, c), c.listed);
  }
}

// The file arrives in pieces; a line cut between two of them is one line.
TEST(NodelistScan, ReadsTheSameWhereverThePiecesBreak) {
  const std::string_view text = kNodelist;
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    for (const Listing& c : kListings) {
      if (lists({text.substr(0, cut), text.substr(cut)}, c) != c.listed) {
        ADD_FAILURE() << "cut at " << cut << ": " << c.zone << ":" << c.net << "/" << c.node;
        return;
      }
    }
  }
}

TEST(NodelistName, IsTheBaseADotAndThreeDigits) {
  struct Case {
    const char* name;
    const char* base;
    std::optional<unsigned> number;
  } cases[] = {
      {"NODELIST.001", "NODELIST", 1},   {"nodelist.365", "NODELIST", 365}, {"NodeList.000", "NODELIST", 0},
      {"FSXNET.999", "FSXNET", 999},     {"NODELIST.01", "NODELIST", {}},   {"NODELIST.1234", "NODELIST", {}},
      {"NODELIST.Z01", "NODELIST", {}},  {"NODELIST.ZIP", "NODELIST", {}},  {"NODELIST", "NODELIST", {}},
      {"NODELISTX001", "NODELIST", {}},  {"NODELIS.001", "NODELIST", {}},   {"XNODELIST.001", "NODELIST", {}},
      {"FSXNET.001", "NODELIST", {}},    {".001", "", {}},                  {"NODELIST.-01", "NODELIST", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " / " + c.base);
    EXPECT_EQ(nodelist_number(c.name, c.base), c.number);
  }
}

TEST(NewestNodelist, IsTheLatestYearThenTheHighestNumber) {
  struct Case {
    std::vector<NodelistCandidate> candidates;
    const char* newest;
  } cases[] = {
      {{}, nullptr},
      {{{"N.365", 2024, 365}, {"N.002", 2025, 2}}, "N.002"},
      {{{"N.002", 2025, 2}, {"N.365", 2024, 365}}, "N.002"},
      {{{"N.099", 2025, 99}, {"N.100", 2025, 100}, {"N.098", 2025, 98}}, "N.100"},
      {{{"N.300", 2023, 300}, {"N.010", 2026, 10}, {"N.020", 2026, 20}, {"N.200", 2024, 200}}, "N.020"},
  };
  for (const Case& c : cases) {
    const NodelistCandidate* newest = newest_nodelist(c.candidates);
    if (!c.newest) {
      EXPECT_EQ(newest, nullptr);
      continue;
    }
    ASSERT_NE(newest, nullptr) << c.newest;
    EXPECT_EQ(newest->name, c.newest);
  }
}

// ---- In a network directory ----------------------------------------------------

class NodelistDirectory : public ::testing::Test {
 protected:
  NodelistDirectory() : dir_(testing::make_temp_dir()), board_(dir_, fixture::NameCase::Lower) {}

  /// A nodelist file listing 1:1/`node` alone, last changed in mid-`year`.
  void write_nodelist(const std::string& name, std::uint16_t node, int year) {
    board_.write_file_as_named("net/fsx/" + name, "Zone,1\r\nHost,1\r\n," + std::to_string(node) + "\r\n");
    set_year(dir_ + "/net/fsx/" + name, year);
  }
  static void set_year(const std::string& path, int year) {
    std::tm mid_year{};
    mid_year.tm_year = year - 1900;
    mid_year.tm_mon = 5;
    mid_year.tm_mday = 15;
    mid_year.tm_hour = 12;
    mid_year.tm_isdst = -1;
    const std::time_t when = std::mktime(&mid_year);
    const utimbuf times{when, when};
    ASSERT_EQ(::utime(path.c_str(), &times), 0) << path;
  }
  NodelistCheck check(std::uint16_t node, std::string_view base = "NODELIST") {
    return check_nodelist("net/fsx/", dir_, base, FtnAddress{1, 1, node, std::nullopt, ""}).result;
  }

  std::string dir_;
  fixture::BoardFixture board_;
};

TEST_F(NodelistDirectory, TheNewestFileIsTheOneRead) {
  write_nodelist("NODELIST.365", 365, 2024);
  write_nodelist("NODELIST.002", 2, 2025);
  write_nodelist("nodelist.001", 1, 2025);
  write_nodelist("NODELIST.300", 300, 2023);
  // Not nodelists of this base, however new.
  write_nodelist("NODELIST.ZIP", 90, 2026);
  write_nodelist("NODELIST.1000", 91, 2026);
  write_nodelist("NODELIST.Z99", 92, 2026);
  write_nodelist("FSXNET.500", 93, 2026);
  board_.write_file_as_named("net/fsx/NODELIST.999/x", "");  // a directory is no nodelist
  set_year(dir_ + "/net/fsx/NODELIST.999", 2026);

  EXPECT_EQ(check(2), NodelistCheck::listed);
  for (std::uint16_t other : {365, 1, 300, 90, 91, 92, 93, 999}) {
    SCOPED_TRACE(other);
    EXPECT_EQ(check(other), NodelistCheck::not_listed);
  }

  // A newer year wins over any number; a higher number wins within a year.
  write_nodelist("NODELIST.003", 3, 2026);
  EXPECT_EQ(check(3), NodelistCheck::listed);
  EXPECT_EQ(check(2), NodelistCheck::not_listed);
  write_nodelist("NODELIST.004", 4, 2026);
  EXPECT_EQ(check(4), NodelistCheck::listed);
  EXPECT_EQ(check(3), NodelistCheck::not_listed);
}

// No base named is a network without a nodelist; a base named whose files
// are all gone is a nodelist that cannot be read.
TEST_F(NodelistDirectory, NoBaseIsNoNodelistButABaseWithoutFilesIsUnreadable) {
  write_nodelist("NODELIST.001", 1, 2025);
  EXPECT_EQ(check(1, ""), NodelistCheck::none);
  EXPECT_EQ(check(1, "FSXNET"), NodelistCheck::unreadable);
  EXPECT_EQ(check(1), NodelistCheck::listed);
}

TEST_F(NodelistDirectory, ANetworkDirectoryThatCannotBeListedIsNamed) {
  NodelistLookup lookup =
      check_nodelist("net/none/", dir_, "NODELIST", FtnAddress{1, 1, 1, std::nullopt, ""});
  EXPECT_EQ(lookup.result, NodelistCheck::unreadable);
  EXPECT_EQ(lookup.failure.what, "cannot read the nodelist");
  EXPECT_EQ(lookup.failure.board_name, "net/none/NODELIST.*");
  EXPECT_FALSE(lookup.failure.reason.empty());
}

}  // namespace
}  // namespace wrenlow
