// FTN addresses as a caller types them and networks.json holds them.

#include "config/ftn/ftn_address.h"

#include <gtest/gtest.h>

#include "config/ftn/ftn_network.h"

namespace wrenlow {
namespace {

// Each text is read and written back. Outer spaces and leading zeros are lost, so 021:002/0100
// returns as 21:2/100, but a typed point 0 stays: 21:2/100.0 keeps its .0, since the point holds 0
// and not nullopt. Net and node may be 0, and 32767 is accepted in all four numbers.
TEST(FtnAddress, ReadsZoneNetNodeWithAnOptionalPointAndDomain) {
  struct Case {
    const char* text;
    FtnAddress address;
    const char* written;  // as the door shows it again
  } cases[] = {
      {"21:2/100", {21, 2, 100, std::nullopt, ""}, "21:2/100"},
      {"1:0/0", {1, 0, 0, std::nullopt, ""}, "1:0/0"},
      {"32767:32767/32767.32767", {32767, 32767, 32767, 32767, ""}, "32767:32767/32767.32767"},
      {"21:2/100.0", {21, 2, 100, 0, ""}, "21:2/100.0"},
      {"21:2/100.7@fsxnet", {21, 2, 100, 7, "fsxnet"}, "21:2/100.7@fsxnet"},
      {"1:99/42@FidoNet", {1, 99, 42, std::nullopt, "FidoNet"}, "1:99/42@FidoNet"},
      {"  21:2/100  ", {21, 2, 100, std::nullopt, ""}, "21:2/100"},
      {"021:002/0100", {21, 2, 100, std::nullopt, ""}, "21:2/100"},
      {"2:5/1@my-net_2", {2, 5, 1, std::nullopt, "my-net_2"}, "2:5/1@my-net_2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::optional<FtnAddress> address = parse_ftn_address(c.text);
    // Stops the test at a text that was not read, since the lines below dereference the result.
    ASSERT_TRUE(address);
    EXPECT_EQ(address->zone, c.address.zone);
    EXPECT_EQ(address->net, c.address.net);
    EXPECT_EQ(address->node, c.address.node);
    EXPECT_EQ(address->point, c.address.point);
    EXPECT_EQ(address->domain, c.address.domain);
    EXPECT_EQ(format_ftn_address(*address), c.written);
  }
}

// The limits are tried one step outside: zone 0, even as 00, and 32768 in each of the four places.
// 99999999999 does not fit 32 bits and must be refused, not wrapped into range. Spaces are allowed
// only around the whole address, never inside it, and a trailing tab is not trimmed as a space is.
TEST(FtnAddress, RefusesAnythingElse) {
  const char* cases[] = {
      "",              "   ",            "21",           "21:2",          "21:2/",         ":2/100",
      "21:/100",       "0:2/100",        "00:2/100",     "32768:2/100",   "21:32768/100",  "21:2/32768",
      "21:2/100.32768", "99999999999:1/1", "21:2/100.",    "21:2/100@",     "21:2/100.7@",   "21:2/100@fsx net",
      "21:2/100@fsx@net", "21:2/100x",   "21:2/100 .7",  "21 :2/100",     "21: 2/100",     "-21:2/100",
      "+21:2/100",     "21:2/-1",        "21.2/100",     "21:2:100",      "21:2/100/7",    "@fsxnet",
      "2l:2/100",      "21:2/100\t",     "SYSOP",       "21:2/100.7.8",  "21:2/100@net;x",
      // WWIV takes a '.' anywhere for the point's, so it reads none of these
      // as the address written: a domain with a dot is none.
      "21:2/100@fido.net", "21:2/100.7@fido.net", "2:5/1@my-net_2.org", "21:2/100@.", "21:2/100@fsxnet.",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parse_ftn_address(text));
  }
  // A NUL inside the text ends nothing: the address stops being one there.
  EXPECT_FALSE(parse_ftn_address(std::string_view("21:2/1\0" "00", 8)));
}

// Zone, net, node and point must agree, with a missing point counted as 0. So 21:2/999 equals
// 21:2/999.0 but not 21:2/999.1, and @fsxnet against @other makes no difference.
TEST(FtnAddress, TheSameNodeWithOrWithoutPointZeroWhateverTheDomain) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"21:2/999", "21:2/999", true},
      {"21:2/999", "21:2/999.0", true},
      {"21:2/999.0@fsxnet", "21:2/999@other", true},
      {"21:2/999", "21:2/998", false},
      {"21:2/999", "21:3/999", false},
      {"21:2/999", "22:2/999", false},
      {"21:2/999.1", "21:2/999", false},
      {"21:2/999.1", "21:2/999.2", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " and " + c.b);
    // Both orders are tried, as a missing point may stand on either side. The results are
    // dereferenced unchecked, so a new row needs two texts that parse.
    EXPECT_EQ(same_ftn_node(*parse_ftn_address(c.a), *parse_ftn_address(c.b)), c.same);
    EXPECT_EQ(same_ftn_node(*parse_ftn_address(c.b), *parse_ftn_address(c.a)), c.same);
  }
}

