// WWIV 5's config.json and networks.json, read from their text.

#include <gtest/gtest.h>

#include "config/wwiv5_json.h"

namespace wrenlow {
namespace {

const char* const kFreshConfig = R"({
  "version": 1,
  "config": {
    "header": {"signature": "WWIV", "written_by_wwiv_num_version": 550},
    "systemname": "Wrenfield Five",
    "systemphone": "555-010-0500",
    "sysopname": "Five Sysop",
    "datadir": "data",
    "msgsdir": "msgs",
    "maxusers": 500
  }
})";

TEST(ConfigJson, GivesTheFourSettings) {
  JsonRead<configrec> read = parse_config_json(kFreshConfig);
  ASSERT_TRUE(read.value) << read.error;
  EXPECT_EQ(read.value->systemname, "Wrenfield Five");
  EXPECT_EQ(read.value->systemphone, "555-010-0500");
  EXPECT_EQ(read.value->sysopname, "Five Sysop");
  EXPECT_EQ(read.value->datadir, "data");
}

TEST(ConfigJson, ATextEndsAtANulInsideIt) {
  JsonRead<configrec> read = parse_config_json(
      R"({"config": {"systemname": "Wren\u0000field", "systemphone": "", "sysopname": "", "datadir": "/bbs/data/"}})");
  ASSERT_TRUE(read.value) << read.error;
  EXPECT_EQ(read.value->systemname, "Wren");
  EXPECT_EQ(read.value->datadir, "/bbs/data/");
}

TEST(ConfigJson, EachBadShapeIsNamed) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"", "config.json is not valid JSON (at byte 1)"},
      {R"({"config": {"systemname": "x",)", "config.json is not valid JSON (at byte 31)"},
      {"[1, 2]", "config.json does not hold a JSON object"},
      {R"({"version": 1})", "config.json: \"config\" is missing"},
      {R"({"config": "data"})", "config.json: \"config\" is not an object"},
      {R"({"config": {"systemphone": "", "sysopname": "", "datadir": ""}})",
       "config.json: \"config\".\"systemname\" is missing"},
      {R"({"config": {"systemname": 7, "systemphone": "", "sysopname": "", "datadir": ""}})",
       "config.json: \"config\".\"systemname\" is not a text"},
      {R"({"config": {"systemname": "", "systemphone": "", "sysopname": "", "datadir": null}})",
       "config.json: \"config\".\"datadir\" is not a text"},
      {R"({"config": {"systemname": "", "systemphone": "", "sysopname": ""}})",
       "config.json: \"config\".\"datadir\" is missing"},
  };
  for (const Case& c : cases) {
    JsonRead<configrec> read = parse_config_json(c.text);
    EXPECT_FALSE(read.value) << c.text;
    EXPECT_EQ(read.error, c.error) << c.text;
  }
}

TEST(NetworksJson, GivesWwivnetAndFtnNetworksInFileOrder) {
  JsonRead<std::vector<JsonNetwork>> read = parse_networks_json(R"({"networks": [
      {"type": "fido", "name": "fsxnet", "dir": "net/fsx/", "sysnum": 1,
       "fido": {"fido_address": "21:2/999@fsxnet", "nodelist_base": "FSXNET", "mailer_type": "binkp"}},
      {"type": "wwivnet", "name": "WrenNet", "dir": "net/wrennet/", "sysnum": 42},
      {"type": "internet", "name": "Mail", "dir": "net/mail/", "sysnum": 0},
      {"type": "wwivnet", "name": "TansyNet", "dir": "/srv/tansy/", "sysnum": 65535}]})");
  ASSERT_TRUE(read.value) << read.error;
  ASSERT_EQ(read.value->size(), 3u);
  const JsonNetwork& fsxnet = (*read.value)[0];
  EXPECT_EQ(fsxnet.record.name, "fsxnet");
  EXPECT_EQ(fsxnet.record.dir, "net/fsx/");
  EXPECT_EQ(fsxnet.record.sysnum, 1);
  ASSERT_TRUE(fsxnet.ftn);
  EXPECT_EQ(fsxnet.ftn->fido_address, "21:2/999@fsxnet");
  EXPECT_EQ(fsxnet.ftn->nodelist_base, "FSXNET");
  EXPECT_EQ((*read.value)[1].record.name, "WrenNet");
  EXPECT_EQ((*read.value)[1].record.dir, "net/wrennet/");
  EXPECT_EQ((*read.value)[1].record.sysnum, 42);
  EXPECT_FALSE((*read.value)[1].ftn);
  EXPECT_EQ((*read.value)[2].record.name, "TansyNet");
  EXPECT_EQ((*read.value)[2].record.sysnum, 65535);
  EXPECT_FALSE((*read.value)[2].ftn);
}

