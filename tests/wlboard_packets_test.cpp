// Listing outbound packet files and checking their framing.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "giftmail/net_header.h"
#include "platform/printable_bytes.h"
#include "tests/support/run_door.h"
#include "tools/fixture/board_fixture.h"
#include "tools/wlboard/packet_listing.h"

namespace wrenlow::wlboard {
namespace {

using wrenlow::testing::make_temp_dir;
using wrenlow::testing::read_file;

const std::string kNoNote = "\x03" "7[\x03" "1Message\x03" "7]:  \x03" "7<No Message Attached>";
const std::string kAnonymous = "\x03" "7[\x03" "1From   \x03" "7]:  \x03" "7<Anonymous>";

struct GiftPacket {
  std::uint16_t tosys = 12;
  std::uint16_t touser = 0;  // a gift by name unless set
  std::uint16_t fromsys = 1;
  std::uint16_t fromuser = 0;
  std::string alias = "SYSOP";
  std::string title = "A gift for you from the TESTNET Tansywick!";
  std::string sender = "Wrenlow v1.03 on TESTNET @1";
  std::string date = "03/15/01 13:45:07";
  std::uint32_t daten = 984663907;  // 2001-03-15 13:45:07 UTC
  std::string art = std::string(100, 'A');
  std::string note = kNoNote;
  std::string signature = kAnonymous;
};

/// The packet laid out by hand: header, then the texts with their separators.
std::string packet_bytes(const GiftPacket& p, long length_adjustment = 0) {
  const std::string nul(1, '\0');
  const std::string line = "\r\n";
  std::string text = (p.touser == 0 ? p.alias + nul : "") + p.title + nul + p.sender + line + p.date + line +
                     p.art + line + p.note + line + p.signature + line;
  net_header_rec header;
  header.tosys = p.tosys;
  header.touser = p.touser;
  header.fromsys = p.fromsys;
  header.fromuser = p.fromuser;
  header.main_type = p.touser == 0 ? 7 : 2;
  header.daten = p.daten;
  header.length = static_cast<std::uint32_t>(static_cast<long>(text.size()) + length_adjustment);
  auto bytes = encode_net_header(header);
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()) + text;
}

PacketWalk walk(const std::string& file, std::string& listing) {
  std::istringstream in(file);
  std::ostringstream out;
  PacketWalk result = list_packets(in, out);
  listing = out.str();
  return result;
}

TEST(WlboardPackets, ListsTheWorkedExample) {
  std::string file = packet_bytes(GiftPacket{});
  ASSERT_EQ(file.size(), 299u);  // 24 + 275, as the packet format gives it
  std::string listing;
  PacketWalk result = walk(file, listing);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.packets, 1u);
  EXPECT_EQ(listing,
            "Packet 1 at offset 0\n"
            "  to user    : SYSOP\n"
            "  to node    : @12 (user number 0)\n"
            "  from       : node @1, user #0\n"
            "  type       : main 7 (e-mail by name), minor 0\n"
            "  sent       : 2001-03-15 13:45:07 UTC (daten 984663907)\n"
            "  list_len 0, method 0\n"
            "  length     : 275\n"
            "  title      : A gift for you from the TESTNET Tansywick!\n"
            "  network    : TESTNET\n"
            "  sender     : Wrenlow v1.03 on TESTNET @1\n"
            "  date       : 03/15/01 13:45:07\n"
            "  art        : 100 bytes\n"
            "  note       : ^C7[^C1Message^C7]:  ^C7<No Message Attached>\n"
            "  signature  : ^C7[^C1From   ^C7]:  ^C7<Anonymous>\n"
            "1 packet, 299 bytes\n");
}

