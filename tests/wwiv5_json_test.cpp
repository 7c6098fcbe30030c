// WWIV 5's config.json and networks.json, read from their text.

#include <gtest/gtest.h>

#include "config/wwiv5_json.h"

#include "config/ftn/ftn_kind.h"
#include "giftmail/network_kinds.h"

namespace wrenlow {
namespace {

// Parses networks.json text against the list from network_kinds(), so the NetworksJson tests need
// not pass it themselves. That list decides which "type" values become networks: "wwivnet" and
// "fido" are kept, while "internet" and "news" are passed over. The result has either a value, the
// networks in file order, or an error text naming the fault, so a test asserts on value before it
// looks inside.
JsonRead<std::vector<ListedNetwork>> networks_json(std::string_view text) {
  return parse_networks_json(text, network_kinds());
}

// Holds more than the four settings that GivesTheFourSettings checks: keys such as "header",
// "msgsdir" and "maxusers" must not make the read fail.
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
  // ASSERT rather than EXPECT, because the lines below dereference read.value; a failed read stops
  // here and prints the parser's own reason.
  ASSERT_TRUE(read.value) << read.error;
  EXPECT_EQ(read.value->systemname, "Wrenfield Five");
  EXPECT_EQ(read.value->systemphone, "555-010-0500");
  EXPECT_EQ(read.value->sysopname, "Five Sysop");
  EXPECT_EQ(read.value->datadir, "data");
}

// user.lst's layout: WWIV 5's own record when config.json is silent, the
// file's when it says; what is no record length reads as none (0).
TEST(ConfigJson, GivesUserRecordLayout) {
  // The two keys are judged apart from each other: a userreclen of 65536 does not fit 16 bits and
  // reads as 0, while the inactoffset of 576 beside it is kept. A key that is present but
  // unusable, null included, gives 0 and not the default; only a missing key gives 1024 or 576.
  struct Case {
    // Pasted straight after the "datadir" text, so each layout that is not empty has to begin with
    // a comma.
    const char* layout;  // keys inside "config" beside the four texts
    std::uint16_t userreclen;
    std::uint16_t inactoffset;
  } cases[] = {
      {"", 1024, 576},
      {R"(, "userreclen": 700, "inactoffset": 321)", 700, 321},
      {R"(, "userreclen": 65535, "inactoffset": 0)", 65535, 0},
      {R"(, "userreclen": 2048)", 2048, 576},
      {R"(, "userreclen": 65536, "inactoffset": 576)", 0, 576},
      {R"(, "userreclen": -1, "inactoffset": "576")", 0, 0},
      {R"(, "userreclen": 1024.5, "inactoffset": null)", 0, 0},
  };
  for (const Case& c : cases) {
    JsonRead<configrec> read = parse_config_json(
        std::string(R"({"config": {"systemname": "", "systemphone": "", "sysopname": "", "datadir": "data")") +
        c.layout + "}}");
    // ASSERT leaves the whole test, so a failed read here also skips the cases after it; the
    // streamed layout tells which case it was.
    ASSERT_TRUE(read.value) << c.layout << ": " << read.error;
    EXPECT_EQ(read.value->userreclen, c.userreclen) << c.layout;
    EXPECT_EQ(read.value->inactoffset, c.inactoffset) << c.layout;
  }
}

TEST(ConfigJson, ATextEndsAtANulInsideIt) {
  JsonRead<configrec> read = parse_config_json(
      R"({"config": {"systemname": "Wren\u0000field", "systemphone": "", "sysopname": "", "datadir": "/bbs/data/"}})");
  ASSERT_TRUE(read.value) << read.error;
  EXPECT_EQ(read.value->systemname, "Wren");
  EXPECT_EQ(read.value->datadir, "/bbs/data/");
}

// The cases go from the outside in: bad syntax, a top level that is no object, "config" missing or
// of the wrong kind, then single settings. Empty texts count as present, so in the last case three
// empty settings pass and only "datadir" is reported.
TEST(ConfigJson, EachBadShapeIsNamed) {
  struct Case {
    const char* text;
    // Byte positions count from 1, and input that stops too early is reported one past its end.
    // The second case is 30 bytes long, its comma being the last, so the fault is at byte 31.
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
    // The whole message is compared, so a change of wording in the parser has to be made in these
    // tables as well.
    EXPECT_EQ(read.error, c.error) << c.text;
  }
}

// A board upgraded from 4.2x keeps its code page 437 names; a newer one may
// have written UTF-8. Both come out as the file's own bytes; an escape means
// what JSON says it means.
TEST(ConfigJson, TextsKeepTheFilesBytes) {
  struct Case {
    const char* name;
    std::string systemname_in_file;
    std::string systemname;
  } cases[] = {
      {"code page 437", "Caf\x82 \xDB\xB2\xB1\xB0 \xFF", "Caf\x82 \xDB\xB2\xB1\xB0 \xFF"},
      {"UTF-8", "Caf\xC3\xA9 \xE2\x98\x83 \xF0\x9F\x8C\xB8", "Caf\xC3\xA9 \xE2\x98\x83 \xF0\x9F\x8C\xB8"},
      {"a lone UTF-8 lead byte", "A\xC3 B", "A\xC3 B"},
      {"the bytes of a carried code point, as written", "\xF4\x8F\xBE\x82", "\xF4\x8F\xBE\x82"},
      {"escapes", R"(\u00e9\u2603\"\\)", "\xC3\xA9\xE2\x98\x83\"\\"},
  };
  for (const Case& c : cases) {
    // The name is spliced in unescaped, so its bytes reach the parser as they stand. The sysop
    // name always holds a lone E9, which is not valid UTF-8; even the UTF-8 case is therefore a
    // mixed file, and a reader that chose one encoding for the whole text would fail.
    JsonRead<configrec> read = parse_config_json(R"({"config": {"systemname": ")" + c.systemname_in_file +
                                                 "\", \"systemphone\": \"\", \"sysopname\": \"S\xE9\", \"datadir\": \"d\"}}");
    ASSERT_TRUE(read.value) << c.name << ": " << read.error;
    EXPECT_EQ(read.value->systemname, c.systemname) << c.name;
    EXPECT_EQ(read.value->sysopname, "S\xE9") << c.name;
  }
}