// A domain in the address wins over the name: 21:2/999@fsxnet on a network named FSX gives fsxnet.
// Without one the name serves, but it cannot rescue an empty or malformed address, which yields no
// network at all.
TEST(FtnNetwork, TakesItsDomainFromItsOwnAddressOrElseItsName) {
  struct Case {
    const char* fido_address;
    const char* net_name;
    bool usable;
    const char* domain;
  } cases[] = {
      {"21:2/999@fsxnet", "FSX", true, "fsxnet"},
      {"21:2/999", "fsxnet", true, "fsxnet"},
      {"21:2/999.4", "fsxnet", true, "fsxnet"},
      {"", "fsxnet", false, ""},
      {"21:2", "fsxnet", false, ""},
      {"0:2/999", "fsxnet", false, ""},
      {"21:2/999@fsx.net", "fsxnet", false, ""},  // WWIV cannot read it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fido_address);
    std::optional<FtnNetwork> network = make_ftn_network({c.fido_address, "FSXNET"}, c.net_name);
    ASSERT_EQ(network.has_value(), c.usable);
    // Rows that are not usable end here, so their domain column is never compared.
    if (!network) continue;
    EXPECT_EQ(network->domain, c.domain);
    EXPECT_EQ(network->nodelist_base, "FSXNET");
  }
}

// All four pairs of values are tried; the two where they differ would expose one switch copied
// into the other's place.
TEST(FtnNetwork, CarriesThePipeCodeSwitchesOfItsSettings) {
  for (bool allow : {true, false})
    for (bool colours : {true, false}) {
      // The nodelist base is empty here, and the network must still be made: only the address
      // decides that.
      FtnSettings settings{"1:2/3", "", {allow, colours}};
      std::optional<FtnNetwork> network = make_ftn_network(settings, "F");
      ASSERT_TRUE(network);
      EXPECT_EQ(network->pipe_codes.allow_any_pipe_codes, allow);
      EXPECT_EQ(network->pipe_codes.wwiv_pipe_color_codes, colours);
    }
}

// The whole domain is compared without regard to case, so neither the shorter fsx nor the longer
// fsxnet2 passes for fsxnet. The node need not be the network's own: 21:2/100 is on the network of
// 21:2/999.
TEST(FtnNetwork, AnAddressIsOnItWithNoDomainOrItsOwnInAnyCase) {
  std::optional<FtnNetwork> fsxnet = make_ftn_network({"21:2/999@fsxnet", ""}, "fsxnet");
  ASSERT_TRUE(fsxnet);
  struct Case {
    const char* typed;
    bool on;
  } cases[] = {
      {"21:2/100", true},         {"21:2/100@fsxnet", true}, {"21:2/100@FSXNET", true},
      {"21:2/100.1@FsxNet", true}, {"21:2/100@fidonet", false}, {"21:2/100@fsxnet2", false},
      {"21:2/100@fsx", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    std::optional<FtnAddress> address = parse_ftn_address(c.typed);
    // Makes sure that a false below comes from on_network and not from a text that failed to
    // parse.
    ASSERT_TRUE(address);
    EXPECT_EQ(on_network(*fsxnet, *address), c.on);
  }
}

}  // namespace
}  // namespace wrenlow