// WWIV's e-mail to a user number: the number in the header, the title first.
TEST(WlboardPackets, ListsAGiftToAUserNumber) {
  GiftPacket packet;
  packet.touser = 2;
  std::string file = packet_bytes(packet);
  ASSERT_EQ(file.size(), 293u);
  std::string listing;
  PacketWalk result = walk(file, listing);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(listing,
            "Packet 1 at offset 0\n"
            "  to user    : #2\n"
            "  to node    : @12 (user number 2)\n"
            "  from       : node @1, user #0\n"
            "  type       : main 2 (e-mail to a user number), minor 0\n"
            "  sent       : 2001-03-15 13:45:07 UTC (daten 984663907)\n"
            "  list_len 0, method 0\n"
            "  length     : 269\n"
            "  title      : A gift for you from the TESTNET Tansywick!\n"
            "  network    : TESTNET\n"
            "  sender     : Wrenlow v1.03 on TESTNET @1\n"
            "  date       : 03/15/01 13:45:07\n"
            "  art        : 100 bytes\n"
            "  note       : ^C7[^C1Message^C7]:  ^C7<No Message Attached>\n"
            "  signature  : ^C7[^C1From   ^C7]:  ^C7<Anonymous>\n"
            "1 packet, 293 bytes\n");
}

TEST(WlboardPackets, SplitsTextsWhateverTheArtHolds) {
  struct Case {
    const char* name;
    GiftPacket packet;
    std::string expect_line;
  };
  GiftPacket empty_alias;
  empty_alias.alias = "";
  GiftPacket empty_art;
  empty_art.art = "";
  GiftPacket separators_in_art;
  separators_in_art.art = std::string("\r\n\r\n\0\r\n\xFF\x1A\0", 10) + "\xC9\xCD\xBB";
  GiftPacket big_art;
  big_art.art = std::string(300000, '\xDB');
  GiftPacket signed_note;
  signed_note.fromuser = 12;
  signed_note.note = "\x03" "7[\x03" "1Message\x03" "7]:  Happy day \\o/";
  signed_note.signature = "\x03" "7[\x03" "1From   \x03" "7]:  RED DRAGON #12 @1";
  const std::vector<Case> cases = {
      {"empty alias", empty_alias, "  to user    : \n"},
      {"empty art", empty_art, "  art        : 0 bytes\n"},
      {"separators in art", separators_in_art, "  art        : 13 bytes\n"},
      {"art larger than any buffer", big_art, "  art        : 300000 bytes\n"},
      {"note with a backslash", signed_note, "  note       : ^C7[^C1Message^C7]:  Happy day \\\\o/\n"},
      {"signed", signed_note, "  signature  : ^C7[^C1From   ^C7]:  RED DRAGON #12 @1\n"},
      {"caller's number", signed_note, "  from       : node @1, user #12\n"},
  };
  for (const Case& c : cases) {
    std::string listing;
    PacketWalk result = walk(packet_bytes(c.packet), listing);
    EXPECT_EQ(result.error, "") << c.name;
    EXPECT_NE(listing.find(c.expect_line), std::string::npos) << c.name << "\n" << listing;
  }
}

// Out through FTN, the address inside the last parentheses is where it goes;
// without one WWIV's exporter drops the packet, which the listing says.
TEST(WlboardPackets, ShowsAnFtnGiftsAddress) {
  struct Case {
    std::uint16_t tosys;
    std::string alias;
    std::string shown;  // between the destination user and the node
  } cases[] = {
      {32765, "Joe Bloggs (21:2/100.5@fsxnet)", "  to address : 21:2/100.5@fsxnet (FTN netmail)\n"},
      {32765, "Joe (x) (021:2/100)", "  to address : 21:2/100 (FTN netmail)\n"},
      {32765, "Joe", "  to address : none, so WWIV's FTN exporter drops this packet\n"},
      {32765, "Joe (21:2/100", "  to address : none, so WWIV's FTN exporter drops this packet\n"},
      {32765, "Joe (21:2)", "  to address : none, so WWIV's FTN exporter drops this packet\n"},
      {12, "Joe (21:2/100)", ""},
  };
  for (const Case& c : cases) {
    GiftPacket packet;
    packet.tosys = c.tosys;
    packet.alias = c.alias;
    std::string listing;
    EXPECT_EQ(walk(packet_bytes(packet), listing).error, "") << c.alias;
    const std::string expected = "  to user    : " + c.alias + "\n" + c.shown + "  to node    : @" +
                                 std::to_string(c.tosys) + " (user number 0)\n";
    EXPECT_NE(listing.find(expected), std::string::npos) << c.alias << "\n" << listing;
  }
}

