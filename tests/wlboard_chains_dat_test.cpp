// WWIV 4.2x's chains.dat and chains.reg, decoded at their offsets, and the
// chains WWIV 5 shows from them, written out as WWIV 5 writes chains.json.

#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "config/wwiv5_document.h"
#include "tests/support/chain_records_422.h"
#include "tools/wlboard/chain_records.h"
#include "tools/wlboard/chains_dat.h"

namespace wrenlow::wlboard {
namespace {

using Bytes = std::vector<unsigned char>;
using nlohmann::json;

using testing::chains_dat_record;
using testing::chains_reg_record;

// Checks how WWIV 4.2x chain records are decoded and what becomes of them in WWIV 5's chains.json,
// from single fields up to the whole text. The tests build records with the helpers of
// chain_records_422.h, set them end to end with joined(), no separator between them, and pass the
// bytes of the two files to chains_from_dat. A registration is tied to its chain only by its
// place, so the order given to joined() matters. The last test starts from Chain values instead,
// writes them as text and reads that text back.
Bytes joined(const std::vector<Bytes>& records) {
  Bytes all;
  for (const Bytes& record : records) all.insert(all.end(), record.begin(), record.end());
  return all;
}

TEST(ChainRecords, HaveTheirSizesAndOffsets) {
  // The sizes add up: two texts of 81 bytes, one byte each for sl and ansir and two for ar make
  // 166, so ar at 164 ends the record.
  EXPECT_EQ(chainfilerec_422::kSize, 166u);
  EXPECT_EQ(chainfilerec_422::kFilenameOffset, 0u);
  EXPECT_EQ(chainfilerec_422::kFilenameWidth, 81u);
  EXPECT_EQ(chainfilerec_422::kDescriptionOffset, 81u);
  EXPECT_EQ(chainfilerec_422::kDescriptionWidth, 81u);
  EXPECT_EQ(chainfilerec_422::kSlOffset, 162u);
  EXPECT_EQ(chainfilerec_422::kAnsirOffset, 163u);
  EXPECT_EQ(chainfilerec_422::kArOffset, 164u);
  // Five regby numbers of two bytes fill 0 to 9, so usage starts at 10; its two bytes put minage
  // at 12 and maxage at 13. The space after them is checked by its end, which has to be the
  // record's.
  EXPECT_EQ(chainregrec_422::kSize, 64u);
  EXPECT_EQ(chainregrec_422::kRegbyOffset, 0u);
  EXPECT_EQ(chainregrec_422::kRegbyCount, 5u);
  EXPECT_EQ(chainregrec_422::kUsageOffset, 10u);
  EXPECT_EQ(chainregrec_422::kMinageOffset, 12u);
  EXPECT_EQ(chainregrec_422::kMaxageOffset, 13u);
  EXPECT_EQ(chainregrec_422::kSpaceOffset + chainregrec_422::kSpaceWidth, chainregrec_422::kSize);

  // The two bytes of ar differ, so a decoder that swapped them would give 0x0201 and fail; a value
  // such as 0x0101 would hide that.
  const Bytes file = chains_dat_record("DOORS\\TW2002.BAT", "Trade Wars \x82", 30, 0x5A, 0x0102);
  // The decoder takes a span of fixed length, so the count given here has to be that very length
  // and the buffer must hold at least as many bytes.
  const chainfilerec_422 chain = decode_chainfilerec_422(std::span<const unsigned char, 166>(file.data(), 166));
  EXPECT_EQ(chain.filename, "DOORS\\TW2002.BAT");
  EXPECT_EQ(chain.description, "Trade Wars \x82");
  EXPECT_EQ(chain.sl, 30);
  EXPECT_EQ(chain.ansir, 0x5A);
  EXPECT_EQ(chain.ar, 0x0102);

  // The values are picked for their width and sign: -1 needs a signed regby, 300 needs both its
  // bytes, and 0xBEEF would come out as -16657 if usage were read as signed.
  const Bytes reg = chains_reg_record({3, -1, 300, 0, 7}, 0xBEEF, 18, 99);
  const chainregrec_422 registration = decode_chainregrec_422(std::span<const unsigned char, 64>(reg.data(), 64));
  EXPECT_EQ(registration.regby, (std::array<std::int16_t, 5>{3, -1, 300, 0, 7}));
  EXPECT_EQ(registration.usage, 0xBEEF);
  EXPECT_EQ(registration.minage, 18);
  EXPECT_EQ(registration.maxage, 99);
}

TEST(ChainRecords, ATextThatFillsItsFieldEndsAtTheFieldsEnd) {
  // No NUL in either text: each is its 81 bytes, never the next field's.
  const Bytes file = chains_dat_record(std::string(81, 'F'), std::string(81, 'D'), 1, 0, 0);
  const chainfilerec_422 chain = decode_chainfilerec_422(std::span<const unsigned char, 166>(file.data(), 166));
  EXPECT_EQ(chain.filename, std::string(81, 'F'));
  EXPECT_EQ(chain.description, std::string(81, 'D'));
}

// Each bit is tried alone or beside the mode bits: 0x01 is ansi, 0x02 no DOS, 0x04 FOSSIL, 0x08
// STDIO, 0x10 the temp directory, 0x20 local only and 0x40 multi-user. The mode is one choice
// among several bits, so their precedence matters: 0x0A has both STDIO and no DOS, and gives
// STDIO.
TEST(ChainsFromDat, TheExecModeAndFlagsComeFromAnsir) {
  struct Case {
    unsigned ansir;
    const char* exec_mode;
    bool temp, ansi, local_only, multi_user;
  } cases[] = {
      {0x00, "DOS", false, false, false, false},
      {0x02, "none", false, false, false, false},
      {0x04, "FOSSIL", false, false, false, false},
      {0x0E, "FOSSIL", false, false, false, false},  // FOSSIL before STDIO, before the no-DOS bit
      {0x08, "STDIO", false, false, false, false},
      {0x0A, "STDIO", false, false, false, false},
      {0x01, "DOS", false, true, false, false},
      {0x10, "DOS", true, false, false, false},
      {0x20, "DOS", false, false, true, false},
      {0x42, "none", false, false, false, true},
      {0xFF, "FOSSIL", true, true, true, true},
  };
  for (const Case& c : cases) {
    // The trace prints the number in decimal, so a failure of the row 0x42 is reported as 66.
    SCOPED_TRACE(c.ansir);
    const DatChains made = chains_from_dat(chains_dat_record("door", "A door", 0, c.ansir, 0), {});
    // The size is asserted, not just expected, because the next line indexes the vector; a failure
    // here ends the test, later rows included.
    ASSERT_EQ(made.chains.size(), 1u);
    const Chain& chain = made.chains[0];
    EXPECT_EQ(chain.exec_mode, c.exec_mode);
    EXPECT_EQ(chain.run_in_temp_dir, c.temp);
    EXPECT_EQ(chain.ansi, c.ansi);
    EXPECT_EQ(chain.local_only, c.local_only);
    EXPECT_EQ(chain.multi_user, c.multi_user);
    // No bit of ansir leads to these two, not even with 0xFF, so they stay false for a chain that
    // comes from chains.dat.
    EXPECT_FALSE(chain.local_console_cp437);
    EXPECT_FALSE(chain.pause);
  }
}

TEST(ChainsFromDat, TheAcsJoinsTheConditionsThatApply) {
  // The conditions come in a fixed order: lowest age, highest age, ar, sl. An sl or ar of 0 adds
  // nothing, and neither do ages of 0 or 255. The letter for ar is 'A' plus the number of its
  // highest set bit: 0x0005 has bits 0 and 2, which gives 'C', and 0x8000 has bit 15, which gives
  // 'P'.
  struct Case {
    unsigned sl, ar;
    bool registered;
    unsigned minage, maxage;
    const char* acs;
  } cases[] = {
      {0, 0, false, 0, 0, ""},
      {20, 0, false, 0, 0, "user.sl >= 20"},
      {20, 0x0001, false, 0, 0, "user.ar == 'A' && user.sl >= 20"},
      {0, 0x0005, false, 0, 0, "user.ar == 'C'"},  // the highest bit set
      {255, 0x8000, false, 0, 0, "user.ar == 'P' && user.sl >= 255"},
      {10, 0, false, 18, 30, "user.sl >= 10"},  // ages only with a registration
      {10, 0, true, 18, 30, "user.age >= 18 && user.age <= 30 && user.sl >= 10"},
      {10, 0x0002, true, 21, 0, "user.age >= 21 && user.ar == 'B' && user.sl >= 10"},
      {0, 0, true, 255, 255, ""},
      {0, 0, true, 0, 254, "user.age <= 254"},
      {0, 0, true, 1, 1, "user.age >= 1 && user.age <= 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.acs);
    // Without a registration the second file is empty, so the ages of such a row reach no record
    // at all.
    const Bytes reg = c.registered ? chains_reg_record({}, 0, c.minage, c.maxage) : Bytes{};
    const DatChains made = chains_from_dat(chains_dat_record("door", "", c.sl, 0, c.ar), reg);
    ASSERT_EQ(made.chains.size(), 1u);
    EXPECT_EQ(made.chains[0].acs, c.acs);
  }
}

TEST(ChainsFromDat, EachRegistrationBelongsToTheChainInItsPlaceAndMayBeMissing) {
  const Bytes dat = joined({chains_dat_record("first", "1", 0, 0, 0), chains_dat_record("second", "2", 0, 0, 0),
                            chains_dat_record("third", "3", 0, 0, 0)});
  // Two registrations for three chains. Of the first one's users 5, 0, -3, 12, 1 the zero and the
  // negative number drop out and the rest keep their order; the second has no users but the
  // largest usage that 16 bits hold.
  const Bytes reg = joined({chains_reg_record({5, 0, -3, 12, 1}, 40, 0, 0), chains_reg_record({}, 65535, 0, 0)});
  const DatChains made = chains_from_dat(dat, reg);
  ASSERT_EQ(made.chains.size(), 3u);
  // This counts the chains that have a registration record, not those with users: the second chain
  // counts although its regby is empty.
  EXPECT_EQ(made.registered, 2u);
  EXPECT_EQ(made.chains[0].filename, "first");
  EXPECT_EQ(made.chains[0].regby, (std::vector<std::int32_t>{5, 12, 1}));
  EXPECT_EQ(made.chains[0].usage, 40u);
  EXPECT_EQ(made.chains[1].filename, "second");
  EXPECT_TRUE(made.chains[1].regby.empty());
  EXPECT_EQ(made.chains[1].usage, 65535u);
  EXPECT_EQ(made.chains[2].filename, "third");
  EXPECT_TRUE(made.chains[2].regby.empty());
  EXPECT_EQ(made.chains[2].usage, 0u);
  EXPECT_EQ(made.dat_left_over, 0u);
  EXPECT_EQ(made.reg_left_over, 0u);
}

TEST(ChainsFromDat, BytesTooFewForARecordMakeNoChain) {
  // 166 + 100 bytes: one whole record and a rest that is too short for a second.
  Bytes dat = joined({chains_dat_record("only", "", 0, 0, 0), Bytes(100, 'x')});
  // Two whole registrations and 10 stray bytes. The second registration has no chain to belong to,
  // so it is not counted as registered, nor are its 64 bytes counted as left over.
  Bytes reg = joined({chains_reg_record({2}, 9, 0, 0), chains_reg_record({4}, 8, 0, 0), Bytes(10, 1)});
  const DatChains made = chains_from_dat(dat, reg);
  ASSERT_EQ(made.chains.size(), 1u);
  EXPECT_EQ(made.chains[0].regby, std::vector<std::int32_t>{2});
  EXPECT_EQ(made.registered, 1u);
  EXPECT_EQ(made.dat_left_over, 100u);
  EXPECT_EQ(made.reg_left_over, 10u);

  EXPECT_TRUE(chains_from_dat({}, {}).chains.empty());
  // One byte short of a record is still no chain.
  EXPECT_TRUE(chains_from_dat(Bytes(165, 'x'), {}).chains.empty());
}

// The file WWIV 5 writes, four spaces a level; its texts keep their bytes,
// with only the quote, backslash and control bytes escaped.
TEST(ChainsJsonText, IsTheFileWwiv5WritesWithEveryByteOfTheTexts) {
  Chain lord;
  lord.filename = "C:\\DOORS\\LORD.BAT \"%N\"";
  // The hex escape of 0xA2 ends at the 'g', which is no hex digit. Of the bytes at the end, the
  // tab and 0x1B are written as escapes, while 0x7F and the two code page 437 bytes go out as they
  // are.
  lord.description = "L\xA2gica caf\x82\t\x1B\x7F";
  lord.exec_mode = "DOS";
  lord.run_in_temp_dir = true;
  lord.ansi = true;
  lord.acs = "user.ar == 'A' && user.sl >= 20";
  lord.regby = {1, 12};
  lord.usage = 7;
  // Only the filename is set, so the second object of the expected text shows the defaults of a
  // Chain: mode "none", directory "bbs", no users and every flag false.
  Chain plain;
  plain.filename = "./bbslist %C";
  const std::string expected =
      "{\n"
      "    \"version\": 1,\n"
      "    \"chains\": [\n"
      "        {\n"
      "            \"filename\": \"C:\\\\DOORS\\\\LORD.BAT \\\"%N\\\"\",\n"
      "            \"description\": \"L\xA2gica caf\x82\\t\\u001B\x7F\",\n"
      "            \"exec_mode\": \"DOS\",\n"
      "            \"dir\": \"temp\",\n"
      "            \"ansi\": true,\n"
      "            \"local_only\": false,\n"
      "            \"multi_user\": false,\n"
      "            \"acs\": \"user.ar == 'A' && user.sl >= 20\",\n"
      "            \"regby\": [\n"
      "                1,\n"
      "                12\n"
      "            ],\n"
      "            \"usage\": 7,\n"
      "            \"local_console_cp437\": false,\n"
      "            \"pause\": false\n"
      "        },\n"
      "        {\n"
      "            \"filename\": \"./bbslist %C\",\n"
      "            \"description\": \"\",\n"
      "            \"exec_mode\": \"none\",\n"
      "            \"dir\": \"bbs\",\n"
      "            \"ansi\": false,\n"
      "            \"local_only\": false,\n"
      "            \"multi_user\": false,\n"
      "            \"acs\": \"\",\n"
      "            \"regby\": [],\n"
      "            \"usage\": 0,\n"
      "            \"local_console_cp437\": false,\n"
      "            \"pause\": false\n"
      "        }\n"
      "    ]\n"
      "}\n";
  const std::string text = chains_json_text({lord, plain});
  EXPECT_EQ(text, expected);

  // Read back, each text is its bytes again.
  std::string error;
  // The text is not valid UTF-8, since 0xA2 and 0x82 stand alone in it, and json::parse would
  // refuse it. It is read through parse_wwiv5_document, and wwiv5_text turns each string it gives
  // back into the file's bytes.
  std::optional<json> document = parse_wwiv5_document(text, "chains.json", error);
  ASSERT_TRUE(document) << error;
  EXPECT_EQ(wwiv5_text((*document)["chains"][0]["filename"].get<std::string>()), lord.filename);
  EXPECT_EQ(wwiv5_text((*document)["chains"][0]["description"].get<std::string>()), lord.description);

  // With no chains the array closes on its own line, as an empty regby does.
  EXPECT_EQ(chains_json_text({}), "{\n    \"version\": 1,\n    \"chains\": []\n}\n");
}

}  // namespace
}  // namespace wrenlow::wlboard
