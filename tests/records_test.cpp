// The board's records and WRENLOW.CFG, byte by byte at their offsets.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "config/host_records.h"
#include "config/wl_config.h"

namespace wrenlow {
namespace {

// Copies exactly the view's length, with no bounds check and no NUL added, so the buffer must
// already reach offset plus that length. A plain literal converts to a view that stops before its
// first NUL; callers that need the NUL stored pass an explicit count that includes it.
void put(std::vector<unsigned char>& bytes, std::size_t offset, std::string_view text) {
  std::memcpy(bytes.data() + offset, text.data(), text.size());
}

TEST(ConfigDat, FieldsAreReadAtTheirOffsets) {
  // Because the filler is not zero, each text below has to bring its own NUL, and a decoder that
  // looked at a wrong offset or ran past the NUL would return 0xEE bytes.
  std::vector<unsigned char> bytes(configrec::kSize, 0xEE);  // garbage everywhere else
  put(bytes, 204, std::string_view("C:\\BBS\\DATA\\\0", 13));
  put(bytes, 772, std::string_view("Wren Board\0", 11));
  put(bytes, 823, std::string_view("555-0100\0", 9));
  put(bytes, 836, std::string_view("Ann Sysop\0", 10));
  put(bytes, 5313, std::string_view("\xBC\x02", 2));  // userreclen 700, little-endian
  put(bytes, 5317, std::string_view("\x41\x01", 2));  // inactoffset 321
  configrec record = decode_configrec(bytes);
  EXPECT_EQ(record.datadir, "C:\\BBS\\DATA\\");
  EXPECT_EQ(record.systemname, "Wren Board");
  EXPECT_EQ(record.systemphone, "555-0100");
  EXPECT_EQ(record.sysopname, "Ann Sysop");
  EXPECT_EQ(record.userreclen, 700);
  EXPECT_EQ(record.inactoffset, 321);
}

TEST(ConfigDat, FieldWithoutNulIsCutAtItsWidth) {
  // With no NUL in the buffer, only the field width can stop each read. The widths follow from the
  // offsets where fields adjoin: 772 + 51 = 823 for systemname, 823 + 13 = 836 for systemphone.
  std::vector<unsigned char> bytes(configrec::kSize, 'x');
  configrec record = decode_configrec(bytes);
  EXPECT_EQ(record.datadir, std::string(81, 'x'));
  EXPECT_EQ(record.systemname, std::string(51, 'x'));
  EXPECT_EQ(record.systemphone, std::string(13, 'x'));
  EXPECT_EQ(record.sysopname, std::string(51, 'x'));
}

TEST(ConfigDat, ShortFileReadsAsFarAsItGoes) {
  std::vector<unsigned char> bytes(780, 0);
  put(bytes, 204, "DATA\\");
  put(bytes, 772, "Wrenfi");  // the file ends inside systemname
  // 778 is 772 + 6, so the data ends right after the last letter with no NUL; the end of the input
  // has to end the text.
  bytes.resize(778);
  configrec record = decode_configrec(bytes);
  EXPECT_EQ(record.datadir, "DATA\\");
  EXPECT_EQ(record.systemname, "Wrenfi");
  EXPECT_EQ(record.sysopname, "");
  EXPECT_EQ(record.userreclen, 0);  // past the end: no layout of user.lst
  EXPECT_EQ(decode_configrec({}).datadir, "");
}

TEST(ConfigDat, EncodedRecordRoundTrips) {
  configrec record{"DATA\\", "Board", "555", "Sysop", 0x1234, 0x0250};
  auto bytes = encode_configrec(record);
  EXPECT_EQ(bytes.size(), 5660u);
  // The raw bytes are checked as well as the round trip, since an encoder and decoder sharing the
  // same wrong offset would still agree with each other.
  EXPECT_EQ(bytes[204], 'D');
  EXPECT_EQ(bytes[772], 'B');
  EXPECT_EQ(bytes[823], '5');
  EXPECT_EQ(bytes[836], 'S');
  EXPECT_EQ(bytes[5313], 0x34);
  EXPECT_EQ(bytes[5314], 0x12);
  EXPECT_EQ(bytes[5317], 0x50);
  EXPECT_EQ(bytes[5318], 0x02);
  configrec back = decode_configrec(bytes);
  EXPECT_EQ(back.datadir, record.datadir);
  EXPECT_EQ(back.sysopname, record.sysopname);
  EXPECT_EQ(back.userreclen, 0x1234);
  EXPECT_EQ(back.inactoffset, 0x0250);
}

TEST(NetworksDat, RecordFields) {
  std::array<unsigned char, 100> bytes{};
  bytes.fill(0xAB);
  std::memcpy(&bytes[1], "WRENNET\0", 8);
  std::memcpy(&bytes[17], "NET\\WREN\\\0", 10);
  bytes[86] = 0xFF;
  bytes[87] = 0xFF;
  net_networks_rec network = decode_net_networks_rec(bytes);
  EXPECT_EQ(network.name, "WRENNET");
  EXPECT_EQ(network.dir, "NET\\WREN\\");
  EXPECT_EQ(network.sysnum, 65535);
  // Byte 0 holds the type and was not overwritten, so the fill value shows through.
  EXPECT_EQ(network.type, 0xAB);

  // The type is left out here and defaults to 0; the next encoding gives 2, which shows byte 0
  // really follows the field.
  auto encoded = encode_net_networks_rec({"NET", "X\\", 0x1234});
  EXPECT_EQ(encoded[0], 0);
  EXPECT_EQ(encode_net_networks_rec({"F", "F\\", 1, 2})[0], 2);
  EXPECT_EQ(encoded[1], 'N');
  EXPECT_EQ(encoded[17], 'X');
  EXPECT_EQ(encoded[86], 0x34);
  EXPECT_EQ(encoded[87], 0x12);
}

TEST(NetworksDat, NameWithoutNulIsSixteenBytes) {
  std::array<unsigned char, 100> bytes{};
  // Fills bytes 1 to 16, the whole name field. The decoder must stop by width there, or "D\" from
  // the next field would be joined to the name.
  std::memset(&bytes[1], 'N', 16);  // runs into dir, which begins at 17
  std::memcpy(&bytes[17], "D\\", 2);
  net_networks_rec network = decode_net_networks_rec(bytes);
  EXPECT_EQ(network.name, std::string(16, 'N'));
  EXPECT_EQ(network.dir, "D\\");
}

TEST(BbsdataNet, SysnumIsLittleEndian) {
  std::array<unsigned char, 68> bytes{};
  bytes[0] = 0x0C;
  bytes[1] = 0x01;
  EXPECT_EQ(decode_net_system_list_rec(bytes).sysnum, 0x010C);
  EXPECT_EQ(encode_net_system_list_rec({0x0201})[0], 0x01);
  EXPECT_EQ(encode_net_system_list_rec({0x0201})[1], 0x02);
}

TEST(WrenlowCfg, EncodesEveryFieldAtItsOffsetWithZerosAfterNuls) {
  wl_config config;
  config.bbs_name = "Wren";
  config.bbs_phone = "555";
  config.sysop_name = "Ann";
  config.net_directory = "NET\\";
  config.net_name = "WRENNET";
  config.node_number = 0xBEEF;
  auto bytes = encode_wl_config(config);
  // Comparing the whole zeroed record also catches stray bytes between the texts and after the
  // node number at 332 and 333.
  std::array<unsigned char, 338> expected{};
  std::memcpy(&expected[0], "Wren", 4);
  std::memcpy(&expected[51], "555", 3);
  std::memcpy(&expected[64], "Ann", 3);
  std::memcpy(&expected[115], "NET\\", 4);
  std::memcpy(&expected[316], "WRENNET", 7);
  expected[332] = 0xEF;
  expected[333] = 0xBE;
  EXPECT_EQ(bytes, expected);
}

TEST(WrenlowCfg, OverlongTextKeepsItsNul) {
  wl_config config;
  config.net_name = std::string(30, 'N');
  // The name field spans bytes 316 to 331. Unlike the host's records, which may fill their full
  // width, this one gives up its last byte to the NUL, so 30 letters are cut to 15.
  auto bytes = encode_wl_config(config);
  EXPECT_EQ(decode_wl_config(bytes).net_name, std::string(15, 'N'));
  EXPECT_EQ(bytes[331], 0);
}

// What the start-up compares a board's name and directory with: the text as
// the set-up would have stored it.
TEST(WrenlowCfg, ATextIsComparedAsItsFieldHoldsIt) {
  struct Case {
    std::string text;
    std::size_t width;
  } cases[] = {
      {"fsxnet", wl_config::kNetNameWidth},
      {std::string(15, 'N'), wl_config::kNetNameWidth},
      {std::string(16, 'N'), wl_config::kNetNameWidth},
      {std::string(300, 'd'), wl_config::kNetDirectoryWidth},
      {std::string("ab\0cd", 5), wl_config::kNetNameWidth},
      {"", wl_config::kNetNameWidth},
  };
  // Encoding and decoding serves as the reference, so the helper cannot drift from what is really
  // stored. Both fields get the text, and the width picks the one to compare: 16 letters come back
  // as 15 from the name field, and "ab", NUL, "cd" comes back as "ab".
  for (const Case& c : cases) {
    wl_config config;
    config.net_name = c.text;
    config.net_directory = c.text;
    wl_config stored = decode_wl_config(encode_wl_config(config));
    EXPECT_EQ(as_wl_config_field(c.text, c.width),
              c.width == wl_config::kNetNameWidth ? stored.net_name : stored.net_directory)
        << c.text.size();
  }
}

TEST(WrenlowCfg, ShortOrEmptyFileLeavesTheRestZero) {
  wl_config empty = decode_wl_config({});
  EXPECT_EQ(empty.bbs_name, "");
  EXPECT_EQ(empty.net_name, "");
  EXPECT_EQ(empty.node_number, 0);

  wl_config full;
  full.bbs_name = "Wren";
  full.net_name = "WRENNET";
  full.node_number = 7;
  auto bytes = encode_wl_config(full);
  // 333 bytes keep index 332, the low byte of the node number, but drop 333, its high byte, which
  // then counts as zero.
  wl_config cut = decode_wl_config(std::span<const unsigned char>(bytes).first(333));
  EXPECT_EQ(cut.net_name, "WRENNET");
  EXPECT_EQ(cut.node_number, 7);  // the high byte was zero anyway
  // 320 is 316 + 4, so four letters of the name remain and the node number is gone entirely.
  cut = decode_wl_config(std::span<const unsigned char>(bytes).first(320));
  EXPECT_EQ(cut.net_name, "WREN");
  EXPECT_EQ(cut.node_number, 0);
}

TEST(WrenlowCfg, BytesAfterTheRecordAreIgnored) {
  wl_config config;
  config.bbs_name = "Wren";
  auto record = encode_wl_config(config);
  std::vector<unsigned char> bytes(record.begin(), record.end());
  // The filler is not zero, so reading beyond the record's 338 bytes into a field would show up as
  // text.
  bytes.resize(1000, 'z');
  EXPECT_EQ(decode_wl_config(bytes).bbs_name, "Wren");
}

}  // namespace
}  // namespace wrenlow