// Each gift names its network in its title; a title laid out otherwise names none.
TEST(WlboardPackets, NamesTheNetworkATitleNames) {
  struct Case {
    std::string title;
    std::string shown;  // between the title and the sender lines
  } cases[] = {
      {"A gift for you from the ARPANET Tansywick!", "  network    : ARPANET\n"},
      {"A gift for you from the fsx\x7Fnet Tansywick!", "  network    : fsx\\x7Fnet\n"},
      {"A gift for you from the  Tansywick!", ""},
      {"A gift for you from the Tansywick!", ""},
      {"Greetings from ARPANET", ""},
  };
  for (const Case& c : cases) {
    GiftPacket packet;
    packet.title = c.title;
    std::string listing;
    EXPECT_EQ(walk(packet_bytes(packet), listing).error, "") << c.title;
    const std::string expected = "  title      : " + printable_bytes(c.title) + "\n" + c.shown + "  sender     : ";
    EXPECT_NE(listing.find(expected), std::string::npos) << c.title << "\n" << listing;
  }
}

TEST(WlboardPackets, WalksSeveralPacketsAndAnEmptyFile) {
  GiftPacket second;
  second.alias = "42";
  second.art = std::string(7, '\xB1');
  std::string file = packet_bytes(GiftPacket{}) + packet_bytes(second);
  std::string listing;
  PacketWalk result = walk(file, listing);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.packets, 2u);
  EXPECT_EQ(result.bytes, file.size());
  EXPECT_NE(listing.find("Packet 2 at offset 299\n  to user    : 42\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("2 packets, " + std::to_string(file.size()) + " bytes\n"), std::string::npos);

  result = walk("", listing);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(listing, "0 packets, 0 bytes\n");
}

TEST(WlboardPackets, TextNotLaidOutAsGiftMailIsSaidSoButFramingHolds) {
  using namespace std::string_literals;
  const std::string kOldLayout = "SYSOP\0TITLE\0SENDER\0\r\n03/15/01 13:45:07\0\r\nart\0\r\nNOTE\0\r\nFROM\0\r\n\0\r\n"s;
  struct Case {
    const char* name;
    std::string text;
    std::string error;
  } cases[] = {
      {"no NUL at all", "hello", "no end to the destination user"},
      {"no end to the title", "SYSOP\0TITLE"s, "no end to the title"},
      {"NULs before each line end", kOldLayout, "no end to the sender line"},
      {"no end to the date line", "SYSOP\0TITLE\0SENDER\r\n03/15/01"s, "no end to the date line"},
      {"no CR LF at the end", "SYSOP\0TITLE\0SENDER\r\nDATE\r\nart\r\nNOTE\r\nFROM"s,
       "the text does not end with CR LF"},
      {"a NUL in the signature", "SYSOP\0TITLE\0SENDER\r\nDATE\r\nart\r\nNOTE\r\nFROM\0\r\n"s,
       "no start to the signature line"},
      {"no note line", "SYSOP\0TITLE\0SENDER\r\nDATE\r\nFROM\r\n"s, "the art overlaps the texts around it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    net_header_rec header;
    header.main_type = 7;  // by name, so the text must begin with the destination user
    header.length = static_cast<std::uint32_t>(c.text.size());
    auto bytes = encode_net_header(header);
    std::string file = std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()) + c.text;
    std::string listing;
    PacketWalk result = walk(file, listing);
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.packets, 1u);
    EXPECT_NE(listing.find("  text       : not laid out as gift mail: " + c.error + "\n"), std::string::npos)
        << listing;
  }
}