// What the library cannot read, a number too large for it included, is told
// as the file's fault, at the byte of the file where it is.
TEST(ConfigJson, NothingTheParserMeetsIsThrown) {
  // The text is a std::string because the last case is built at run time from 200000 brackets.
  // That case is valid JSON nested 100000 deep: the parser has to get through it and then object
  // only that the top level is a list.
  struct Case {
    std::string text;
    // A number that is too large is reported at its last digit: in the first case 1e999 fills
    // bytes 13 to 17, hence 17. In the third, the stray x is byte 34 with each \x82 counted once;
    // counting them as two-byte UTF-8 would give 37.
    const char* error;
  } cases[] = {
      {R"({"version": 1e999, "config": {}})", "config.json is not valid JSON (a number too large, at byte 17)"},
      {R"({"config": {"maxusers": -1e400}})", "config.json is not valid JSON (a number too large, at byte 30)"},
      // Each CP437 byte is one byte of the file, wherever the fault lies after it.
      {"{\"config\": {\"systemname\": \"\x82\x82\x82\"  x", "config.json is not valid JSON (at byte 34)"},
      {"{\"config\": \xDB}", "config.json is not valid JSON (at byte 12)"},
      {"{\"a\": \"\x82\", \"b\": 2e400}", "config.json is not valid JSON (a number too large, at byte 21)"},
      {std::string(100000, '[') + std::string(100000, ']'), "config.json does not hold a JSON object"},
  };
  for (const Case& c : cases) {
    JsonRead<configrec> read = parse_config_json(c.text);
    // Only the first 60 bytes are printed, or a failure in the bracket case would put 200000
    // characters in the test log.
    EXPECT_FALSE(read.value) << c.text.substr(0, 60);
    EXPECT_EQ(read.error, c.error) << c.text.substr(0, 60);
  }
  // The networks parser has to turn the same overflow into an error under its own file name; the
  // last digit of 1e999 is byte 75 here.
  JsonRead<std::vector<ListedNetwork>> networks =
      networks_json(R"({"networks": [{"type": "wwivnet", "name": "A", "dir": "a/", "sysnum": 1e999}]})");
  EXPECT_FALSE(networks.value);
  EXPECT_EQ(networks.error, "networks.json is not valid JSON (a number too large, at byte 75)");
}

// The directory matters as much as the name: it is a path, and a converted E9 would point to a
// different directory on disk.
TEST(NetworksJson, NamesKeepTheFilesBytes) {
  JsonRead<std::vector<ListedNetwork>> read = networks_json(
      "{\"networks\": [{\"type\": \"wwivnet\", \"name\": \"Wr\x82nNet\", \"dir\": \"net/\xE9t\xE9/\", \"sysnum\": 7}]}");
  ASSERT_TRUE(read.value) << read.error;
  ASSERT_EQ(read.value->size(), 1u);
  EXPECT_EQ((*read.value)[0].record.name, "Wr\x82nNet");
  EXPECT_EQ((*read.value)[0].record.dir, "net/\xE9t\xE9/");
}

