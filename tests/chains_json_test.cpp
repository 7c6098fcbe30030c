// WWIV 5's chains.json: Wrenlow's chain added after the board's own and taken
// out again, every other byte kept; a file in another layout refused.

#include "tools/wlboard/chains_json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "config/wwiv5_document.h"

namespace wrenlow::wlboard {
namespace {

using nlohmann::json;

// As WWIV 5 writes the file (four spaces a level), with a sysop's second
// chain: a CP437 description (0x82 is e-acute), a command line with escapes,
// two registrants and a usage count.
const std::string kBoardChains =
    "{\n"
    "    \"version\": 1,\n"
    "    \"chains\": [\n"
    "        {\n"
    "            \"filename\": \"./bbslist %C\",\n"
    "            \"description\": \"BBS list\",\n"
    "            \"exec_mode\": \"STDIO\",\n"
    "            \"dir\": \"bbs\",\n"
    "            \"ansi\": true,\n"
    "            \"local_only\": false,\n"
    "            \"multi_user\": false,\n"
    "            \"acs\": \"user.sl >= 20\",\n"
    "            \"regby\": [],\n"
    "            \"usage\": 1234,\n"
    "            \"local_console_cp437\": false,\n"
    "            \"pause\": false\n"
    "        },\n"
    "        {\n"
    "            \"filename\": \"dosemu -E \\\"C:\\\\DOORS\\\\LORD.BAT %N\\\"\",\n"
    "            \"description\": \"L\xA2gica caf\x82 \\u00e9\",\n"
    "            \"exec_mode\": \"DOS\",\n"
    "            \"dir\": \"temp\",\n"
    "            \"ansi\": true,\n"
    "            \"local_only\": true,\n"
    "            \"multi_user\": false,\n"
    "            \"acs\": \"user.sl >= 50 && user.ar == A\",\n"
    "            \"regby\": [\n"
    "                1,\n"
    "                12\n"
    "            ],\n"
    "            \"usage\": 7,\n"
    "            \"local_console_cp437\": true,\n"
    "            \"pause\": true\n"
    "        }\n"
    "    ]\n"
    "}";

// Wrenlow's chain, field by field, in WWIV 5's order.
const std::vector<std::pair<std::string, json>> kWrenlowFields = {
    {"filename", "./wrenlow %C"}, {"description", "Wrenlow gift mail"},
    {"exec_mode", "STDIO"},       {"dir", "bbs"},
    {"ansi", false},              {"local_only", false},
    {"multi_user", false},        {"acs", "user.sl >= 10"},
    {"regby", json::array()},     {"usage", 0},
    {"local_console_cp437", false}, {"pause", false},
};

// Uses EXPECT because gtest's ASSERT macros can only stand in functions that return void. On a
// parse failure the caller gets a null json; indexing that by "chains" gives another null of size
// 0, so the size checks that follow fail cleanly instead of crashing.
json document(const std::string& text) {
  std::string error;
  std::optional<json> parsed = parse_wwiv5_document(text, "chains.json", error);
  EXPECT_TRUE(parsed.has_value()) << error;
  return parsed.value_or(json());
}

/// The fields of the one chain in `text` (a chain's object alone), in order.
std::vector<std::pair<std::string, json>> fields_in_order(const std::string& text) {
  // A plain json object sorts its keys, so the order WWIV 5 writes can only be seen through
  // ordered_json. Each value is dumped and parsed again to turn it into a plain json, the type
  // kWrenlowFields holds. The text must be one object and nothing more than white space around it,
  // or parse throws.
  std::vector<std::pair<std::string, json>> fields;
  const nlohmann::ordered_json chain = nlohmann::ordered_json::parse(text);
  for (auto field = chain.begin(); field != chain.end(); ++field)
    fields.emplace_back(field.key(), json::parse(field.value().dump()));
  return fields;
}

TEST(ChainsJson, AddsWrenlowsChainAfterTheBoardsAndKeepsEveryOtherByte) {
  ChainsEdit added = add_wrenlow_chain(kBoardChains, "data/chains.json", "./wrenlow %C");
  ASSERT_TRUE(added.ok) << added.error;
  EXPECT_TRUE(added.wrenlow_chains.empty());

  // The text up to the end of the last chain and from there on is as it was;
  // between them, a comma, a new line and Wrenlow's chain.
  const std::size_t last_end = kBoardChains.rfind("        }\n    ]") + 9;
  // The eight spaces and the brace are the 9 added above, so last_end is the place right after the
  // last chain's closing brace. The new comma belongs there, ahead of the line end that was
  // already in the file.
  const std::string& text = added.text;
  ASSERT_TRUE(text.starts_with(kBoardChains.substr(0, last_end)));
  ASSERT_TRUE(text.ends_with(kBoardChains.substr(last_end)));
  // The length added to the file is the length of the inserted piece, so this is the new text
  // alone. Its first byte is the comma, which substr(1) below drops to leave one bare object for
  // fields_in_order.
  const std::string between = text.substr(last_end, text.size() - kBoardChains.size());
  ASSERT_TRUE(between.starts_with(",\n        {\n")) << between;
  EXPECT_EQ(fields_in_order(between.substr(1)), kWrenlowFields);

  const json chains = document(text)["chains"];
  const json before = document(kBoardChains)["chains"];
  ASSERT_EQ(chains.size(), 3u);
  EXPECT_EQ(chains[0], before[0]);
  EXPECT_EQ(chains[1], before[1]);
  EXPECT_EQ(wwiv5_text(chains[1]["description"].get<std::string>()), "L\xA2gica caf\x82 \xC3\xA9");

  // Taking it out gives the file back byte for byte.
  ChainsEdit removed = remove_wrenlow_chains(text, "data/chains.json");
  ASSERT_TRUE(removed.ok) << removed.error;
  // Removing must take the comma and line end that adding put in, or each round of adding and
  // removing would leave the file changed.
  EXPECT_EQ(removed.text, kBoardChains);
  EXPECT_EQ(removed.wrenlow_chains, std::vector<std::string>{"./wrenlow %C"});
}

TEST(ChainsJson, AChainThatRunsTheDoorAlreadyIsNotAddedAgain) {
  // The first call only sets the scene. The second offers another command, and the file keeps the
  // old one: a match is made on what the command runs, not on its text.
  const std::string text = add_wrenlow_chain(kBoardChains, "chains.json", "./wrenlow %C").text;
  // Whatever command the board runs it by.
  ChainsEdit again = add_wrenlow_chain(text, "chains.json", "wrenlow.exe %C");
  ASSERT_TRUE(again.ok) << again.error;
  EXPECT_EQ(again.text, text);
  // The way to tell that nothing was added: ok is true in both cases, but the list names the
  // chains found already there, and is empty after a real addition.
  EXPECT_EQ(again.wrenlow_chains, std::vector<std::string>{"./wrenlow %C"});
}

// An empty list has no chain to copy the layout from and needs no comma. Removing the only chain
// must give back "[]" on one line, not a list with a blank line in it.
TEST(ChainsJson, AnEmptyListGetsTheChainAndGetsEmptyAgain) {
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"as WWIV writes it", "{\n    \"version\": 1,\n    \"chains\": []\n}"},
      {"with CR LF", "{\r\n    \"version\": 1,\r\n    \"chains\": []\r\n}\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChainsEdit added = add_wrenlow_chain(c.text, "chains.json", "./wrenlow %C");
    ASSERT_TRUE(added.ok) << added.error;
    const json chains = document(added.text)["chains"];
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(chains[0]["filename"], "./wrenlow %C");
    // One CR anywhere marks the case as CR LF, and then every line end in the result must be of
    // that kind, those of the inserted chain too.
    const bool crlf = c.text.find('\r') != std::string::npos;
    // The at > 0 test keeps at - 1 from wrapping round if the text should start with a line end.
    for (std::size_t at = added.text.find('\n'); at != std::string::npos; at = added.text.find('\n', at + 1))
      EXPECT_EQ(at > 0 && added.text[at - 1] == '\r', crlf) << "line end at " << at;
    EXPECT_EQ(remove_wrenlow_chains(added.text, "chains.json").text, c.text);
  }
}

TEST(ChainsJson, RemovesEveryChainThatRunsTheDoorAndOnlyThose) {
  // A removed chain takes one separator with it wherever it stood: in the middle, or first and
  // last at once, where only "a" is left with no comma. The list is emptied to "[]" even when
  // "version" comes after it. With nothing to remove the call is still ok and the text is
  // unchanged. The commands are reported in the order of the file.
  struct Case {
    std::string text;
    std::string left;
    std::vector<std::string> removed;
  } cases[] = {
      {R"({"version": 1, "chains": [{"filename": "a"}, {"filename": "./wrenlow %C"}, {"filename": "b"}]})",
       R"({"version": 1, "chains": [{"filename": "a"}, {"filename": "b"}]})", {"./wrenlow %C"}},
      {R"({"version": 1, "chains": [{"filename": "wrenlow.exe %C"}, {"filename": "a"}, {"filename": "./wrenlow"}]})",
       R"({"version": 1, "chains": [{"filename": "a"}]})", {"wrenlow.exe %C", "./wrenlow"}},
      {R"({"chains": [{"filename": "./wrenlow %C"}], "version": 1})", R"({"chains": [], "version": 1})",
       {"./wrenlow %C"}},
      {R"({"version": 1, "chains": [{"filename": "a"}]})", R"({"version": 1, "chains": [{"filename": "a"}]})", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ChainsEdit removed = remove_wrenlow_chains(c.text, "chains.json");
    ASSERT_TRUE(removed.ok) << removed.error;
    EXPECT_EQ(removed.text, c.left);
    EXPECT_EQ(removed.wrenlow_chains, c.removed);
  }
}

TEST(ChainsJson, TellsTheCommandLinesThatRunTheDoor) {
  // What counts is the file name of the program, after any directory with either slash, without
  // quotes, with or without .exe and in any letter case. "wrenlow2" and "wrenlow.sh" are other
  // programs, and the word as a mere argument does not count. For wlboard remote it is the value
  // of --door that decides, wherever the option stands, so "--door /bbs/other wrenlow" is false.
  struct Case {
    const char* command_line;
    bool runs;
  } cases[] = {
      {"./wrenlow %C", true},
      {"wrenlow", true},
      {"wrenlow.exe %C", true},
      {"C:\\WWIV\\WRENLOW.EXE %C", true},
      {"\"/opt/bbs/wrenlow\" %C", true},
      {"/bbs/wlboard remote --door /bbs/wrenlow --caller %U \"%A\" /bbs", true},
      {"./wrenlow2 %C", false},
      {"./wrenlow.sh %C", false},
      {"./bbslist %C", false},
      {"  ./wrenlow %C", true},
      {"./rip wrenlow", false},  // the sysop's chain, which only names the door
      {"/bbs/wlboard remote --caller %U --door \"/bbs/wrenlow\" \"%A\" /bbs", true},
      {"/bbs/wlboard remote --door /bbs/other wrenlow", false},
      {"", false},
  };
  // The command line is streamed into the message because the loop has no SCOPED_TRACE to tell
  // which case failed.
  for (const Case& c : cases) EXPECT_EQ(runs_wrenlow(c.command_line), c.runs) << c.command_line;
}

TEST(ChainsJson, AFileInAnotherLayoutIsRefusedSayingWhy) {
  struct Case {
    std::string text;
    // Compared as a whole with the error, file name included, so a change in wording has to be
    // made here too. The UTF-16 case gives its length of 6, as its NUL bytes would otherwise end
    // the text early.
    std::string error;
  } cases[] = {
      {"{\"version\": 1, \"chains\": [", "data/chains.json is not valid JSON (at byte 27)"},
      {"[]", "data/chains.json does not hold a JSON object"},
      {R"({"chains": []})", R"(data/chains.json: "version" is missing)"},
      {R"({"version": 2, "chains": []})", R"(data/chains.json: "version" is not 1, the only layout wlboard knows)"},
      {R"({"version": "1", "chains": []})", R"(data/chains.json: "version" is not 1, the only layout wlboard knows)"},
      {R"({"version": 1})", R"(data/chains.json: "chains" is missing)"},
      {R"({"version": 1, "chains": {}})", R"(data/chains.json: "chains" is not a list)"},
      {R"({"version": 1, "chains": [{"filename": "a"}, 7]})", R"(data/chains.json: "chains"[1] is not an object)"},
      {R"({"version": 1, "chains": [{"description": "a"}]})", R"(data/chains.json: "chains"[0]."filename" is missing)"},
      {R"({"version": 1, "chains": [{"filename": 5}]})", R"(data/chains.json: "chains"[0]."filename" is not a text)"},
      {R"({"version": 1, "chains": [{"filename": "a", "exec_mode": "BATCH"}]})",
       R"(data/chains.json: "chains"[0]."exec_mode" is not one of "none", "DOS", "FOSSIL", "STDIO", "NETFOSS", "SOCK_PORT", "SOCK_UNIX")"},
      {R"({"version": 1, "chains": [{"filename": "a", "dir": "home"}]})",
       R"(data/chains.json: "chains"[0]."dir" is not "bbs" or "temp")"},
      {R"({"version": 1, "chains": [{"filename": "a", "ansi": "yes"}]})",
       R"(data/chains.json: "chains"[0]."ansi" is not true or false)"},
      {R"({"version": 1, "chains": [{"filename": "a", "regby": [1, "x"]}]})",
       R"(data/chains.json: "chains"[0]."regby" is not a list of user numbers)"},
      {R"({"version": 1, "chains": [{"filename": "a", "usage": 1.5}]})",
       R"(data/chains.json: "chains"[0]."usage" is not a whole number)"},
      // WWIV's reader takes the first of two copies of a key, ours the last.
      {"{\"version\": 1,\n \"chains\": [],\n \"chains\": [{\"filename\": \"a\"}]}",
       R"(data/chains.json: the key "chains" is given twice in one object, on lines 2 and 3, and WWIV reads only the first)"},
      {"{\"version\": 1, \"chains\": [\n{\"filename\": \"a\"},\n{\"filename\": \"./wrenlow %C\",\n\n"
       "\"filename\": \"b\"}]}",
       R"(data/chains.json: the key "filename" is given twice in one object, on lines 3 and 5, and WWIV reads only the first)"},
      {R"({"version": 1, "version": 1, "chains": []})",
       R"(data/chains.json: the key "version" is given twice in one object, on line 1, and WWIV reads only the first)"},
      {R"({"version": 1, "ch\u0061ins": [], "chains": []})",
       R"(data/chains.json: the key "chains" is given twice in one object, on line 1, and WWIV reads only the first)"},
      {"{\"version\": 1, \"chains\": [{\"filename\": \"a\", \"caf\x82\": 1, \"caf\x82\": 2}]}",
       R"(data/chains.json: the key "caf\x82" is given twice in one object, on line 1, and WWIV reads only the first)"},
      {R"({"version": 1, "chains": [{"filename": "a", "\ud83d\ude00": 1, "\uD83D\uDE00": 2}]})",
       "data/chains.json: the key \"\\xF0\\x9F\\x98\\x80\" is given twice in one object, on line 1, and WWIV reads "
       "only the first"},
      // A byte order mark, as Notepad saves one, which WWIV's reader cannot pass.
      {"\xEF\xBB\xBF{\"version\": 1, \"chains\": []}",
       "data/chains.json starts with a UTF-8 byte order mark, and WWIV cannot read the file as it is: save it as "
       "UTF-8 without a byte order mark"},
      {std::string("\xFF\xFE{\0\"\0", 6),
       "data/chains.json is in UTF-16, and WWIV cannot read the file as it is: save it as UTF-8 without a byte "
       "order mark"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Both edits have to refuse with the same words. Removing is held to the same checks as
    // adding, so neither rewrites a file whose layout is not known.
    for (const ChainsEdit& edit : {add_wrenlow_chain(c.text, "data/chains.json", "./wrenlow %C"),
                                   remove_wrenlow_chains(c.text, "data/chains.json")}) {
      EXPECT_FALSE(edit.ok);
      EXPECT_EQ(edit.error, c.error);
    }
  }
}

// One key in several objects is no key given twice, nor one key in other
// letters or escaped in another way that means other bytes.
TEST(ChainsJson, TheSameKeyInOtherObjectsIsNoKeyGivenTwice) {
  // Near misses side by side: "filename" again one object deeper, "Filename" with a capital, and
  // "q" next to a key that ends in an escaped quote. The two keys that look like café differ as
  // well, since the escape means the bytes C3 A9 and the other holds the single byte E9. A check
  // that kept one set of keys for the whole file would refuse this text.
  const std::string text =
      "{\"version\": 1, \"x\": {\"version\": 2, \"x\": [{\"x\": 1}, {\"x\": 2}]}, \"chains\": [\n"
      "{\"filename\": \"a\", \"note\": {\"filename\": \"b\"}, \"Filename\": \"c\", \"caf\\u00e9\": 1, "
      "\"caf\xE9\": 2, \"q\\\"\": 3, \"q\": 4},\n"
      "{\"filename\": \"d\"}]}";
  ChainsEdit added = add_wrenlow_chain(text, "chains.json", "./wrenlow %C");
  ASSERT_TRUE(added.ok) << added.error;
  // Two chains in the text and the one added; the "x" list inside the other object is not counted
  // as chains.
  EXPECT_EQ(document(added.text)["chains"].size(), 3u);

  // The parser reads no further than a NUL after the document: what follows
  // it is in no object.
  const std::string after = std::string("{\"version\": 1, \"chains\": []}\0", 29) + R"( "a": 1, "a": 2})";
  // The document is 28 bytes, and the length 29 keeps the NUL behind it, which a plain literal
  // would drop. The check for repeated keys must stop where the parser stops, or the two "a" keys
  // after the NUL would get a good file refused.
  EXPECT_TRUE(add_wrenlow_chain(after, "chains.json", "./wrenlow %C").ok);
}

TEST(ChainsJson, ANewFileHoldsVersion1AndWrenlowsChainOnly) {
  for (const char* command : {"./wrenlow %C", "wrenlow.exe %C"}) {
    SCOPED_TRACE(command);
    const json made = document(new_chains_json(command));
    // The number 1, not the text "1": the layout check above refuses the text, so a new file with
    // that could not be edited later.
    EXPECT_EQ(made["version"], 1);
    ASSERT_EQ(made["chains"].size(), 1u);
    // The command goes in as given, so the same function serves the Unix and the .exe form.
    EXPECT_EQ(made["chains"][0]["filename"], command);
    EXPECT_EQ(made["chains"][0]["exec_mode"], "STDIO");
  }
}

}  // namespace
}  // namespace wrenlow::wlboard