TEST(WlboardPackets, ShowsDatenAsAUtcDate) {
  struct Case {
    std::uint32_t daten;
    const char* line;
  } cases[] = {
      {0, "  sent       : 1970-01-01 00:00:00 UTC (daten 0)\n"},
      {978307199, "  sent       : 2000-12-31 23:59:59 UTC (daten 978307199)\n"},
      {4294967295u, "  sent       : 2106-02-07 06:28:15 UTC (daten 4294967295)\n"},
  };
  for (const Case& c : cases) {
    GiftPacket packet;
    packet.daten = c.daten;
    std::string listing;
    walk(packet_bytes(packet), listing);
    EXPECT_NE(listing.find(c.line), std::string::npos) << listing;
  }
}

TEST(WlboardPackets, BrokenFramingNamesTheOffset) {
  const std::string good = packet_bytes(GiftPacket{});  // 299 bytes
  struct Case {
    const char* name;
    std::string file;
    std::size_t whole_packets;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"header cut short", good + good.substr(0, 10), 1,
       "offset 299: packet 2: header cut short, 10 of 24 bytes before the end of the file"},
      {"only part of a header", good.substr(0, 23), 0,
       "offset 0: packet 1: header cut short, 23 of 24 bytes before the end of the file"},
      {"text cut short", good.substr(0, 298), 0,
       "offset 0: packet 1: length 275 but only 274 bytes follow the header before the end of the file"},
      {"second packet cut short", good + good.substr(0, 100), 1,
       "offset 299: packet 2: length 275 but only 76 bytes follow the header before the end of the file"},
      {"length one too large", packet_bytes(GiftPacket{}, 1), 0,
       "offset 0: packet 1: length 276 but only 275 bytes follow the header before the end of the file"},
      {"length one too small", packet_bytes(GiftPacket{}, -1), 1,
       "offset 298: packet 2: header cut short, 1 of 24 bytes before the end of the file"},
  };
  for (const Case& c : cases) {
    std::string listing;
    PacketWalk result = walk(c.file, listing);
    EXPECT_EQ(result.error, c.error) << c.name;
    EXPECT_EQ(result.packets, c.whole_packets) << c.name;
  }
}

// ---- The command, as a sysop runs it --------------------------------------

#ifdef WLBOARD_BINARY
struct CommandRun {
  int status = -1;
  std::string out;
  std::string err;
};

CommandRun run_packets(const std::string& dir, const std::string& file) {
  std::string command = std::string("'") + WLBOARD_BINARY + "' packets '" + file + "' >'" + dir + "/out' 2>'" +
                        dir + "/err'";
  int raw = std::system(command.c_str());
  CommandRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = read_file(dir + "/out");
  run.err = read_file(dir + "/err");
  return run;
}

void write_bytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(WlboardPacketsCommand, ExitStatusAndMessages) {
  std::string dir = make_temp_dir();
  std::string good = packet_bytes(GiftPacket{});
  write_bytes(dir + "/GOOD.NET", good + good);
  write_bytes(dir + "/SHORT.NET", good + good.substr(0, 290));
  write_bytes(dir + "/LONG.NET", packet_bytes(GiftPacket{}, 40));

  CommandRun run = run_packets(dir, dir + "/GOOD.NET");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("2 packets, 598 bytes\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.err, "");

  run = run_packets(dir, dir + "/SHORT.NET");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("offset 299: packet 2: length 275 but only 266 bytes"), std::string::npos) << run.err;
  EXPECT_NE(run.out.find("1 packet, 299 bytes\n"), std::string::npos) << run.out;

  run = run_packets(dir, dir + "/LONG.NET");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("offset 0: packet 1: length 315"), std::string::npos) << run.err;

  run = run_packets(dir, dir + "/MISSING.NET");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("cannot open"), std::string::npos) << run.err;
  std::filesystem::remove_all(dir);
}

