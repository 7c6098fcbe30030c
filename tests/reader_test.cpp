// The recipient reads a gift as the caller previewed it: WWIV 5's line
// reader on a WWIVnet network, and on an FTN network the netmail WWIV 5's
// exporter makes of it under every setting of the network's "fido" switches,
// each drawn cell for cell on a code-page-437 ANSI terminal beside the
// preview's art.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/ftn/ftn_network.h"
#include "giftmail/catalogue.h"
#include "giftmail/ftn/ftn_text.h"
#include "giftmail/outbound.h"
#include "caller/colour_ansi.h"
#include "platform/memory_terminal.h"
#include "screens/preview.h"
#include "tests/support/networkf_model.h"
#include "tests/support/packet_walk.h"
#include "tests/support/run_door.h"
#include "tests/support/screen_bytes.h"
#include "tests/support/screen_model.h"
#include "tests/support/wwiv5_reader_model.h"
#include "tools/fixture/board_fixture.h"

namespace wrenlow {
namespace {

using namespace std::string_literals;
using testing::Cell;
using testing::ScreenModel;
using Rows = std::vector<std::vector<Cell>>;

// ---- The art --------------------------------------------------------------------

struct Art {
  std::string name;
  std::string bytes;
};

std::vector<Art> shipped_art() {
  std::vector<Art> arts;
  for (const GiftKind& kind : gift_catalogue)
    arts.push_back({std::string(kind.filename),
                    testing::read_file(std::string(WRENLOW_SOURCE_DIR "/art/") + std::string(kind.filename))});
  return arts;
}

// A sysop's own art with every byte some program on the way acts on.
std::vector<Art> hazardous_art() {
  const std::string step(64 * 1024 - 1, '.');  // the art is read and copied in steps of 64 KiB
  return {
      {"leading empty lines, no colour of its own", "\r\n\r\n   plain words\r\nand more\r\n"},
      {"hearts", "\x03" "1cyan \x03" "2yellow\r\n\x03" "5green \x03" "x love \x03\r\n"},
      {"hearts after ANSI", "\x1B[0;31mred\r\n\x03" "4on blue\x03" "0 back\r\n"},
      {"pipes", "|12 not a colour |#3 nor |#x this |@ |{ |[ |\r\n"},
      {"control bytes", "a\x01 b\x02 c\x04" "0d \x04" "1e \x1A f\0g \x0F" "12h\r\ni\x01\r\n\x02j\r\n\x04k\r\n"s},
      {"an 80-column first line", std::string(80, '=') + "\r\nnext\r\n"},
      {"LF-only line ends", "one\ntwo\n\n  three\n"},
      {"a CR that ends no line", "overwritten\rOVER\r\r\nnext\r\n"},
      {"no line end at the end", "\x1B[1;33mlast line"},
      {"a heart across a copy step", step + "\x03" "4x\r\n"},
      {"a CR LF across a copy step", step + "\r\n\r\n"},
      {"a lone CR across a copy step", step + "\rx\r\n"},
      {"an LF across a copy step", step + "\nx\n"},
  };
}

// ---- The two screens --------------------------------------------------------------

/// The preview's art as a WWIV 5 caller's terminal draws it: the caller
/// stream with its colour codes as the door sends them there, from the row
/// after the header line.
Rows previewed(const std::string& art) {
  fixture::BoardFixture board(testing::make_temp_dir());
  board.write_art("WLFLOWER.WLX", art);
  MemoryTerminal terminal(" ");
  view_gift(terminal, board.root(), "WLFLOWER.WLX", "Flowers");
  std::string stream = terminal.output();
  EXPECT_TRUE(stream.ends_with(testing::kPausePrompt));
  stream.resize(stream.size() - std::min(stream.size(), testing::kPausePrompt.size()));
  std::string ansi;
  ColourToAnsi to_ansi;
  to_ansi.translate(stream, ansi);
  ansi += to_ansi.finish();
  ScreenModel screen;
  screen.feed(ansi);
  return screen.rows(1);
}

const std::string kNote = "\x03" "7[\x03" "1Message\x03" "7]:  hello there";
const std::string kSignature = "\x03" "7[\x03" "1From   \x03" "7]:  SAMPLE CALLER #1 @1";
const std::string kNoteText = "[Message]:  hello there";
const std::string kSignatureText = "[From   ]:  SAMPLE CALLER #1 @1";

/// The one packet of a gift of `art`, on WWIVnet or under `rule`.
testing::WalkedPacket sent(const std::string& art, const PacketTextRule* rule, std::uint16_t to_user = 0) {
  fixture::BoardFixture board(testing::make_temp_dir());
  board.write_bbsdata_net("NET\\", {1, 12});
  board.write_art("WLFLOWER.WLX", art);
  Outbound outbound;
  outbound.net_directory = "NET\\";
  outbound.net_name = "TESTNET";
  outbound.node_number = 1;
  outbound.text_rule = rule;
  FixedClock clock({{2001, 3, 15, 13, 45, 7}, 984663907});
  GiftMail mail;
  mail.alias = to_user ? "" : "SYSOP";
  mail.to_user_number = to_user;
  mail.node = 12;
  mail.message = kNote;
  mail.from = kSignature;
  mail.sender_line = "Wrenlow v1.03 on TESTNET @1";
  EXPECT_TRUE(mail.infile.open(".\\WRENLOW\\WLFLOWER.WLX", board.root()));
  mail.file_size = mail.infile.size();
  SendResult result = write_giftmail(mail, outbound, clock, board.root());
  EXPECT_TRUE(result.sent);
  auto packets = testing::walk_packets(testing::read_file(result.file));
  EXPECT_TRUE(packets && packets->size() == 1);
  return packets && !packets->empty() ? packets->front() : testing::WalkedPacket{};
}

Rows drawn(const std::string& terminal_bytes) {
  ScreenModel screen;
  screen.feed(terminal_bytes);
  return screen.rows();
}

/// The netmail's lines as a terminal draws them: a CR ends each.
std::string ftn_reader_bytes(const std::string& netmail) {
  std::string out;
  for (char c : netmail) out += c == '\r' ? "\r\n"s : std::string(1, c);
  return out;
}

std::string row_text(const std::vector<Cell>& row) {
  std::string text;
  for (const Cell& cell : row) text.push_back(static_cast<char>(cell.glyph));
  return text;
}

/// Whether a cell read shows what the cell previewed does: the same glyph, or
/// the one that stands in for it on an FTN network (CP437's vertical line
/// for `|`, i acute for i grave), in the same colours.
bool looks_the_same(const Cell& read, const Cell& previewed) {
  if (read.attribute != previewed.attribute) return false;
  return read.glyph == previewed.glyph || (previewed.glyph == '|' && read.glyph == 0xB3) ||
         (previewed.glyph == 0x8D && read.glyph == 0xA1);
}

bool rows_look_the_same(const Rows& read, const Rows& preview) {
  if (read.size() != preview.size()) return false;
  for (std::size_t row = 0; row < read.size(); ++row) {
    if (read[row].size() != preview[row].size()) return false;
    for (std::size_t column = 0; column < read[row].size(); ++column)
      if (!looks_the_same(read[row][column], preview[row][column])) return false;
  }
  return true;
}

/// The recipient's rows: the preview's art cell for cell, then nothing but
/// empty rows before the note and signature lines, which end it.
void expect_read_as_previewed(const Rows& read, const Rows& preview) {
  ASSERT_GE(read.size(), preview.size() + 2) << "read:\n" << testing::describe(read) << "previewed:\n"
                                              << testing::describe(preview);
  const Rows art(read.begin(), read.begin() + static_cast<std::ptrdiff_t>(preview.size()));
  EXPECT_TRUE(rows_look_the_same(art, preview))
      << "read:\n" << testing::describe(art) << "previewed:\n" << testing::describe(preview);
  for (std::size_t row = preview.size(); row + 2 < read.size(); ++row)
    EXPECT_TRUE(read[row].empty()) << "row " << row << ": " << row_text(read[row]);
  EXPECT_EQ(row_text(read[read.size() - 2]), kNoteText);
  EXPECT_EQ(row_text(read.back()), kSignatureText);
}

const FtnPipeCodes kEveryFidoSetting[] = {
    {true, true, false},  {true, false, false},  {false, true, false},  {false, false, false},
    {true, true, true},   {true, false, true},   {false, true, true},   {false, false, true},
};

std::string setting_name(const FtnPipeCodes& codes) {
  return std::string("allow_any_pipe_codes ") + (codes.allow_any_pipe_codes ? "on" : "off") +
         ", wwiv_pipe_color_codes " + (codes.wwiv_pipe_color_codes ? "on" : "off") +
         ", wwiv_heart_color_codes " + (codes.wwiv_heart_color_codes ? "on" : "off");
}

void expect_every_reader_shows(const Art& art) {
  SCOPED_TRACE(art.name);
  const Rows preview = previewed(art.bytes);
  {
    SCOPED_TRACE("WWIVnet, by name");
    const testing::WalkedPacket packet = sent(art.bytes, nullptr);
    expect_read_as_previewed(drawn(testing::wwiv5_reader_bytes(packet.text, packet.header.main_type, 12)),
                             preview);
  }
  {
    SCOPED_TRACE("WWIVnet, to a user number");
    const testing::WalkedPacket packet = sent(art.bytes, nullptr, 5);
    expect_read_as_previewed(drawn(testing::wwiv5_reader_bytes(packet.text, packet.header.main_type, 12)),
                             preview);
  }
  for (const FtnPipeCodes& codes : kEveryFidoSetting) {
    SCOPED_TRACE("FTN, " + setting_name(codes));
    const FtnExportText rule(codes);
    const testing::WalkedPacket packet = sent(art.bytes, &rule);
    // network1 puts its routing line in before networkf gets the packet.
    const testing::FtnExport exported =
        testing::networkf_export(testing::network1_routed(packet.text, packet.header.main_type, 32765), codes);
    ASSERT_FALSE(exported.stopped);
    expect_read_as_previewed(drawn(ftn_reader_bytes(exported.text)), preview);
  }
}

// ---- The gifts ----------------------------------------------------------------------

TEST(RecipientsReader, ShowsEachShippedGiftAsPreviewed) {
  for (const Art& art : shipped_art()) expect_every_reader_shows(art);
}

TEST(RecipientsReader, ShowsHazardousSysopArtAsPreviewed) {
  for (const Art& art : hazardous_art()) expect_every_reader_shows(art);
}

// The five shipped gifts that begin with empty lines keep them; the others,
// which open with their own ESC, go as they did, with no reset in front.
TEST(RecipientsReader, OnlyArtThatNeedsItOpensWithAReset) {
  for (const Art& art : shipped_art()) {
    SCOPED_TRACE(art.name);
    const testing::WalkedPacket packet = sent(art.bytes, nullptr);
    const std::string after_date = "13:45:07\r\n";
    const std::size_t at = packet.text.find(after_date);
    ASSERT_NE(at, std::string::npos);
    const bool leading_empty_line = art.bytes.starts_with("\r\n");
    EXPECT_EQ(packet.text.substr(at + after_date.size(), 4) == "\x1B[0m", leading_empty_line);
    if (!leading_empty_line) {
      EXPECT_EQ(packet.text.substr(at + after_date.size(), art.bytes.size()), art.bytes);
    }
  }
}

// ---- The models have teeth ----------------------------------------------------------

// Today's packet of the same art, every byte as the file has it, reads
// otherwise in the models: else a pass above would prove nothing.
TEST(RecipientsReaderModels, TellTheRawArtFromThePreview) {
  const std::string head = "SYSOP\0A gift\0Wrenlow v1.03 on TESTNET @1\r\n03/15/01 13:45:07\r\n"s;
  const std::string tail = "\r\n" "\x1B[0;1;34m[\x1B[0;1;36mMessage\x1B[0;1;34m]:  hello there\r\n"
                           "\x1B[0;1;34m[\x1B[0;1;36mFrom   \x1B[0;1;34m]:  SAMPLE CALLER #1 @1\r\n";
  const char* const hazards[] = {"leading empty lines, no colour of its own", "hearts after ANSI", "pipes",
                                 "control bytes", "an 80-column first line", "LF-only line ends",
                                 "a CR that ends no line"};
  for (const Art& art : hazardous_art()) {
    if (std::find(std::begin(hazards), std::end(hazards), art.name) == std::end(hazards)) continue;
    SCOPED_TRACE(art.name);
    std::string raw = art.bytes;
    std::replace(raw.begin(), raw.end(), '\0', ' ');
    const Rows preview = previewed(art.bytes);
    const Rows read = drawn(testing::wwiv5_reader_bytes(head + raw + tail, 7, 12));
    EXPECT_FALSE(read.size() >= preview.size() &&
                 Rows(read.begin(), read.begin() + static_cast<std::ptrdiff_t>(preview.size())) == preview)
        << testing::describe(read);
  }
}

TEST(RecipientsReaderModels, ReaderFollowsWwivsRules) {
  struct Case {
    const char* name;
    std::string body, terminal;
  } cases[] = {
      {"LF dropped, CR a line break", "a\r\nb\nc\r", "a\r\nbc\r\n"},
      {"0x1A ends the text", "a\x1A" "b\r\n", "a"},
      {"NUL returns without a break", "ab\0c\r\n"s, "ab\rc\r\n"},
      {"0x01 joins the next line", "a\x01\r\nb\r\n", "ab\r\n"},
      {"0x02 centres", "\x02" "ab\r\n", std::string(39, ' ') + "ab\r\n"},
      {"0x04 hides the byte after it", "a\x04" "1b\r\n", "ab\r\n"},
      {"0x04 0 hides its line", "\x04" "0R routing\r\nart\r\n", "art\r\n"},
      {"hearts before ANSI", "\x03" "1a\r\n", "\x1B[0;1;36ma\r\n"},
      {"pipes before ANSI", "|04a|#1b|@c\r\n", "\x1B[0;31ma\x1B[0;1;36mbc\r\n"},
      {"0x0F and two bytes before ANSI", "\x0F" "12a\r\n", "a\r\n"},
      {"every byte as it is after an ESC", "\x1B[0m|04\x03" "1\x0F" "12\r\n", "\x1B[0m|04\x03" "1\x0F" "12\r\n"},
      {"an empty line before an 80-column line", std::string(80, 'x') + "\r\n",
       "\r\n" + std::string(80, 'x') + "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(testing::display_message_text(c.body), c.terminal);
  }
  // The sender and date lines, then every CR and LF after them.
  testing::ReadMessage message = testing::read_type2_message("From\r\nDate\r\n\r\n\n\rart\r\n");
  EXPECT_EQ(message.sender, "From");
  EXPECT_EQ(message.date, "Date");
  EXPECT_EQ(message.body, "art\r\n");
  // network1's fields swallow the line ends after them; its routing line follows the date.
  EXPECT_EQ(testing::network1_routed("Joe\0Title\0From\r\nDate\r\n\r\nart"s, 7, 12),
            "Joe\0Title\0From\r\nDate\r\n\x04" "0R 1 ->12\r\nart"s);
  EXPECT_EQ(testing::network2_stored("Joe\0Title\0From\r\n"s, 7), "From\r\n");
  EXPECT_EQ(testing::network2_stored("Title\0From\r\n"s, 2), "From\r\n");
}

TEST(RecipientsReaderModels, ScreenDrawsCellsColoursAndCursorMoves) {
  ScreenModel screen;
  screen.feed("\x1B[0;1;31mab\x1B[0m c\r\nx\x1B[2Cy\x1B[1A\x1B[1Cz\r\n\n" + std::string(81, '=') + "\t\b!");
  const Rows rows = screen.rows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(row_text(rows[0]), "ab c z");
  EXPECT_EQ(rows[0][0].attribute, 0x0C);  // bright red
  EXPECT_EQ(rows[0][3].attribute, 0x07);
  EXPECT_EQ(row_text(rows[1]), "x  y");
  EXPECT_EQ(row_text(rows[2]), std::string(80, '='));
  EXPECT_EQ(row_text(rows[3]), "=      !");
}

}  // namespace
}  // namespace wrenlow
