// Listing outbound packet files and checking their framing.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "caller/printable_bytes.h"
#include "giftmail/net_header.h"
#include "tests/support/editor_art.h"
#include "tests/support/pty_door.h"
#include "tests/support/run_door.h"
#include "tools/fixture/board_fixture.h"
#include "tools/wlboard/packet_listing.h"

namespace wrenlow::wlboard {
namespace {

using namespace std::string_literals;
using wrenlow::testing::make_temp_dir;
using wrenlow::testing::read_file;

// The literals are split after \x03 because a hex escape takes in as many hex digits as follow:
// "\x037" would be read as one escape and not as the byte 0x03 followed by the character 7. Keep
// the split when editing the text. The string is 41 bytes long, which the exact sizes in the tests
// below depend on.
const std::string kNoNote = "\x03" "7[\x03" "1Message\x03" "7]:  \x03" "7<No Message Attached>";
const std::string kAnonymous = "\x03" "7[\x03" "1From   \x03" "7]:  \x03" "7<Anonymous>";

// The defaults are one complete gift by name, and a test changes just the fields it is about.
// Sizes such as 299, 293 and 275 in the expectations are worked out from these defaults, so
// changing the length of a default text breaks those numbers.
struct GiftPacket {
  std::uint16_t tosys = 12;
  std::uint16_t touser = 0;  // a gift by name unless set
  std::uint16_t fromsys = 1;
  std::uint16_t fromuser = 0;
  std::string alias = "SYSOP";
  // The network name in the listing is read out of this sentence, so the wording around TESTNET
  // matters as much as the name itself.
  std::string title = "A gift for you from the TESTNET Tansywick!";
  std::string sender = "Wrenlow v1.03 on TESTNET @1";
  // This text and daten below are independent: the text feeds the listing's "date" line, while
  // daten goes into the header and feeds the "sent" line. A test that changes one leaves the other
  // as it was.
  std::string date = "03/15/01 13:45:07";
  std::uint32_t daten = 984663907;  // 2001-03-15 13:45:07 UTC
  std::string art = std::string(100, 'A');
  std::string note = kNoNote;
  std::string signature = kAnonymous;
};

/// The packet laid out by hand: header, then the texts with their separators.
std::string packet_bytes(const GiftPacket& p, long length_adjustment = 0) {
  // Built by count because a literal "\0" converted to std::string would stop at the NUL and give
  // an empty string.
  const std::string nul(1, '\0');
  const std::string line = "\r\n";
  // The destination user and its NUL are written just for touser 0; otherwise the text starts at
  // the title. For the defaults the parts, separators included, are 6 + 43 + 29 + 19 + 102 + 43 +
  // 33 = 275 bytes. The art has no length field of its own, so a reader has to find its end from
  // the lines that come after it.
  std::string text = (p.touser == 0 ? p.alias + nul : "") + p.title + nul + p.sender + line + p.date + line +
                     p.art + line + p.note + line + p.signature + line;
  // Fields not assigned here keep the record's own defaults; the worked example expects minor
  // type, list_len and method to be listed as 0.
  net_header_rec header;
  header.tosys = p.tosys;
  header.touser = p.touser;
  header.fromsys = p.fromsys;
  header.fromuser = p.fromuser;
  // The type has to agree with the text laid out above: 7 goes with a leading destination name, 2
  // with a user number in the header and no name. Both choices test touser, so keep them in step.
  header.main_type = p.touser == 0 ? 7 : 2;
  header.daten = p.daten;
  // length counts the text alone, without the 24-byte header. A non-zero adjustment makes the
  // header disagree with the text that really follows: with -1 the default packet claims 274 bytes
  // but carries 275, leaving one stray byte behind the packet.
  header.length = static_cast<std::uint32_t>(static_cast<long>(text.size()) + length_adjustment);
  auto bytes = encode_net_header(header);
  // The pointer and size form of the constructor is needed because the encoded header holds zero
  // bytes, at which a plain C string conversion would stop.
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()) + text;
}

// Runs list_packets over bytes held in memory, so framing and layout can be tested without files.
// listing is replaced, not appended to, which lets a test use the same string for several walks.
// An art set given in options is held by pointer and has to outlive the call.
PacketWalk walk(const std::string& file, std::string& listing, const ListingOptions& options = {}) {
  std::istringstream in(file);
  std::ostringstream out;
  PacketWalk result = list_packets(in, out, options);
  listing = out.str();
  return result;
}

/// The machine's local time zone set to `tz` (a POSIX TZ, which needs no
/// zone files) while it lives.
class LocalZone {
 public:
  // The old value is copied into a string before setenv, since the pointer from getenv may no
  // longer be valid once the environment changes. tzset then makes the C library take up the new
  // zone.
  explicit LocalZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    ::setenv("TZ", tz, 1);
    ::tzset();
  }
  // Restores the zone even when an ASSERT leaves the test early, so a later test does not inherit
  // it. A TZ that was unset is removed again and not set to an empty string, because the two can
  // mean different zones.
  ~LocalZone() {
    if (old_) ::setenv("TZ", old_->c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
  }

 private:
  // Empty when TZ was not set at construction, which is a different state from TZ being set to "".
  std::optional<std::string> old_;
};

// Compares the whole listing, so the order of the lines, their padding and the totals are all
// fixed here; later tests look just for the lines they concern. With walk's default options no
// gift line appears, as no art set is given to compare with.
TEST(WlboardPackets, ListsTheWorkedExample) {
  LocalZone utc("UTC0");
  std::string file = packet_bytes(GiftPacket{});
  // An ASSERT, because the lengths and totals expected below mean nothing if the packet built by
  // hand has another size.
  ASSERT_EQ(file.size(), 299u);  // 24 + 275, as the packet format gives it
  std::string listing;
  PacketWalk result = walk(file, listing);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.packets, 1u);
  EXPECT_EQ(listing,
            "Packet 1 at offset 0\n"
            "  to user    : SYSOP\n"
            "  to node    : @12 (user number 0)\n"
            "  from       : node @1, user #0 (anonymous)\n"
            "  type       : main 7 (e-mail by name), minor 0\n"
            "  sent       : 2001-03-15 13:45:07 UTC+00:00 (daten 984663907)\n"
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
  // The zone is fixed because the "sent" line shows local time; without it the result would depend
  // on the machine.
  LocalZone utc("UTC0");
  GiftPacket packet;
  // Setting the number drops "SYSOP" and its NUL from the text, 6 bytes, so the file shrinks from
  // 299 to 293 and the length from 275 to 269. The type changes to main 2 as well.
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
            "  from       : node @1, user #0 (anonymous)\n"
            "  type       : main 2 (e-mail to a user number), minor 0\n"
            "  sent       : 2001-03-15 13:45:07 UTC+00:00 (daten 984663907)\n"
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

// The art may hold the same bytes that separate the texts, so a split that simply took the next CR
// LF after the date would cut it short. These cases check the art's size and the fields on both
// sides of it with empty, awkward and very large contents.
TEST(WlboardPackets, SplitsTextsWhateverTheArtHolds) {
  struct Case {
    const char* name;
    GiftPacket packet;
    std::string expect_line;
  };
  // An empty name still leaves its NUL in the text, so the packet stays well formed and the user
  // is listed as nothing after the colon.
  GiftPacket empty_alias;
  empty_alias.alias = "";
  GiftPacket empty_art;
  empty_art.art = "";
  GiftPacket separators_in_art;
  // The explicit count of 10 keeps the two NULs, at which a conversion from a plain literal would
  // stop. Together with the three bytes added after it the art is 13 bytes, the size the listing
  // has to report even though it contains three CR LF pairs.
  separators_in_art.art = std::string("\r\n\r\n\0\r\n\xFF\x1A\0", 10) + "\xC9\xCD\xBB";
  GiftPacket big_art;
  big_art.art = std::string(300000, '\xDB');
  GiftPacket signed_note;
  // A non-zero fromuser is what takes "(anonymous)" off the "from" line. The same packet serves
  // three of the cases below, each looking at a different line.
  signed_note.fromuser = 12;
  // The single backslash is listed as two, which keeps a real backslash apart from one that
  // introduces an escape such as \x82. The expected literal therefore has four.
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
    // Each expected line starts with its two-space indent and ends in a newline, so a longer value
    // that merely begins the same way does not pass.
    EXPECT_NE(listing.find(c.expect_line), std::string::npos) << c.name << "\n" << listing;
  }
}

// Out through FTN, the address inside the last parentheses is where it goes;
// without one WWIV's exporter drops the packet, which the listing says.
TEST(WlboardPackets, ShowsAnFtnGiftsAddress) {
  // The rows vary the name and the destination system. "Joe (x) (021:2/100)" shows that the last
  // parentheses count and that the leading zero is dropped, giving 21:2/100. An unclosed
  // parenthesis or a missing node number gives no address. The final row has a good address but
  // goes to system 12, so no address line is expected.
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
    // The user, address and node lines are joined into one search string. That way an empty shown
    // proves that nothing stands between the user and node lines, which a search for the address
    // line alone could not show.
    const std::string expected = "  to user    : " + c.alias + "\n" + c.shown + "  to node    : @" +
                                 std::to_string(c.tosys) + " (user number 0)\n";
    EXPECT_NE(listing.find(expected), std::string::npos) << c.alias << "\n" << listing;
  }
}

