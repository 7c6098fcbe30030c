#include "giftmail/packet.h"

#include <cstdio>

#include "caller/colour_ansi.h"
#include "giftmail/glyph_stand_ins.h"
#include "giftmail/header_field.h"

namespace wrenlow {

namespace {

// Ends the sender, date, art, note and signature lines.
void append_end(std::string& out) { out.append("\r\n"); }

/// A field as the packet carries it. A CR, LF or NUL (in a network name from
/// a board file, say) would end the field or its line early and shift every
/// field after it, so none is kept; a byte some reader acts on goes as its
/// stand-in, as in the art.
void append_field(std::string& out, std::string_view field) {
  std::string kept;
  for (char c : field)
    if (c != '\r' && c != '\n' && c != '\0') kept.push_back(c);
  out += with_glyph_stand_ins(kept);
}

/// A field of the packet's head, at most `most` bytes of it (a network name
/// made long by hand makes the title and the sender line long).
void append_header_field(std::string& out, std::string_view field, std::size_t most = kMostHeaderField) {
  std::string kept;
  append_field(kept, field);
  out += cut_header_field(kept, most);
}

/// A line after the art, its colour codes as SGR sequences: once a message has
/// shown ANSI, WWIV 5's reader writes a colour code's bytes as they are.
void append_coloured_field(std::string& out, std::string_view field) {
  std::string kept;
  append_field(kept, field);
  ColourToAnsi to_ansi;
  to_ansi.translate(kept, out);
  out += to_ansi.finish();
}

}  // namespace

std::string make_timestamp(const LocalTime& moment) {
  char text[80];
  int year = ((moment.year % 100) + 100) % 100;
  std::snprintf(text, sizeof text, "%02d/%02d/%02d %02d:%02d:%02d", moment.month, moment.day, year,
                moment.hour, moment.minute, moment.second);
  return text;
}

std::string make_title(std::string_view net_name) {
  return "A gift for you from the " + std::string(net_name) + " Tansywick!";
}

std::string text_before_art(const GiftMail& mail, std::string_view title,
                            std::string_view program_name, std::string_view timestamp) {
  std::string text;
  if (mail.to_user_number == 0) {
    append_header_field(text, mail.alias);
    text.push_back('\0');
  }
  append_header_field(text, title, kMostTitle);
  text.push_back('\0');
  append_header_field(text, program_name);
  append_end(text);
  append_header_field(text, timestamp);
  append_end(text);
  return text;
}

std::string text_after_art(const GiftMail& mail) {
  std::string text;
  append_end(text);
  append_coloured_field(text, mail.message);
  append_end(text);
  append_coloured_field(text, mail.from);
  append_end(text);
  return text;
}

net_header_rec make_header(const GiftMail& mail, std::uint16_t node_number, std::uint32_t length,
                           std::uint32_t daten) {
  net_header_rec header;
  header.tosys = mail.node;
  header.touser = mail.to_user_number;
  header.fromsys = node_number;
  header.fromuser = mail.from_user;
  header.main_type =
      mail.to_user_number != 0 ? net_header_rec::kMainTypeEmail : net_header_rec::kMainTypeEmailByName;
  header.daten = daten;
  header.length = length;
  return header;
}

}  // namespace wrenlow
