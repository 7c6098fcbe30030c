#include "config/network_check.h"

#include <gtest/gtest.h>

namespace wrenlow {
namespace {

JsonNetwork wwivnet(const std::string& name, const std::string& dir, std::uint16_t sysnum) {
  JsonNetwork network;
  network.record.type = net_networks_rec::kTypeWwivnet;
  network.record.name = name;
  network.record.dir = dir;
  network.record.sysnum = sysnum;
  return network;
}

// A board's list may name two networks alike; the set-up took one of them by
// its name and directory, and the next start must find that one.
TEST(NetworkCheck, OfTwoNetworksNamedAlikeTheOneInTheRecordedDirectoryIsServed) {
  struct Case {
    const char* name;
    std::vector<JsonNetwork> listed;
    bool served;
  } cases[] = {
      {"the second of two", {wwivnet("NET", "NET\\A\\", 1), wwivnet("NET", "NET\\B\\", 2)}, true},
      {"the first of two", {wwivnet("NET", "NET\\B\\", 2), wwivnet("NET", "NET\\A\\", 1)}, true},
      {"neither in its directory", {wwivnet("NET", "NET\\A\\", 1), wwivnet("NET", "NET\\C\\", 2)}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordedNetwork recorded{"NET", "NET\\B\\", 2};
    recorded.in_wrenlow_cfg = true;
    NetworkCheck check = check_network(recorded, {"NETWORKS.DAT", c.listed});
    ASSERT_EQ(check.served.has_value(), c.served) << check.difference;
    if (c.served) {
      EXPECT_EQ(check.served->directory, "NET\\B\\");
    }
  }
}

}  // namespace
}  // namespace wrenlow