// Each gift names its network in its title; a title laid out otherwise names none.
TEST(WlboardPackets, NamesTheNetworkATitleNames) {
  // The name has to stand between "from the " and " Tansywick!". With nothing between them, or
  // with another sentence, the network line is left out and not shown empty. A name holding the
  // byte 0x7F still counts, and that byte is printed as an escape.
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
    // The title passes through printable_bytes here just as the listing escapes it, so the row
    // with 0x7F compares equal. Including the start of the sender line makes an unexpected network
    // line fail the rows that expect none.
    const std::string expected = "  title      : " + printable_bytes(c.title) + "\n" + c.shown + "  sender     : ";
    EXPECT_NE(listing.find(expected), std::string::npos) << c.title << "\n" << listing;
  }
}

// The start of a packet is known only from the length of the one before it, so a second packet
// found at the right offset shows that the first was consumed exactly.
TEST(WlboardPackets, WalksSeveralPacketsAndAnEmptyFile) {
  GiftPacket second;
  // A name made of digits is still a name: touser stays 0, so the listing shows 42 and not #42.
  second.alias = "42";
  second.art = std::string(7, '\xB1');
  std::string file = packet_bytes(GiftPacket{}) + packet_bytes(second);
  std::string listing;
  PacketWalk result = walk(file, listing);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.packets, 2u);
  // bytes has to cover both packets, headers included. The first is 299 bytes, which is also the
  // offset at which the second is reported.
  EXPECT_EQ(result.bytes, file.size());
  EXPECT_NE(listing.find("Packet 2 at offset 299\n  to user    : 42\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("2 packets, " + std::to_string(file.size()) + " bytes\n"), std::string::npos);

  // An empty file is a valid file of no packets, not a header cut short, so there is no error and
  // the totals line still appears. Reusing listing works because walk overwrites it.
  result = walk("", listing);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(listing, "0 packets, 0 bytes\n");
}

// Framing depends on the header's length alone, while the layout concerns what is inside the text.
// A text that cannot be split is therefore reported in the listing, and the walk goes on to count
// the packet and leaves its own error empty.
TEST(WlboardPackets, TextNotLaidOutAsGiftMailIsSaidSoButFramingHolds) {
  using namespace std::string_literals;
  // The s suffix keeps the embedded NULs, as it does for the rows below that contain them. Here a
  // NUL stands before each CR LF, and the split fails at the sender line, the first field that has
  // to end in a bare CR LF.
  const std::string kOldLayout = "SYSOP\0TITLE\0SENDER\0\r\n03/15/01 13:45:07\0\r\nart\0\r\nNOTE\0\r\nFROM\0\r\n\0\r\n"s;
  // Each row breaks a later part of the layout than the rows before it or breaks it in another
  // way, and names the first problem the listing should report. In the last row three parts end in
  // CR LF where packet_bytes writes five, which leaves no room for art between the date and the
  // closing lines.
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
    // The length matches the text exactly, so the framing is sound and whatever is reported comes
    // from the layout.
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

// The time a gift was sent, in the same local time as the sysop's log, and
// the zone's offset then, summer time counted.
TEST(WlboardPackets, ShowsDatenInTheLocalTimeOfTheLogWithTheZone) {
  // In a POSIX TZ the sign is reversed: XST-1:30 lies 1 hour 30 minutes ahead of UTC. So
  // 978307199, which is 2000-12-31 23:59:59 UTC, is shown as 01:29:59 on the next day with
  // UTC+01:30. The value 4294967295 is the largest a 32-bit field holds and must come out as a
  // date in 2106, not as one before 1970.
  struct Case {
    const char* tz;
    std::uint32_t daten;
    const char* line;
  } cases[] = {
      {"UTC0", 0, "  sent       : 1970-01-01 00:00:00 UTC+00:00 (daten 0)\n"},
      {"UTC0", 4294967295u, "  sent       : 2106-02-07 06:28:15 UTC+00:00 (daten 4294967295)\n"},
      {"XST-1:30", 978307199, "  sent       : 2001-01-01 01:29:59 UTC+01:30 (daten 978307199)\n"},
      {"XST-5:45", 0, "  sent       : 1970-01-01 05:45:00 UTC+05:45 (daten 0)\n"},
      // 2001-01-09 00:26:40 UTC, in winter, and 2001-07-01 12:00:00 UTC, in summer.
      {"EST5EDT,M4.1.0,M10.5.0", 979000000, "  sent       : 2001-01-08 19:26:40 UTC-05:00 (daten 979000000)\n"},
      {"EST5EDT,M4.1.0,M10.5.0", 993988800, "  sent       : 2001-07-01 08:00:00 UTC-04:00 (daten 993988800)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tz);
    // Made inside the loop so that the earlier zone is restored before the next row sets its own.
    LocalZone zone(c.tz);
    GiftPacket packet;
    packet.daten = c.daten;
    std::string listing;
    walk(packet_bytes(packet), listing);
    EXPECT_NE(listing.find(c.line), std::string::npos) << listing;
  }
}

// Every kind's packet has the same title: the listing tells the kind by the
// art, compared with the board's art files as they are now.
TEST(WlboardPackets, NamesEachGiftByTheMenuNameOfTheArtItCarries) {
  // The art is compared in the form in which the door sends it, not byte for byte with the file on
  // disk. The files below are chosen so that each kind of change is met at least once, and the
  // cases then give the art as it would stand in a packet.
  const std::string dir = make_temp_dir();
  fixture::BoardFixture board(dir);
  const std::string big(300000, '\xDB');  // more than one read of the packet
  board.write_art("WLFLOWER.WLX", "flowers\r\n\0\r\n"s);
  board.write_art("WLSMILEE.WLX", big);
  // An empty art file counts as readable art, so a packet without art is matched to this kind and
  // not reported as unknown.
  board.write_art("WLCONGRT.WLX", "");
  // Two kinds share one drawing, so the art cannot tell them apart; the listing then has to give
  // both names joined by "or".
  board.write_art("WLLOVENT.WLX", "the same drawing");
  board.write_art("wlgetwel.wlx", "the same drawing");  // a name in lower case is the same file
  // As the door sends these: no editor's record, a NUL as a space; on FTN
  // after a reset, with CP437 look-alikes for '|' and 0x8D.
  board.write_art("WLSYMPAT.WLX", testing::as_saved_by_an_editor("with sympathy\0"s));
  board.write_art("WLFRIEND.WLX", "friends | forever\x8D");
  board.write_art("WLTHANKY.WLX", "\x1B[0mthanks");
  // As WWIV's reader needs them: colour codes as SGR, LF-only line ends with
  // a CR, and the bytes a reader acts on as their stand-ins.
  board.write_art("WLHOLDAY.WLX", "\x03" "1happy\nholidays\n");
  board.write_art("WLBIRTHD.WLX", "\x01 cake \x1A!");
  // Read after the last write_art, so that the files of this test are there to be found. The loop
  // shares this one object between its walks.
  const BoardArt art = read_board_art(board.host_path("WRENLOW"));
  struct Case {
    const char* name;
    std::string art;
    std::string line;
  };
  // The FTN rows carry the reset in front and the look-alikes 0xB3 and 0xA1, while the WWIVnet
  // rows keep the '|' and 0x8D as they are. Art that already opens with a reset has two of them on
  // FTN and must still match. The last two rows are near misses: one has the same 300000 bytes but
  // for the last, the other is just the beginning of a file, so neither the length nor a prefix is
  // enough.
  const std::vector<Case> cases = {
      {"flowers, separators in the art", "flowers\r\n\0\r\n"s, "  gift       : Flowers\n"},
      {"art larger than any buffer", big, "  gift       : Smilee Face Note\n"},
      {"no art at all", "", "  gift       : Congratulations\n"},
      {"two kinds drawn alike", "the same drawing", "  gift       : Love Note or Get Well Note\n"},
      {"art an editor saved", "with sympathy ", "  gift       : Sympathy Note\n"},
      {"art with a pipe, on WWIVnet", "friends | forever\x8D", "  gift       : Friendship Note\n"},
      {"art with a pipe, on FTN", "\x1B[0mfriends \xB3 forever\xA1", "  gift       : Friendship Note\n"},
      {"art opening with a reset, on WWIVnet", "\x1B[0mthanks", "  gift       : Thank You Note\n"},
      {"art opening with a reset, on FTN", "\x1B[0m\x1B[0mthanks", "  gift       : Thank You Note\n"},
      {"no art, on FTN", "\x1B[0m", "  gift       : Congratulations\n"},
      {"art with colour codes and LF-only lines", "\x1B[0;1;36mhappy\r\nholidays\r\n", "  gift       : Holiday Note\n"},
      {"art with bytes a reader acts on", "\xE9 cake >!", "  gift       : Birthday Note\n"},
      {"one byte changed", big.substr(1) + "\xDC", "  gift       : none of the ten: its art is like no art file in " +
                                                      board.host_path("WRENLOW") + " now\n"},
      {"the start of an art file", "flowers", "  gift       : none of the ten: its art is like no art file in " +
                                                 board.host_path("WRENLOW") + " now\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GiftPacket packet;
    packet.art = c.art;
    std::string listing;
    ListingOptions options;
    // A pointer, not a copy: art stays alive beyond the loop, as the walks need.
    options.art = &art;
    // The same packet is given twice to check that naming the first gift leaves nothing behind
    // that would spoil the match for the second.
    EXPECT_EQ(walk(packet_bytes(packet) + packet_bytes(packet), listing, options).error, "");
    // After the packet's first line, for each of the two.
    const std::string first = "Packet 1 at offset 0\n" + c.line;
    EXPECT_TRUE(listing.starts_with(first)) << listing;
    // The search starts beyond the first packet's lines, so it can succeed only through the second
    // packet's own gift line.
    EXPECT_NE(listing.find(c.line, first.size()), std::string::npos) << listing;
  }

  // This directory does not exist. The listing must then say that the kind is not known and why,
  // which differs from art that was compared and found to be like none.
  const BoardArt none = read_board_art(dir + "/NOWHERE");
  ListingOptions without_art;
  without_art.art = &none;
  std::string listing;
  walk(packet_bytes(GiftPacket{}), listing, without_art);
  EXPECT_NE(listing.find("  gift       : not known: no art file of the ten can be read in " + dir + "/NOWHERE\n"),
            std::string::npos)
      << listing;
  std::filesystem::remove_all(dir);
}

// The note and signature carry their colour as SGR sequences, and letters of
// code page 437: shown as the terminal can show them, never as raw escapes
// where it cannot.
TEST(WlboardPackets, ShowsTheNoteAndSignatureInTheTerminalsStyle) {
  // The note holds two sorts of escape sequence. The ones ending in "m" set colours and may be
  // passed on or dropped, while \x1B[2J would clear the screen and has to appear as visible text
  // in each of the four styles.
  GiftPacket packet;
  packet.note = "\x1B[0;1;34m[\x1B[0;1;36mMessage\x1B[0;1;34m]:  Caf\x82 \x1B[2J";
  packet.signature = "\x1B[0;1;34m[\x1B[0;1;36mFrom   \x1B[0;1;34m]:  \x8E" "LFRIC #12 @1";
  // The style's two flags are colour and UTF-8, in that order. Without colour the SGR sequences
  // vanish from the text; with it they are kept and a reset is added at the end of the line, so
  // the colour does not run on. Without UTF-8 the byte 0x82 becomes the four characters \x82, with
  // it the letter é.
  struct Case {
    const char* name;
    TextStyle style;
    std::string note;
    std::string signature;
  } cases[] = {
      {"plain", {false, false}, "[Message]:  Caf\\x82 \\x1B[2J", "[From   ]:  \\x8ELFRIC #12 @1"},
      {"colour", {true, false},
       "\x1B[0;1;34m[\x1B[0;1;36mMessage\x1B[0;1;34m]:  Caf\\x82 \\x1B[2J\x1B[0m",
       "\x1B[0;1;34m[\x1B[0;1;36mFrom   \x1B[0;1;34m]:  \\x8ELFRIC #12 @1\x1B[0m"},
      {"UTF-8", {false, true}, "[Message]:  Caf\u00e9 \\x1B[2J", "[From   ]:  \u00c4LFRIC #12 @1"},
      {"colour and UTF-8", {true, true},
       "\x1B[0;1;34m[\x1B[0;1;36mMessage\x1B[0;1;34m]:  Caf\u00e9 \\x1B[2J\x1B[0m",
       "\x1B[0;1;34m[\x1B[0;1;36mFrom   \x1B[0;1;34m]:  \u00c4LFRIC #12 @1\x1B[0m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListingOptions options;
    options.style = c.style;
    std::string listing;
    walk(packet_bytes(packet), listing, options);
    // The newline is part of the search, so a reset that is missing or left over at the end of the
    // line makes the test fail.
    EXPECT_NE(listing.find("  note       : " + c.note + "\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("  signature  : " + c.signature + "\n"), std::string::npos) << listing;
  }
}

// Where the output goes decides the style: a terminal that says it has
// colour, a locale in UTF-8; a pipe or a file gets plain ASCII.
TEST(WlboardPackets, ChoosesColourAndUtf8ByTheTerminal) {
  // The two decisions are separate on a terminal: an empty or "dumb" TERM, or a "1" as the third
  // value, turns off colour but leaves UTF-8 on. Both spellings, UTF-8 and utf8, have to be
  // recognised. In the last row the output is no terminal, and that turns off both whatever TERM
  // and the locale say.
  struct Case {
    OutputFacts facts;
    bool colour, utf8;
  } cases[] = {
      {{true, "xterm-256color", "", "en_GB.UTF-8"}, true, true},
      {{true, "xterm", "", "C.utf8"}, true, true},
      {{true, "xterm", "", "de_DE.ISO-8859-1"}, true, false},
      {{true, "xterm", "", ""}, true, false},
      {{true, "dumb", "", "C.UTF-8"}, false, true},
      {{true, "", "", "C.UTF-8"}, false, true},
      {{true, "xterm", "1", "C.UTF-8"}, false, true},
      {{false, "xterm", "", "C.UTF-8"}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.facts.term + " " + c.facts.locale + (c.facts.terminal ? " terminal" : " pipe"));
    TextStyle style = style_for(c.facts);
    EXPECT_EQ(style.colour, c.colour);
    EXPECT_EQ(style.utf8, c.utf8);
  }
}

// By default a sysop reads a line a gift: the file, the gift's kind, to
// whom and where, from whom, and when, in the log's local time.
TEST(WlboardPackets, ALinePerGiftTellsKindWhomWhereFromWhomAndWhen) {
  // The default packet was sent at 13:45:07 UTC, so this zone, 1 hour 30 minutes ahead, gives the
  // 15:15:07 in the lines below.
  LocalZone zone("XST-1:30");
  const std::string dir = make_temp_dir();
  fixture::BoardFixture board(dir);
  board.write_art("WLFLOWER.WLX", "flowers");
  // The same drawing is written for two kinds on purpose, so that one line has to name both.
  board.write_art("WLLOVENT.WLX", "hearts");
  board.write_art("WLGETWEL.WLX", "hearts");
  const BoardArt art = read_board_art(board.host_path("WRENLOW"));
  GiftPacket flowers;
  flowers.art = "flowers";
  // These packets are copies of one another with a few fields changed, so the order of the
  // assignments matters: ftn_nowhere takes over system 32765 from ftn and differs from it only in
  // its alias.
  GiftPacket to_number = flowers;
  to_number.touser = 2;
  to_number.fromuser = 12;
  to_number.fromsys = 7;
  to_number.title = "A gift for you from the ARPANET Tansywick!";
  GiftPacket ftn = flowers;
  ftn.tosys = 32765;
  ftn.alias = "Joe Bloggs (21:2/100.5@fsxnet)";
  GiftPacket ftn_nowhere = ftn;
  ftn_nowhere.alias = "Joe";
  GiftPacket alike = flowers;
  alike.art = "hearts";
  // 0x82 is a code page 437 letter. The default style is plain, so the line has to show it as an
  // escape inside the quoted name.
  alike.alias = "Caf\x82 Owner";
  GiftPacket unknown = flowers;
  unknown.art = "something else";
  unknown.title = "Another title";
  struct Case {
    const char* name;
    std::string packet;
    std::string line;
  } cases[] = {
      {"by name", packet_bytes(flowers),
       "PWRENLOW.NET: Flowers to \"SYSOP\" @12 on TESTNET, from an anonymous caller @1, sent 2001-03-15 15:15:07\n"},
      {"to a user number", packet_bytes(to_number),
       "PWRENLOW.NET: Flowers to user #2 @12, from user #12 @7, sent 2001-03-15 15:15:07\n"},
      {"by FTN", packet_bytes(ftn),
       "PWRENLOW.NET: Flowers to \"Joe Bloggs (21:2/100.5@fsxnet)\" at 21:2/100.5@fsxnet (FTN netmail), from an "
       "anonymous caller @1, sent 2001-03-15 15:15:07\n"},
      {"by FTN to no address", packet_bytes(ftn_nowhere),
       "PWRENLOW.NET: Flowers to \"Joe\" (no FTN address, so WWIV's FTN exporter drops this packet), from an "
       "anonymous caller @1, sent 2001-03-15 15:15:07\n"},
      {"two kinds drawn alike, CP437 in the name", packet_bytes(alike),
       "PWRENLOW.NET: Love Note or Get Well Note to \"Caf\\x82 Owner\" @12 on TESTNET, from an anonymous caller "
       "@1, sent 2001-03-15 15:15:07\n"},
      {"art like none, a title naming no network", packet_bytes(unknown),
       "PWRENLOW.NET: a gift of unknown kind to \"SYSOP\" @12, from an anonymous caller @1, sent 2001-03-15 "
       "15:15:07\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The gift's kind needs art, and the name at the start of the line comes from options.file:
    // list_packets is handed a stream and cannot know what the file is called.
    ListingOptions options;
    options.art = &art;
    options.detail = Detail::line_per_gift;
    options.file = "PWRENLOW.NET";
    std::string listing;
    EXPECT_EQ(walk(c.packet + c.packet, listing, options).error, "");
    // The packet is passed twice and the whole output has to be exactly two equal lines. This also
    // shows that no heading, blank line or total is printed in this mode.
    EXPECT_EQ(listing, c.line + c.line);
  }

  // A text that is no gift mail is said so, on its line; the totals are the caller's.
  net_header_rec header;
  // daten is not set here, and the expected time of 01:30:00 on 1970-01-01 is second 0 in this
  // test's zone. The length of 5 fits "hello", so the framing holds and just the text fails to be
  // gift mail. The system and user numbers are still shown, as they come from the header.
  header.tosys = 5;
  header.fromuser = 3;
  header.fromsys = 9;
  header.main_type = 7;
  header.length = 5;
  auto bytes = encode_net_header(header);
  ListingOptions options;
  options.detail = Detail::line_per_gift;
  options.file = "p1.net";
  std::string listing;
  EXPECT_EQ(walk(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()) + "hello", listing, options)
                .error,
            "");
  EXPECT_EQ(listing, "p1.net: packet 1 is no gift mail (no end to the destination user), to @5, from user #3 @9, "
                     "sent 1970-01-01 01:30:00\n");
  // An empty file gives no output at all in this mode, in contrast to the "0 packets, 0 bytes" of
  // the detailed listing.
  EXPECT_EQ(walk("", listing, options).error, "");
  EXPECT_EQ(listing, "");
  std::filesystem::remove_all(dir);
}

// When the bytes do not add up the walk stops, and the error gives the offset at which the
// unfinished packet began, not the one at which the data ran out. The packets before it still
// count.
TEST(WlboardPackets, BrokenFramingNamesTheOffset) {
  const std::string good = packet_bytes(GiftPacket{});  // 299 bytes
  struct Case {
    const char* name;
    std::string file;
    // How many packets were read completely before the break. With a length one too small the
    // first packet counts as whole, since 24 + 274 bytes are there; the byte left over at offset
    // 298 then looks like the start of a second header.
    std::size_t whole_packets;
    std::string error;
  };
  // The counts follow from a 24-byte header and 275 bytes of text. A file cut to 298 bytes leaves
  // 298 - 24 = 274 for the text, and 100 bytes of a second packet leave 76. A header is incomplete
  // even at 23 bytes.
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
  // Stays -1 unless the command ended by itself, so a run killed by a signal cannot be mistaken
  // for one of the exit statuses the tests expect.
  int status = -1;
  std::string out;
  std::string err;
};

/// wlboard packets with `options` in front of `file`, its output in `dir`;
/// run in `cwd` when given.
CommandRun run_packets(const std::string& dir, const std::string& file, const std::string& options = "",
                       const std::string& cwd = "") {
  // The paths are in single quotes, so the backslashes of a DOS path reach the program untouched;
  // a path containing a single quote would break the command. options is left unquoted so that the
  // shell splits it into separate arguments. The redirections are opened after the cd, so when cwd
  // is given, dir has to be an absolute path or out and err would land somewhere else.
  std::string command = (cwd.empty() ? "" : "cd '" + cwd + "' && ") + std::string("'") + WLBOARD_BINARY +
                        "' packets " + options + " '" + file + "' >'" + dir + "/out' 2>'" + dir + "/err'";
  int raw = std::system(command.c_str());
  CommandRun run;
  // system returns a wait status, not the exit code itself, so it has to be unpacked before it can
  // be compared with 0, 1 or 2.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = read_file(dir + "/out");
  run.err = read_file(dir + "/err");
  return run;
}

void write_bytes(const std::string& path, const std::string& bytes) {
  // The stream is a temporary and closes at the end of this statement, so the bytes are written
  // out before a command started on the next line reads the file. Binary mode keeps CR LF pairs
  // and NULs as given.
  std::ofstream(path, std::ios::binary) << bytes;
}

// The exit status tells three outcomes apart: 0 when the file was read through, 1 when its framing
// is broken and 2 when it cannot be opened. Errors go to the error output, so a good file must
// leave that empty.
TEST(WlboardPacketsCommand, ExitStatusAndMessages) {
  std::string dir = make_temp_dir();
  std::string good = packet_bytes(GiftPacket{});
  write_bytes(dir + "/GOOD.NET", good + good);
  // The second packet keeps 290 of its 299 bytes. Less the 24 of the header that leaves 266, the
  // number the message has to give.
  write_bytes(dir + "/SHORT.NET", good + good.substr(0, 290));
  // The header claims 275 + 40 = 315 bytes of text in a file that holds 275, so not even the first
  // packet is whole.
  write_bytes(dir + "/LONG.NET", packet_bytes(GiftPacket{}, 40));

  CommandRun run = run_packets(dir, dir + "/GOOD.NET");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("2 packets, 598 bytes\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.err, "");

  run = run_packets(dir, dir + "/SHORT.NET");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("offset 299: packet 2: length 275 but only 266 bytes"), std::string::npos) << run.err;
  // What was read before the break is still listed and totalled, although the command ends with
  // status 1.
  EXPECT_NE(run.out.find("1 packet, 299 bytes\n"), std::string::npos) << run.out;

  run = run_packets(dir, dir + "/LONG.NET");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("offset 0: packet 1: length 315"), std::string::npos) << run.err;

  run = run_packets(dir, dir + "/MISSING.NET");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "wlboard: cannot open " + dir + "/MISSING.NET: No such file or directory\n");
  std::filesystem::remove_all(dir);
}

// A network directory: every file the network software takes (p*.net in any
// letter case) is listed in name order, and nothing else.
TEST(WlboardPacketsCommand, ListsEveryOutboundFileOfANetworkDirectory) {
  std::string dir = make_temp_dir();
  std::string good = packet_bytes(GiftPacket{});
  write_bytes(dir + "/PWRENLOW.NET", good + good);
  write_bytes(dir + "/pwrn0001.net", good);
  // Sorts before the other two, so the listing meets the damaged file first and has to go on to
  // the good ones after it.
  write_bytes(dir + "/P1.NET", good.substr(0, 100));
  // Each of these misses the p*.net pattern in another way: the wrong ending, a different first
  // letter, a p that is not at the start, and an extra letter at the end.
  for (const char* other : {"/wrenlow-abc123.tmp", "/BBSDATA.NET", "/XP.NET", "/PWRENLOW.NETX"})
    write_bytes(dir + other, good);
  // The name fits the pattern, but it is a directory and so must not be listed.
  std::filesystem::create_directory(dir + "/PDIR.NET");
  // The captured output goes to a directory of its own, so that the command does not add files to
  // the one it is listing.
  const std::string out_dir = make_temp_dir();

  CommandRun run = run_packets(out_dir, dir, "--verbose");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "wlboard: " + dir + "/P1.NET: offset 0: packet 1: length 275 but only 76 bytes follow "
                     "the header before the end of the file\n");
  // The searches are chained, each starting at the place found by the one before where the order
  // matters. Together they show that the files come in name order and that the second packet
  // belongs to PWRENLOW.NET.
  std::size_t cut = run.out.find("P1.NET:\n0 packets, 0 bytes\n");
  std::size_t two = run.out.find("PWRENLOW.NET:\nPacket 1 at offset 0\n");
  std::size_t second = run.out.find("Packet 2 at offset 299\n", two);
  std::size_t one = run.out.find("2 packets, 598 bytes\npwrn0001.net:\nPacket 1 at offset 0\n", second);
  EXPECT_EQ(cut, 0u) << run.out;
  EXPECT_NE(two, std::string::npos) << run.out;
  EXPECT_NE(second, std::string::npos) << run.out;
  EXPECT_NE(one, std::string::npos) << run.out;
  // The damaged file counts as a file but adds no packets or bytes: the total is 598 + 299 = 897
  // bytes in 3 packets. That is why removing it below changes only the number of files.
  EXPECT_TRUE(run.out.ends_with("1 packet, 299 bytes\n3 files, 3 packets, 897 bytes waiting in " + dir + "\n"))
      << run.out;
  EXPECT_EQ(run.out.find("PDIR"), std::string::npos);

  std::filesystem::remove(dir + "/P1.NET");
  run = run_packets(out_dir, dir, "--verbose");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.out.ends_with("2 files, 3 packets, 897 bytes waiting in " + dir + "\n")) << run.out;

  const std::string empty = make_temp_dir();
  run = run_packets(out_dir, empty);
  // A directory with nothing waiting is a success, with a total of zeros.
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "0 files, 0 packets, 0 bytes waiting in " + empty + "\n");
  for (const std::string& made : {dir, out_dir, empty}) std::filesystem::remove_all(made);
}

// The door sends a gift in a visit; the listing must read its packet back.
// The art, one line of 100 columns, goes after a 4-byte reset for WWIV's
// reader, which the listing counts with it.
TEST(WlboardPacketsCommand, ListsThePacketAVisitWrote) {
  std::string dir = make_temp_dir();
  fixture::BoardFixture board(dir);
  net_networks_rec network{"TESTNET", "NET\\", 1};
  board.write_configured_board(network, {1, 12});
  // Plain shading bytes with no line end, so the art's size in the packet is easy to work out: 100
  // + 4 = 104.
  board.write_art("WLFLOWER.WLX", std::string(100, '\xB0'));
  // Welcome key, gift 1, user SYSOP on node 12, no note, anonymous, closing key, quit.
  testing::run_door(dir, " 1SYSOP\r12\rny Q");

  // host_path turns the board's DOS path into the path of the file on this machine, which is what
  // the command needs here.
  CommandRun run = run_packets(dir, board.host_path("NET\\PWRENLOW.NET"), "--verbose");
  EXPECT_EQ(run.status, 0) << run.err;
  CommandRun listed = run_packets(dir, board.host_path("NET"), "--verbose");
  EXPECT_EQ(listed.status, 0) << listed.err;
  // Listing the directory must give the same text for this file as listing the file by itself,
  // with the name put in front and the directory's total behind.
  EXPECT_TRUE(listed.out.starts_with("PWRENLOW.NET:\n" + run.out)) << listed.out;
  EXPECT_TRUE(listed.out.ends_with("1 file, 1 packet, 359 bytes waiting in " + board.host_path("NET") + "\n"))
      << listed.out;
  // The art is compared with the board's file although the packet carries the extra reset, so the
  // gift is still named Flowers. The length of 335 and the header's 24 bytes make up the 359 of
  // the total.
  for (const char* line : {"Packet 1 at offset 0\n  gift       : Flowers\n  to user    : SYSOP\n",
                           "  to node    : @12 (user number 0)\n",
                           "  from       : node @1, user #0 (anonymous)\n", "  length     : 335\n",
                           "  title      : A gift for you from the TESTNET Tansywick!\n",
                           "  sender     : Wrenlow v1.03 on TESTNET @1\n", "  art        : 104 bytes\n",
                           "  signature  : [From   ]:  <Anonymous>\n",
                           "1 packet, 359 bytes\n"})
    EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
  std::filesystem::remove_all(dir);
}
// A sysop lists what a caller sent: the kind as the menu named it, the time
// as the log gives it, the note as text in whatever the output can show.
TEST(WlboardPacketsCommand, ShowsAVisitsGiftAsTheLogTellsIt) {
  // Set before the programs are started, because a child process takes over TZ from the
  // environment as it is at that moment.
  LocalZone zone("XST-1:30");  // for the door and wlboard alike
  const std::string dir = make_temp_dir();
  fixture::BoardFixture board(dir);
  board.write_configured_board({"TESTNET", "NET\\", 1}, {1, 12});
  board.write_art("WLFLOWER.WLX", "flowers");
  board.write_art("WLSMILEE.WLX", "a smile");
  // Welcome key, gift 3 to SYSOP on 12 with a note, signed, closing key, quit.
  testing::run_door(dir, " 3SYSOP\r12\ryCaf\x82\rnxq");
  const std::string log = read_file(dir + "/WRENLOW.LOG");
  // ASSERTs, because the checks below borrow the time from this log and are meaningless unless the
  // visit really sent the gift.
  ASSERT_NE(log.find("sent Smilee Face Note to \"SYSOP\" @12, "), std::string::npos) << log;
  ASSERT_TRUE(log.ends_with(" bytes in NET\\PWRENLOW.NET\n")) << log;

  // Away from a terminal: plain ASCII, whatever the environment says.
  CommandRun plain = run_packets(dir, board.host_path("NET"), "--verbose");
  EXPECT_EQ(plain.status, 0) << plain.err;
  EXPECT_NE(plain.out.find("PWRENLOW.NET:\nPacket 1 at offset 0\n  gift       : Smilee Face Note\n"),
            std::string::npos)
      << plain.out;
  // The first 19 characters of the log are its date and time, in the form 2001-03-15 13:45:07. The
  // time of a real visit is not known in advance, so it is taken from there, and the search stops
  // before the daten value itself.
  EXPECT_NE(plain.out.find("  sent       : " + log.substr(0, 19) + " UTC+01:30 (daten "), std::string::npos)
      << log << plain.out;
  EXPECT_NE(plain.out.find("  from       : node @1, user #1\n"), std::string::npos) << plain.out;
  EXPECT_NE(plain.out.find("  note       : [Message]:  Caf\\x82\n"), std::string::npos) << plain.out;
  EXPECT_EQ(plain.out.find('\x1b'), std::string::npos) << plain.out;

  // The output still goes to a file here, so the two options have to win over the choice that gave
  // plain text above.
  CommandRun forced = run_packets(dir, board.host_path("NET"), "--verbose --colour --utf8");
  EXPECT_NE(forced.out.find("  note       : \x1B[0;1;34m[\x1B[0;1;36mMessage\x1B[0;1;34m]:  Caf\u00e9\x1B[0m\n"),
            std::string::npos)
      << forced.out;

  // On a terminal: colour where TERM has it, UTF-8 where the locale is.
  struct Case {
    // The rows need at least two settings, since the trace below reads c.env[1]. LC_ALL is among
    // them each time and wins over LANG, which is why the third row gets no UTF-8 although LANG
    // names it.
    std::vector<std::string> env;
    std::vector<std::string> options;
    std::string note;
  };
  const std::string coloured = "\x1B[0;1;34m[\x1B[0;1;36mMessage\x1B[0;1;34m]:  Caf";
  const std::vector<Case> cases = {
      {{"TERM=xterm", "LC_ALL=C.UTF-8"}, {}, coloured + "\u00e9\x1B[0m"},
      {{"TERM=dumb", "LC_ALL=C.UTF-8"}, {}, "[Message]:  Caf\u00e9"},
      {{"TERM=xterm", "LC_ALL=C", "LANG=C.UTF-8"}, {}, coloured + "\\x82\x1B[0m"},
      {{"TERM=xterm", "LC_ALL=C.UTF-8", "NO_COLOR=1"}, {}, "[Message]:  Caf\u00e9"},
      {{"TERM=xterm", "LC_ALL=C.UTF-8"}, {"--no-colour", "--no-utf8"}, "[Message]:  Caf\\x82"},
  };
  for (const Case& c : cases) {
    // env first removes NO_COLOR and LC_CTYPE, so settings of the machine running the test cannot
    // decide the outcome. Its -u options have to come before the assignments, which in turn come
    // before the command.
    std::vector<std::string> argv = {"/usr/bin/env", "-u", "NO_COLOR", "-u", "LC_CTYPE"};
    argv.insert(argv.end(), c.env.begin(), c.env.end());
    argv.insert(argv.end(), {WLBOARD_BINARY, "packets", "--verbose"});
    argv.insert(argv.end(), c.options.begin(), c.options.end());
    argv.push_back(board.host_path("NET\\PWRENLOW.NET"));
    SCOPED_TRACE(c.env.front() + " " + c.env[1] + " " + std::to_string(c.options.size()) + " options");
    testing::PtySession terminal(argv, dir);
    EXPECT_EQ(terminal.wait_exit(), 0);
    // The line ends in CR LF here, not in the bare LF of the redirected runs, because the terminal
    // turns each newline the program writes into that pair.
    EXPECT_NE(terminal.screen().find("  note       : " + c.note + "\r\n"), std::string::npos) << terminal.screen();
  }
  std::filesystem::remove_all(dir);
}

// Without --verbose, a line a gift; the file as the log names it, a DOS
// path from the board directory, is the file the gift went into.
TEST(WlboardPacketsCommand, ByDefaultALineAGiftAndTheFileAsTheLogNamesIt) {
  LocalZone zone("XST-1:30");
  const std::string dir = make_temp_dir();
  fixture::BoardFixture board(dir);
  board.write_configured_board({"TESTNET", "NET\\", 1}, {1, 12});
  board.write_art("WLSMILEE.WLX", "a smile");
  testing::run_door(dir, " 3SYSOP\r12\ryCaf\x82\rnxq");
  const std::string log = read_file(dir + "/WRENLOW.LOG");
  const std::size_t in = log.rfind(" bytes in ");
  ASSERT_NE(in, std::string::npos) << log;
  // The text " bytes in " is 10 characters long, so the name starts at in + 10. Taking 11 off the
  // remaining length also leaves out the newline that ends the log.
  const std::string logged = log.substr(in + 10, log.size() - in - 11);
  ASSERT_EQ(logged, "NET\\PWRENLOW.NET");
  // Read from the file itself, since the size depends on what the door wrote and the totals have
  // to agree with it.
  const std::string size = std::to_string(read_file(board.host_path("NET\\PWRENLOW.NET")).size());
  // Shared by both runs below, which differ only in the name put in front and in the total.
  const std::string line =
      "Smilee Face Note to \"SYSOP\" @12 on TESTNET, from user #1 @1, sent " + log.substr(0, 19) + "\n";
  const std::string out_dir = make_temp_dir();

  // Run from the board directory, since the name in the log is relative to it. The output repeats
  // the name as it was typed, backslash included.
  CommandRun one = run_packets(out_dir, logged, "", dir);
  EXPECT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(one.err, "");
  EXPECT_EQ(one.out, "NET\\PWRENLOW.NET: " + line + "1 packet, " + size + " bytes\n");

  // The directory is called NET in the configuration and is asked for as "net": letter case must
  // not matter, and the total repeats it as typed. The files in it are given by their bare names.
  CommandRun all = run_packets(out_dir, "net", "", dir);
  EXPECT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(all.out, "PWRENLOW.NET: " + line + "1 file, 1 packet, " + size + " bytes waiting in net\n");

  // Each refusal says why.
  struct Case {
    const char* target;
    std::string said;
  } cases[] = {
      {"net/nonet", "wlboard: cannot open net/nonet: No such file or directory\n"},
      {"NET\\NOSUCH.NET", "wlboard: cannot open NET\\NOSUCH.NET: No such file or directory\n"},
      {"/dev/null", "wlboard: cannot open /dev/null: not a regular file\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    CommandRun refused = run_packets(out_dir, c.target, "", dir);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, c.said);
  }
  for (const std::string& made : {dir, out_dir}) std::filesystem::remove_all(made);
}

// An FTN gift's art goes out changed for WWIV's exporter (a reset in front,
// look-alikes for '|' and 0x8D): it is still the kind the caller chose.
TEST(WlboardPacketsCommand, NamesAnFtnGiftByTheArtItWasSentWith) {
  const std::string dir = make_temp_dir();
  fixture::BoardFixture board(dir, fixture::NameCase::Lower);
  const std::vector<fixture::Wwiv5Network> networks = fixture::standard_wwiv5_networks();
  board.write_wwiv5_board(networks, {1, 12, 42});
  board.write_wrenlow_cfg(fixture::wwiv5_wl_config(networks[1]));
  // The two drawings differ only in the 0x8D near the end, one of the bytes that is replaced on
  // the way out. Telling them apart therefore depends on comparing with the changed form of the
  // art, in which the look-alike still marks the difference.
  board.write_file_as_named("WRENLOW/WLBIRTHD.WLX", "\r\n| happy |#1 birthday\x8D\r\n");
  board.write_file_as_named("WRENLOW/WLFLOWER.WLX", "\r\n| happy |#1 birthday\r\n");
  testing::DoorOptions options;
  options.args = {dir + "/e/1/temp/chain.txt"};
  testing::run_door(dir, "x9Tansy Sysop\r1:99/7\rnnxq", options);
  const std::string packet = read_file(dir + "/net/fidonet/pwrenlow.net");
  // Makes sure the art really was changed before it is matched. Otherwise a plain comparison with
  // the file would name the gift too, and the test would show nothing.
  ASSERT_EQ(packet.find_first_of("\x8D"), std::string::npos) << "the art went out unchanged";
  ASSERT_EQ(packet.find("|#"), std::string::npos) << "the art went out unchanged";
  const std::string out_dir = make_temp_dir();
  CommandRun listed = run_packets(out_dir, dir + "/net/fidonet", "--verbose");
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_NE(listed.out.find("Packet 1 at offset 0\n  gift       : Birthday Note"), std::string::npos) << listed.out;
  for (const std::string& made : {dir, out_dir}) std::filesystem::remove_all(made);
}

// The art is found from the network directory up, as a WWIV 5 board lays
// it out, or in the directory --art names.
TEST(WlboardPacketsCommand, FindsTheBoardsArtAboveTheNetworkDirectoryOrWhereTold) {
  const std::string dir = make_temp_dir();
  fixture::BoardFixture board(dir, fixture::NameCase::Lower);
  board.write_wwiv5_board(fixture::standard_wwiv5_networks(), {1, 12, 42});
  // The same drawing is stored under one kind on the board and under another in a separate
  // directory. The name in the listing thus tells which of the two directories was read.
  board.write_file_as_named("WRENLOW/WLHOLDAY.WLX", "holly");
  board.write_file_as_named("elsewhere/WLBIRTHD.WLX", "holly");
  GiftPacket packet;
  packet.art = "holly";
  write_bytes(dir + "/net/wrennet/pwrenlow.net", packet_bytes(packet));
  const std::string out_dir = make_temp_dir();

  CommandRun found = run_packets(out_dir, dir + "/net/wrennet", "--verbose");
  EXPECT_EQ(found.status, 0) << found.err;
  EXPECT_NE(found.out.find("  gift       : Holiday Note\n"), std::string::npos) << found.out;
  // Given a single file, the search for the board starts from the place where that file lies, with
  // the same result as for its directory.
  CommandRun one_file = run_packets(out_dir, dir + "/net/wrennet/pwrenlow.net", "--verbose");
  EXPECT_NE(one_file.out.find("  gift       : Holiday Note\n"), std::string::npos) << one_file.out;
  // --art takes the place of the board's own art: the answer changes to Birthday Note although the
  // board above is still there to be found.
  CommandRun told = run_packets(out_dir, dir + "/net/wrennet", "--verbose --art '" + dir + "/elsewhere'");
  EXPECT_NE(told.out.find("  gift       : Birthday Note\n"), std::string::npos) << told.out;

  // Outside any board: the kind cannot be told, and the listing says how to tell it.
  const std::string loose = make_temp_dir();
  write_bytes(loose + "/PWRENLOW.NET", packet_bytes(packet));
  CommandRun alone = run_packets(out_dir, loose, "--verbose");
  EXPECT_EQ(alone.status, 0) << alone.err;
  EXPECT_NE(alone.out.find("  gift       : not known: no board (CONFIG.DAT or config.json) in or above " + loose +
                           "; --art names the art\n"),
            std::string::npos)
      << alone.out;
  for (const std::string& made : {dir, out_dir, loose}) std::filesystem::remove_all(made);
}
#endif

}  // namespace
}  // namespace wrenlow::wlboard
