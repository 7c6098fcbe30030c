// Where a gift goes on an FTN network: the name and the address as typed, and
// the fields WWIV 5's FTN exporter reads.

#include "giftmail/ftn/ftn_destination.h"

#include <gtest/gtest.h>

#include "tests/support/run_door.h"
#include "tools/fixture/board_fixture.h"

namespace wrenlow {
namespace {

TEST(FtnName, IsANameNoNumberAndNothingTheExporterWouldCut) {
  struct Case {
    std::string typed;
    FtnName::Kind kind;
    std::string name;
  } cases[] = {
      {"Joe Bloggs", FtnName::Kind::name, "Joe Bloggs"},
      {"  Joe  ", FtnName::Kind::name, "Joe"},
      {"12 Monkeys", FtnName::Kind::name, "12 Monkeys"},
      {"R2D2", FtnName::Kind::name, "R2D2"},
      {"Joe.Bloggs)", FtnName::Kind::name, "Joe.Bloggs)"},
      // As long as the To field, spaces around it aside; one more would be cut.
      {" " + std::string(35, 'N') + "  ", FtnName::Kind::name, std::string(35, 'N')},
      {std::string(36, 'N'), FtnName::Kind::too_long, ""},
      {std::string(34, 'A') + " BC", FtnName::Kind::too_long, ""},
      {"", FtnName::Kind::nothing, ""},
      {"    ", FtnName::Kind::nothing, ""},
      {"12", FtnName::Kind::refused, ""},
      {" 12 ", FtnName::Kind::refused, ""},
      {"#12", FtnName::Kind::refused, ""},
      {"0", FtnName::Kind::refused, ""},
      {"65536", FtnName::Kind::refused, ""},
      {"007", FtnName::Kind::refused, ""},
      {"Joe@home", FtnName::Kind::refused, ""},
      {"Joe #2", FtnName::Kind::refused, ""},
      {"#abc", FtnName::Kind::refused, ""},
      {"Joe (21:2/100)", FtnName::Kind::refused, ""},
      {"#", FtnName::Kind::refused, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    FtnName name = ftn_name_from_text(c.typed);
    EXPECT_EQ(name.kind, c.kind);
    EXPECT_EQ(name.name, c.name);
  }
}

// fsxnet: this board is 21:2/999@fsxnet, its nodelist FSXNET.<NNN>.
class FtnAddressAnswer : public ::testing::Test {
 protected:
  FtnAddressAnswer() : dir_(testing::make_temp_dir()), board_(dir_, fixture::NameCase::Lower) {}

  void write_nodelist() {
    board_.write_file_as_named("net/fsx/FSXNET.001",
                               "Zone,21,fsxNet\r\nHost,2,Net_2\r\n,100,A\r\nPvt,101,B\r\nDown,102,C\r\n"
                               "Host,3,Net_3\r\n,5,D\r\n");
  }
  FtnAnswer answer(std::string_view typed, std::string_view nodelist_base = "FSXNET") {
    std::optional<FtnNetwork> fsxnet = make_ftn_network({"21:2/999@fsxnet", std::string(nodelist_base)}, "fsxnet");
    EXPECT_TRUE(fsxnet);
    return ftn_address_answer(typed, *fsxnet, "net/fsx/", dir_);
  }

  std::string dir_;
  fixture::BoardFixture board_;
};

using Kind = FtnAnswer::Kind;

struct AddressCase {
  const char* typed;
  Kind with_nodelist;
  Kind without_nodelist;
};

const AddressCase kAddressCases[] = {
    {"21:2/100", Kind::address, Kind::address},
    {" 21:2/101 ", Kind::address, Kind::address},
    {"21:3/5", Kind::address, Kind::address},
    // A point is listed when its node is.
    {"21:2/100.5", Kind::address, Kind::address},
    {"21:2/103.5", Kind::no_such_node, Kind::address},
    {"21:2/102", Kind::no_such_node, Kind::address},  // Down
    {"21:2/103", Kind::no_such_node, Kind::address},
    {"21:2/0", Kind::no_such_node, Kind::address},  // the host line lists no node
    {"1:2/100", Kind::no_such_node, Kind::address},
    {"21:2/100@fsxnet", Kind::address, Kind::address},
    {"21:2/100.1@FSXNet", Kind::address, Kind::address},
    {"21:2/100@fidonet", Kind::no_such_node, Kind::no_such_node},
    {"21:2/100@fsx", Kind::no_such_node, Kind::no_such_node},
    {"21:2/100@fsx.net", Kind::no_such_node, Kind::no_such_node},  // WWIV reads no such address
    {"0:2/100", Kind::no_such_node, Kind::no_such_node},
    {"32768:2/100", Kind::no_such_node, Kind::no_such_node},
    {"21:2/32768", Kind::no_such_node, Kind::no_such_node},
    {"21:2/100.32768", Kind::no_such_node, Kind::no_such_node},
    {"21:2", Kind::no_such_node, Kind::no_such_node},
    {"100", Kind::no_such_node, Kind::no_such_node},
    {"@12", Kind::no_such_node, Kind::no_such_node},
    {"21:2/100x", Kind::no_such_node, Kind::no_such_node},
    {"junk", Kind::no_such_node, Kind::no_such_node},
    {"QQ", Kind::no_such_node, Kind::no_such_node},
    {"", Kind::this_board, Kind::this_board},
    {"   ", Kind::this_board, Kind::this_board},
    {"Q", Kind::back_to_menu, Kind::back_to_menu},
    {" q ", Kind::back_to_menu, Kind::back_to_menu},
};

TEST_F(FtnAddressAnswer, IsCheckedAgainstTheNodelistWhenThereIsOne) {
  write_nodelist();
  for (const AddressCase& c : kAddressCases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(answer(c.typed).kind, c.with_nodelist);
  }
  FtnAnswer point = answer("21:2/100.5@fsxnet");
  EXPECT_EQ(format_ftn_address(point.address), "21:2/100.5@fsxnet");
}

TEST_F(FtnAddressAnswer, WithoutANodelistAnyAddressOnTheNetworkGoes) {
  write_nodelist();
  for (const AddressCase& c : kAddressCases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(answer(c.typed, "").kind, c.without_nodelist) << "no nodelist named";
  }
}

// A nodelist the sysop named whose files have all gone confirms no address:
// taken as none, it would let every address through.
TEST_F(FtnAddressAnswer, ANamedNodelistWithNoFileConfirmsNothing) {
  write_nodelist();
  board_.write_file_as_named("net/fsx/NODELIST.TXT", "Zone,21\r\nHost,2\r\n,100\r\n");  // no .NNN
  for (const AddressCase& c : kAddressCases) {
    SCOPED_TRACE(c.typed);
    FtnAnswer got = answer(c.typed, "NODELIST");
    Kind expected = c.without_nodelist == Kind::address ? Kind::unreadable : c.without_nodelist;
    EXPECT_EQ(got.kind, expected);
    if (expected != Kind::unreadable) continue;
    // The log names the directory and the base.
    EXPECT_EQ(got.failure.what, "cannot find the nodelist");
    EXPECT_EQ(got.failure.board_name, "net/fsx/NODELIST.*");
    EXPECT_EQ(got.failure.host_path, dir_ + "/net/fsx");
    EXPECT_EQ(got.failure.reason, "no file NODELIST.NNN in the directory");
  }
}

TEST_F(FtnAddressAnswer, ANodelistThatCannotBeReadConfirmsNothing) {
  // No network directory at all.
  FtnAnswer unread = answer("21:2/100");
  EXPECT_EQ(unread.kind, Kind::unreadable);
  EXPECT_EQ(unread.failure.what, "cannot read the nodelist");
  // What is no address is still told as none, and Enter still means this board.
  EXPECT_EQ(answer("junk").kind, Kind::no_such_node);
  EXPECT_EQ(answer("").kind, Kind::this_board);
}

TEST(FtnFields, TheDestinationFieldAndTheSenderAreWhatTheExporterReads) {
  EXPECT_EQ(ftn_destination_field("Joe Bloggs", format_ftn_address(*parse_ftn_address("021:2/100.5@fsxnet"))),
            "Joe Bloggs (21:2/100.5@fsxnet)");
  struct Case {
    std::string alias, sender;
  } cases[] = {
      {"RED DRAGON", "RED DRAGON"},
      {"Joe #1", "Joe 1"},
      {"A@B(C)", "ABC)"},
      {"  spaced  ", "spaced"},
      {std::string(40, 'x'), std::string(35, 'x')},
      {"#", ""},
      {"", ""},
      // A CR inside a caller record's line: the sender line cannot carry it.
      {"RED\rDRAGON", "REDDRAGON"},
      {" \r ", ""},
      {std::string(5, '\r') + std::string(40, 'x'), std::string(35, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alias);
    EXPECT_EQ(ftn_sender(c.alias), c.sender);
  }
  std::optional<FtnNetwork> fsxnet = make_ftn_network({"21:2/999.3@fsxnet", ""}, "fsxnet");
  ASSERT_TRUE(fsxnet);
  EXPECT_EQ(ftn_signature_node(*fsxnet), "21:2/999.3");
}

}  // namespace
}  // namespace wrenlow