// The set-up and the visit judge the address; a setting that is missing or
// of the wrong kind only leaves it empty.
TEST(NetworksJson, FtnSettingsThatAreMissingOrNoTextReadAsEmpty) {
  struct Case {
    const char* fido;
    const char* fido_address;
    const char* nodelist_base;
  } cases[] = {
      {"", "", ""},
      {R"(, "fido": [])", "", ""},
      {R"(, "fido": {})", "", ""},
      {R"(, "fido": {"fido_address": 21, "nodelist_base": null})", "", ""},
      {R"(, "fido": {"fido_address": "1:2/3"})", "1:2/3", ""},
      {R"(, "fido": {"nodelist_base": "NODELIST"})", "", "NODELIST"},
      {R"(, "fido": {"fido_address": "1:2/3\u0000junk", "nodelist_base": ""})", "1:2/3", ""},
  };
  for (const Case& c : cases) {
    std::string text = std::string(R"({"networks": [{"type": "fido", "name": "F", "dir": "f/", "sysnum": 0)") +
                       c.fido + "}]}";
    JsonRead<std::vector<JsonNetwork>> read = parse_networks_json(text);
    ASSERT_TRUE(read.value) << text << ": " << read.error;
    ASSERT_EQ(read.value->size(), 1u);
    ASSERT_TRUE((*read.value)[0].ftn) << text;
    EXPECT_EQ((*read.value)[0].ftn->fido_address, c.fido_address) << text;
    EXPECT_EQ((*read.value)[0].ftn->nodelist_base, c.nodelist_base) << text;
  }
}

TEST(NetworksJson, AnEmptyListIsNoNetwork) {
  JsonRead<std::vector<JsonNetwork>> read = parse_networks_json(R"({"networks": []})");
  ASSERT_TRUE(read.value) << read.error;
  EXPECT_TRUE(read.value->empty());
}

TEST(NetworksJson, EachBadShapeIsNamed) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"{", "networks.json is not valid JSON (at byte 2)"},  // the input ends where byte 2 should be
      {"{}", "networks.json: \"networks\" is missing"},
      {R"({"networks": {}})", "networks.json: \"networks\" is not a list"},
      {R"({"networks": [3]})", "networks.json: \"networks\"[0] is not an object"},
      {R"({"networks": [{"name": "A", "dir": "a/", "sysnum": 1}]})",
       "networks.json: \"networks\"[0].\"type\" is missing"},
      {R"({"networks": [{"type": "news"}, {"type": "wwivnet", "dir": "a/", "sysnum": 1}]})",
       "networks.json: \"networks\"[1].\"name\" is missing"},
      {R"({"networks": [{"type": "fido", "name": "F", "dir": "f/", "fido": {"fido_address": "1:2/3"}}]})",
       "networks.json: \"networks\"[0].\"sysnum\" is missing"},
      {R"({"networks": [{"type": "fido", "name": 5, "dir": "f/", "sysnum": 1}]})",
       "networks.json: \"networks\"[0].\"name\" is not a text"},
      {R"({"networks": [{"type": "wwivnet", "name": "A", "sysnum": 1}]})",
       "networks.json: \"networks\"[0].\"dir\" is missing"},
      {R"({"networks": [{"type": "wwivnet", "name": "A", "dir": "a/", "sysnum": "1"}]})",
       "networks.json: \"networks\"[0].\"sysnum\" is not a whole number"},
      {R"({"networks": [{"type": "wwivnet", "name": "A", "dir": "a/", "sysnum": 1.5}]})",
       "networks.json: \"networks\"[0].\"sysnum\" is not a whole number"},
      {R"({"networks": [{"type": "wwivnet", "name": "A", "dir": "a/", "sysnum": 65536}]})",
       "networks.json: \"networks\"[0].\"sysnum\" is not a node number from 0 to 65535"},
      {R"({"networks": [{"type": "wwivnet", "name": "A", "dir": "a/", "sysnum": -1}]})",
       "networks.json: \"networks\"[0].\"sysnum\" is not a node number from 0 to 65535"},
  };
  for (const Case& c : cases) {
    JsonRead<std::vector<JsonNetwork>> read = parse_networks_json(c.text);
    EXPECT_FALSE(read.value) << c.text;
    EXPECT_EQ(read.error, c.error) << c.text;
  }
}

}  // namespace
}  // namespace wrenlow
