// The node list: whole records only, read anew for every question.

#include "giftmail/wwivnet/check_node.h"

#include <gtest/gtest.h>

#include "config/host_records.h"
#include "tests/support/run_door.h"
#include "tools/fixture/board_fixture.h"

namespace wrenlow {
namespace {

// These tests write a node list into a fresh temporary board and ask check_node about single
// nodes, comparing the result, the system name and the failure details. The fixture holds the
// board's root, the board built on it and the network directory in DOS form. Each test writes
// BBSDATA.NET first and then asks, since the answer comes from the file as it stands at that
// moment. Records are 68 bytes, and several cases turn on where one record ends.
class CheckNodeTest : public ::testing::Test {
 protected:
  CheckNodeTest() : dir_(testing::make_temp_dir()), board_(dir_) {
    net_directory_ = "NET\\";
  }
  // Passes net_directory_ as it stands at the call, so a test may reassign it between checks. The
  // name and failure are dropped; tests that need them call check_node directly.
  NodeCheck check(std::uint16_t node) { return check_node(net_directory_, dir_, node).result; }

  // Must stay declared before board_: members are initialised in declaration order, and board_ is
  // built from dir_.
  std::string dir_;
  fixture::BoardFixture board_;
  std::string net_directory_;
};

TEST_F(CheckNodeTest, ListedOnlyWhenSomeRecordHoldsTheNode) {
  std::vector<std::uint16_t> nodes;
  // 5000 records, 340,000 bytes: more than one read's worth.
  for (std::uint16_t n = 100; n < 5100; ++n) nodes.push_back(n);
  // The highest 16-bit node goes last, at byte 340,000, so finding it means reading the list to
  // its end.
  nodes.push_back(65535);
  board_.write_bbsdata_net("NET\\", nodes);
  struct Case {
    std::uint16_t node;
    NodeCheck result;
  } cases[] = {
      {100, NodeCheck::listed},     {2100, NodeCheck::listed},     {5099, NodeCheck::listed},
      {65535, NodeCheck::listed},   {99, NodeCheck::not_listed},   {5100, NodeCheck::not_listed},
      {0, NodeCheck::not_listed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.node);
    EXPECT_EQ(check(c.node), c.result);
  }
}

// The name comes from the first record that holds the node, wherever in the
// file it lies: in the first read, the last record of a read, or after it.
TEST_F(CheckNodeTest, TheFirstRecordHoldingTheNodeGivesItsName) {
  std::vector<net_system_list_rec> systems;
  for (std::uint16_t n = 1; n <= 4000; ++n) systems.push_back({n, "Board " + std::to_string(n)});
  // Record 4001 repeats node 2. A search that went on after its first match would answer with this
  // name instead of "Board 2".
  systems.push_back({2, "Second Listing Of Two"});
  systems.push_back({4001, "Past Every Read Before"});
  board_.write_named_bbsdata_net("NET\\", systems);
  struct Case {
    std::uint16_t node;
    const char* name;
  } cases[] = {
      {1, "Board 1"},       {2, "Board 2"},       {1928, "Board 1928"},
      {1929, "Board 1929"}, {4000, "Board 4000"}, {4001, "Past Every Read Before"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.node);
    NodeLookup lookup = check_node(net_directory_, dir_, c.node);
    EXPECT_EQ(lookup.result, NodeCheck::listed);
    EXPECT_EQ(lookup.system_name, c.name);
  }
  // A node in no record gives an empty name, not one left from another record.
  EXPECT_EQ(check_node(net_directory_, dir_, 4002).system_name, "");
}

TEST_F(CheckNodeTest, APartialRecordAtTheEndIsNoRecord) {
  std::string bytes;
  auto one = encode_net_system_list_rec(net_system_list_rec{5});
  bytes.append(reinterpret_cast<const char*>(one.data()), one.size());
  // The explicit length keeps the zero byte, which would otherwise end the literal. The file is
  // then 68 + 2 = 70 bytes, and the tail already spells a complete node number.
  bytes.append("\x09\x00", 2);  // the start of a record for node 9, cut short
  board_.write_file("NET\\BBSDATA.NET", bytes);
  EXPECT_EQ(check(5), NodeCheck::listed);
  EXPECT_EQ(check(9), NodeCheck::not_listed);
}

TEST_F(CheckNodeTest, OnlyTheSysnumFieldIsCompared) {
  net_system_list_rec record{3};
  auto bytes = encode_net_system_list_rec(record);
  bytes[10] = 7;  // a 7 elsewhere in the record is not the node
  board_.write_file("NET\\BBSDATA.NET",
                    std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  EXPECT_EQ(check(3), NodeCheck::listed);
  EXPECT_EQ(check(7), NodeCheck::not_listed);
}

TEST_F(CheckNodeTest, AListWithoutAWholeRecordHoldsNoNode) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string reason;
  } cases[] = {
      {"empty", "", "0 bytes, no whole 68-byte record"},
      {"one byte short of a record", std::string(67, '\0'), "67 bytes, no whole 68-byte record"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board_.write_file("NET\\BBSDATA.NET", c.bytes);
    // Node 0 is the telling question: 67 zero bytes would match it if a partial record counted.
    // The result is also empty, not not_listed, because there was no record to compare.
    NodeLookup lookup = check_node(net_directory_, dir_, 0);
    EXPECT_EQ(lookup.result, NodeCheck::empty);
    EXPECT_EQ(lookup.failure.what, "no node in the node list");
    EXPECT_EQ(lookup.failure.board_name, "NET\\BBSDATA.NET");
    EXPECT_EQ(lookup.failure.host_path, board_.host_path("NET\\BBSDATA.NET"));
    EXPECT_EQ(lookup.failure.reason, c.reason);
  }
}

TEST_F(CheckNodeTest, MissingOrUnreadableListIsToldApartWithTheReason) {
  const std::string host_path = board_.host_path("NET\\BBSDATA.NET");
  // This has to come before the write below, which puts something at the same path.
  NodeLookup missing = check_node(net_directory_, dir_, 1);
  EXPECT_EQ(missing.result, NodeCheck::unreadable);
  EXPECT_EQ(missing.failure.what, "cannot read the node list");
  EXPECT_EQ(missing.failure.host_path, host_path);
  EXPECT_EQ(missing.failure.reason, "No such file or directory");

  board_.write_file("NET\\BBSDATA.NET\\INSIDE", "");  // a directory in its place
  NodeLookup directory = check_node(net_directory_, dir_, 1);
  EXPECT_EQ(directory.result, NodeCheck::unreadable);
  EXPECT_EQ(directory.failure.reason, "a directory, not a file");

  // A drive letter has no host path here, so the failure keeps the board's own spelling and leaves
  // host_path empty.
  net_directory_ = "C:\\NET\\";
  NodeLookup drive = check_node(net_directory_, dir_, 1);
  EXPECT_EQ(drive.result, NodeCheck::unreadable);
  EXPECT_EQ(drive.failure.board_name, "C:\\NET\\BBSDATA.NET");
  EXPECT_EQ(drive.failure.host_path, "");
  EXPECT_EQ(drive.failure.reason, "cannot resolve the drive-letter path C:\\NET\\BBSDATA.NET");
}

TEST_F(CheckNodeTest, ReadsTheListAnewEveryTime) {
  board_.write_bbsdata_net("NET\\", {1});
  EXPECT_EQ(check(2), NodeCheck::not_listed);
  // Rewrites the same file under the same fixture; an answer remembered from the first check would
  // still be not_listed.
  board_.write_bbsdata_net("NET\\", {1, 2});
  EXPECT_EQ(check(2), NodeCheck::listed);
}

// A sysop may write the network's directory with or without its separator,
// the DOS way or this host's.
TEST_F(CheckNodeTest, FindsTheListWhateverTheDirectoryEndsWith) {
  board_.write_bbsdata_net("NET\\WREN\\", {8});
  for (const char* dir : {"NET\\WREN\\", "NET\\WREN", "NET/WREN/", "NET/WREN"}) {
    net_directory_ = dir;
    EXPECT_EQ(check(8), NodeCheck::listed) << dir;
  }
}

// Builds its own board because the fixture class creates one without choosing a name case. The
// directory is still asked for as "NET\\", so the lookup must match names regardless of case.
TEST(CheckNodeLowerCase, FindsTheListOnALowerCaseBoard) {
  std::string dir = testing::make_temp_dir();
  fixture::BoardFixture board(dir, fixture::NameCase::Lower);
  board.write_bbsdata_net("NET\\", {8});
  EXPECT_EQ(check_node("NET\\", dir, 8).result, NodeCheck::listed);
}

}  // namespace
}  // namespace wrenlow