// A network directory: every file the network software takes (p*.net in any
// letter case) is listed in name order, and nothing else.
TEST(WlboardPacketsCommand, ListsEveryOutboundFileOfANetworkDirectory) {
  std::string dir = make_temp_dir();
  std::string good = packet_bytes(GiftPacket{});
  write_bytes(dir + "/PWRENLOW.NET", good + good);
  write_bytes(dir + "/pwrn0001.net", good);
  write_bytes(dir + "/P1.NET", good.substr(0, 100));
  for (const char* other : {"/wrenlow-abc123.tmp", "/BBSDATA.NET", "/XP.NET", "/PWRENLOW.NETX"})
    write_bytes(dir + other, good);
  std::filesystem::create_directory(dir + "/PDIR.NET");
  const std::string out_dir = make_temp_dir();

  CommandRun run = run_packets(out_dir, dir);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "wlboard: " + dir + "/P1.NET: offset 0: packet 1: length 275 but only 76 bytes follow "
                     "the header before the end of the file\n");
  std::size_t cut = run.out.find("P1.NET:\n0 packets, 0 bytes\n");
  std::size_t two = run.out.find("PWRENLOW.NET:\nPacket 1 at offset 0\n");
  std::size_t second = run.out.find("Packet 2 at offset 299\n", two);
  std::size_t one = run.out.find("2 packets, 598 bytes\npwrn0001.net:\nPacket 1 at offset 0\n", second);
  EXPECT_EQ(cut, 0u) << run.out;
  EXPECT_NE(two, std::string::npos) << run.out;
  EXPECT_NE(second, std::string::npos) << run.out;
  EXPECT_NE(one, std::string::npos) << run.out;
  EXPECT_TRUE(run.out.ends_with("1 packet, 299 bytes\n3 files, 3 packets, 897 bytes waiting in " + dir + "\n"))
      << run.out;
  EXPECT_EQ(run.out.find("PDIR"), std::string::npos);

  std::filesystem::remove(dir + "/P1.NET");
  run = run_packets(out_dir, dir);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.out.ends_with("2 files, 3 packets, 897 bytes waiting in " + dir + "\n")) << run.out;

  const std::string empty = make_temp_dir();
  run = run_packets(out_dir, empty);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "0 files, 0 packets, 0 bytes waiting in " + empty + "\n");
  for (const std::string& made : {dir, out_dir, empty}) std::filesystem::remove_all(made);
}

// The door sends a gift in a visit; the listing must read its packet back.
TEST(WlboardPacketsCommand, ListsThePacketAVisitWrote) {
  std::string dir = make_temp_dir();
  fixture::BoardFixture board(dir);
  net_networks_rec network{"TESTNET", "NET\\", 1};
  board.write_configured_board(network, {1, 12});
  board.write_art("WLFLOWER.WLX", std::string(100, '\xB0'));
  // Welcome key, gift 1, user SYSOP on node 12, no note, anonymous, closing key, quit.
  testing::run_door(dir, " 1SYSOP\r12\rny Q");

  CommandRun run = run_packets(dir, board.host_path("NET\\PWRENLOW.NET"));
  EXPECT_EQ(run.status, 0) << run.err;
  CommandRun listed = run_packets(dir, board.host_path("NET"));
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_TRUE(listed.out.starts_with("PWRENLOW.NET:\n" + run.out)) << listed.out;
  EXPECT_TRUE(listed.out.ends_with("1 file, 1 packet, 355 bytes waiting in " + board.host_path("NET") + "\n"))
      << listed.out;
  for (const char* line : {"  to user    : SYSOP\n", "  to node    : @12 (user number 0)\n",
                           "  from       : node @1, user #0\n", "  length     : 331\n",
                           "  title      : A gift for you from the TESTNET Tansywick!\n",
                           "  sender     : Wrenlow v1.03 on TESTNET @1\n", "  art        : 100 bytes\n",
                           "  signature  : \\x1B[0;1;34m[\\x1B[0;1;36mFrom   \\x1B[0;1;34m]:  \\x1B[0;1;34m<Anonymous>\n",
                           "1 packet, 355 bytes\n"})
    EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
  std::filesystem::remove_all(dir);
}
#endif

}  // namespace
}  // namespace wrenlow::wlboard
