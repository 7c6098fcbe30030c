#include "config/network_check.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/run_door.h"

#include "giftmail/network_kinds.h"

namespace wrenlow {
namespace {

ListedNetwork listed(const std::string& name, const std::string& dir, std::uint16_t sysnum,
                   std::uint8_t type = net_networks_rec::kTypeWwivnet) {
  ListedNetwork network;
  network.record.type = type;
  network.record.name = name;
  network.record.dir = dir;
  network.record.sysnum = sysnum;
  network.kind = kind_of_record(network_kinds(), type);
  return network;
}

// A board's list may name two networks alike; the set-up took one of them by
// its name, directory and number, and the next start must find that one.
TEST(NetworkCheck, OfTwoNetworksNamedAlikeTheOneAsRecordedIsServed) {
  struct Case {
    const char* name;
    std::vector<ListedNetwork> listed;
    bool served;
  } cases[] = {
      {"the second of two", {listed("NET", "NET\\A\\", 1), listed("NET", "NET\\B\\", 2)}, true},
      {"the first of two", {listed("NET", "NET\\B\\", 2), listed("NET", "NET\\A\\", 1)}, true},
      {"the same directory, another number", {listed("NET", "NET\\B\\", 1), listed("NET", "NET\\B\\", 2)}, true},
      {"the same, and FTN with no address", {listed("NET", "NET\\B\\", 2, net_networks_rec::kTypeFido),
                                              listed("NET", "NET\\B\\", 2)}, true},
      {"the same, and another kind", {listed("NET", "NET\\B\\", 2, 2), listed("NET", "NET\\B\\", 2)}, true},
      {"neither as recorded", {listed("NET", "NET\\A\\", 1), listed("NET", "NET\\C\\", 2)}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordedNetwork recorded{"NET", "NET\\B\\", 2};
    recorded.in_wrenlow_cfg = true;
    NetworkCheck check = check_network(recorded, {"NETWORKS.DAT", c.listed}, network_kinds(), ".");
    ASSERT_EQ(check.served.has_value(), c.served) << check.difference;
    if (c.served) {
      EXPECT_EQ(check.served->directory, "NET\\B\\");
    }
  }
}

// wwivconfig writes every "dir" absolute with its trailing separator; the
// set-up may have recorded it relative, without it, or through a link. Where
// both are there, the file system says whether they are one directory.
TEST(NetworkCheck, ADirectoryWrittenAnotherWayIsTheSameDirectory) {
  const std::string board = testing::make_temp_dir();
  std::filesystem::create_directories(board + "/net/testnet");
  std::filesystem::create_directories(board + "/net/arpanet");
  std::filesystem::create_directory_symlink("testnet", board + "/net/linked");
  const std::string absolute = std::filesystem::canonical(board).string() + "/net/testnet/";
  struct Case {
    std::string recorded, listed;
    bool in_wrenlow_cfg;
    bool served;
  } cases[] = {
      {"net/testnet/", absolute, true, true},
      {absolute, "net/testnet/", false, true},
      {"net/testnet/", "net/testnet", true, true},
      {"net/testnet", "./net/testnet/", false, true},
      {"./net/testnet", "net//testnet", true, true},
      {"net\\testnet\\", "net/testnet/", true, true},
      {"net/testnet/", "net/linked/", false, true},
      {"net/testnet/", "net/../net/testnet/", true, true},
      // Another directory, one that is not there, or none, is another.
      {"net/testnet/", "net/arpanet/", true, false},
      {"net/testnet/", absolute + "../arpanet/", false, false},
      {"net/gone/", "net/gone", true, false},
      {"net/testnet/", "net/testnet/gone/..", true, false},
      {"net/testnet/", "", true, false},
      {"", absolute, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.recorded + " / " + c.listed);
    RecordedNetwork recorded{"TESTNET", c.recorded, 1};
    recorded.in_wrenlow_cfg = c.in_wrenlow_cfg;
    NetworkCheck check = check_network(recorded, {"networks.json", {listed("TESTNET", c.listed, 1)}}, network_kinds(), board);
    ASSERT_EQ(check.served.has_value(), c.served) << check.difference;
    if (c.served) {
      EXPECT_EQ(check.served->directory, c.recorded);  // gifts go where the set-up found them
    }
  }
  std::filesystem::remove_all(board);
}

}  // namespace
}  // namespace wrenlow