// The nodelist's name must find its file, whatever code page it is written in.
TEST(NetworksJson, FtnSettingsKeepTheFilesBytes) {
  struct Case {
    const char* name;
    // The literals in the table are split before "DES" because D and E are hex digits: in one
    // piece, \x99DES would be read as a single, longer escape.
    std::string bytes;
  } cases[] = {
      {"code page 437", "N\x99" "DES"},
      {"UTF-8", "N\xC3\x96" "DES"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JsonRead<std::vector<ListedNetwork>> read = networks_json(
        "{\"networks\": [{\"type\": \"fido\", \"name\": \"F\", \"dir\": \"f/\", \"sysnum\": 1, \"fido\": "
        "{\"fido_address\": \"1:2/3@" + c.bytes + "\", \"nodelist_base\": \"" + c.bytes + "\"}}]}");
    ASSERT_TRUE(read.value) << read.error;
    ASSERT_EQ(read.value->size(), 1u);
    const FtnSettings* ftn = listed_ftn_settings((*read.value)[0]);
    // listed_ftn_settings gives a pointer that is null for a network that is not FTN, so it has to
    // be checked before the fields are read.
    ASSERT_TRUE(ftn);
    EXPECT_EQ(ftn->fido_address, "1:2/3@" + c.bytes);
    EXPECT_EQ(ftn->nodelist_base, c.bytes);
  }
}

// Four networks go in and three come out. The "internet" entry is dropped without an error and the
// rest close up, so TansyNet, fourth in the file, is at index 2. Its sysnum, 65535, is the highest
// node number accepted.
TEST(NetworksJson, GivesWwivnetAndFtnNetworksInFileOrder) {
  JsonRead<std::vector<ListedNetwork>> read = networks_json(R"({"networks": [
      {"type": "fido", "name": "fsxnet", "dir": "net/fsx/", "sysnum": 1,
       "fido": {"fido_address": "21:2/999@fsxnet", "nodelist_base": "FSXNET", "mailer_type": "binkp"}},
      {"type": "wwivnet", "name": "WrenNet", "dir": "net/wrennet/", "sysnum": 42},
      {"type": "internet", "name": "Mail", "dir": "net/mail/", "sysnum": 0},
      {"type": "wwivnet", "name": "TansyNet", "dir": "/srv/tansy/", "sysnum": 65535}]})");
  ASSERT_TRUE(read.value) << read.error;
  ASSERT_EQ(read.value->size(), 3u);
  const ListedNetwork& fsxnet = (*read.value)[0];
  EXPECT_EQ(fsxnet.record.name, "fsxnet");
  EXPECT_EQ(fsxnet.record.dir, "net/fsx/");
  EXPECT_EQ(fsxnet.record.sysnum, 1);
  // Kinds are compared by address, so the list from network_kinds() has to hold the very object
  // that ftn_kind() returns; an equal copy would fail here.
  EXPECT_EQ(fsxnet.kind, &ftn_kind());
  const FtnSettings* ftn = listed_ftn_settings(fsxnet);
  ASSERT_TRUE(ftn);
  EXPECT_EQ(ftn->fido_address, "21:2/999@fsxnet");
  EXPECT_EQ(ftn->nodelist_base, "FSXNET");
  EXPECT_EQ((*read.value)[1].record.name, "WrenNet");
  EXPECT_EQ((*read.value)[1].record.dir, "net/wrennet/");
  EXPECT_EQ((*read.value)[1].record.sysnum, 42);
  EXPECT_FALSE(listed_ftn_settings((*read.value)[1]));
  EXPECT_EQ((*read.value)[2].record.name, "TansyNet");
  EXPECT_EQ((*read.value)[2].record.sysnum, 65535);
  EXPECT_FALSE(listed_ftn_settings((*read.value)[2]));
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
    JsonRead<std::vector<ListedNetwork>> read = networks_json(text);
    ASSERT_TRUE(read.value) << text << ": " << read.error;
    ASSERT_EQ(read.value->size(), 1u);
    // A "fido" network has settings even when its "fido" key is missing or is a list: the pointer
    // is set and the texts are empty, so callers have to test the texts and not the pointer.
    ASSERT_TRUE(listed_ftn_settings((*read.value)[0])) << text;
    EXPECT_EQ(listed_ftn_settings((*read.value)[0])->fido_address, c.fido_address) << text;
    EXPECT_EQ(listed_ftn_settings((*read.value)[0])->nodelist_base, c.nodelist_base) << text;
  }
}

// WWIV 5 takes both switches as true when they are left out; one of the
// wrong kind is read as the setting that puts more `|` at risk.
TEST(NetworksJson, PipeCodeSwitchesAreOnUnlessSetFalse) {
  // The two switches fall back in opposite directions. The text "true" is not a boolean, so
  // allow_any_pipe_codes becomes false, while 0 or "no" turns wwiv_pipe_color_codes on. Null
  // counts as the wrong kind and not as left out, so it gives false for the first switch where a
  // missing key gives true.
  struct Case {
    const char* fido;
    bool allow_any_pipe_codes;
    bool wwiv_pipe_color_codes;
  } cases[] = {
      {"", true, true},
      {R"(, "fido": {"fido_address": "1:2/3"})", true, true},
      {R"(, "fido": {"allow_any_pipe_codes": true, "wwiv_pipe_color_codes": true})", true, true},
      {R"(, "fido": {"allow_any_pipe_codes": false})", false, true},
      {R"(, "fido": {"wwiv_pipe_color_codes": false})", true, false},
      {R"(, "fido": {"allow_any_pipe_codes": false, "wwiv_pipe_color_codes": false})", false, false},
      {R"(, "fido": {"allow_any_pipe_codes": "true", "wwiv_pipe_color_codes": 0})", false, true},
      {R"(, "fido": {"allow_any_pipe_codes": null, "wwiv_pipe_color_codes": "no"})", false, true},
  };
  for (const Case& c : cases) {
    std::string text = std::string(R"({"networks": [{"type": "fido", "name": "F", "dir": "f/", "sysnum": 0)") +
                       c.fido + "}]}";
    JsonRead<std::vector<ListedNetwork>> read = networks_json(text);
    ASSERT_TRUE(read.value) << text << ": " << read.error;
    ASSERT_TRUE(listed_ftn_settings((*read.value)[0])) << text;
    EXPECT_EQ(listed_ftn_settings((*read.value)[0])->pipe_codes.allow_any_pipe_codes, c.allow_any_pipe_codes) << text;
    EXPECT_EQ(listed_ftn_settings((*read.value)[0])->pipe_codes.wwiv_pipe_color_codes, c.wwiv_pipe_color_codes) << text;
  }
}

// "Cvt Hearts" is off unless set; one of the wrong kind is read as on, the
// setting under which the exporter stops on more.
TEST(NetworksJson, HeartCodeSwitchIsOffUnlessSetTrue) {
  // Missing and null part ways here too: no key gives false, null gives true. Even the text
  // "false" reads as true, because only the JSON boolean false, or leaving the key out, keeps the
  // switch off.
  struct Case {
    const char* fido;
    bool wwiv_heart_color_codes;
  } cases[] = {
      {"", false},
      {R"(, "fido": {"fido_address": "1:2/3"})", false},
      {R"(, "fido": {"wwiv_heart_color_codes": true})", true},
      {R"(, "fido": {"wwiv_heart_color_codes": false})", false},
      {R"(, "fido": {"wwiv_heart_color_codes": "false"})", true},
      {R"(, "fido": {"wwiv_heart_color_codes": null})", true},
  };
  for (const Case& c : cases) {
    std::string text = std::string(R"({"networks": [{"type": "fido", "name": "F", "dir": "f/", "sysnum": 0)") +
                       c.fido + "}]}";
    JsonRead<std::vector<ListedNetwork>> read = networks_json(text);
    ASSERT_TRUE(read.value) << text << ": " << read.error;
    ASSERT_TRUE(listed_ftn_settings((*read.value)[0])) << text;
    EXPECT_EQ(listed_ftn_settings((*read.value)[0])->pipe_codes.wwiv_heart_color_codes, c.wwiv_heart_color_codes)
        << text;
    // None of these cases sets the pipe switch, so it must keep its default of true whatever the
    // heart switch holds.
    EXPECT_TRUE(listed_ftn_settings((*read.value)[0])->pipe_codes.allow_any_pipe_codes) << text;
  }
}

// An empty list is a successful read with no networks, unlike a missing "networks" key, which is
// an error; callers can tell the two apart by value.
TEST(NetworksJson, AnEmptyListIsNoNetwork) {
  JsonRead<std::vector<ListedNetwork>> read = networks_json(R"({"networks": []})");
  ASSERT_TRUE(read.value) << read.error;
  EXPECT_TRUE(read.value->empty());
}

// The number in a message is the entry's place in the file, from 0, with skipped entries counted.
// In the "news" case, entry 0 lacks a name, dir and sysnum but is passed over for its type, so the
// first fault reported is the missing name of entry 1. A sysnum fails in two ways: "1" and 1.5 are
// not whole numbers, while 65536 and -1 are whole but out of range.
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
    JsonRead<std::vector<ListedNetwork>> read = networks_json(c.text);
    EXPECT_FALSE(read.value) << c.text;
    EXPECT_EQ(read.error, c.error) << c.text;
  }
}

}  // namespace
}  // namespace wrenlow
