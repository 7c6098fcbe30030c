/*
 * Follows a packet's text to the recipient's screen as a chain of string transformations, run in
 * order by wwiv5_reader_bytes(). The routing step rewrites the header fields and adds its own
 * line, the mailbox step drops what stands before the sender, the reader splits off sender and
 * date, and the display step gathers the body into lines for outstr(). Each step relies on the
 * line ends the one before it wrote. One flag, carried from line to line, stops the translation of
 * colour codes after the first ESC.
 */
#include "tests/support/wwiv5_reader_model.h"

#include <string>

#include "caller/colour_ansi.h"

namespace wrenlow::testing {

namespace {

constexpr std::uint16_t kMainTypeEmailByName = 7;

// The field's text is a copy, but the rest is a view into the input, which must outlive it.
struct Field {
  std::string text;
  std::string_view rest;
};

// A field that is too long spills over: with a max of 80, its 80th byte starts the rest and so the
// next field. Since all line ends in a row are skipped, an empty field between two others
// disappears.
Field get_message_field(std::string_view text, std::size_t max) {
  std::size_t at = 0;
  while (at < text.size() && at + 1 < max && text[at] != '\0' && text[at] != '\r' && text[at] != '\n') ++at;
  Field field{std::string(text.substr(0, at)), text.substr(at)};
  while (!field.rest.empty() && (field.rest[0] == '\0' || field.rest[0] == '\r' || field.rest[0] == '\n'))
    field.rest.remove_prefix(1);
  return field;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// WWIV's colour of a heart or |#N code: the new-user default of colour N.
std::string user_colour(char digit) {
  // A byte that is no digit gives no colour, though the callers still consume it as part of the
  // code.
  return is_digit(digit) ? sgr_for_dos_attribute(kDefaultColours[static_cast<std::size_t>(digit - '0')])
                         : std::string();
}

/// One line through outstr; `ansi` says whether an ESC has been written.
std::string outstr(std::string_view line, bool& ansi) {
  std::string out, shown;
  std::size_t columns = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (!ansi) {
      // Reading past the line's end gives NUL, so a code cut short there needs no bounds check of
      // its own.
      auto byte = [&line](std::size_t at) { return at < line.size() ? line[at] : '\0'; };
      if (c == '\x1B') {
        // The ESC itself falls through to be copied, and the columns counted so far still decide
        // about the empty line.
        ansi = true;
      } else if (c == '\x03') {
        out += user_colour(byte(i + 1));
        ++i;
        continue;
      } else if (c == '\x0F') {
        i += 2;
        continue;
      } else if (c == '|' && is_digit(byte(i + 1)) && is_digit(byte(i + 2))) {
        const int n = (byte(i + 1) - '0') * 10 + (byte(i + 2) - '0');
        // Codes 0 to 15 are foregrounds, 16 to 23 backgrounds under grey: |17 gives ((17 - 16) <<
        // 4) | 7 = 0x17. From 24 on the code vanishes without a colour.
        if (n < 16) out += sgr_for_dos_attribute(static_cast<std::uint8_t>(n));
        else if (n < 24) out += sgr_for_dos_attribute(static_cast<std::uint8_t>(((n - 16) << 4) | 7));
        i += 2;
        continue;
      } else if (c == '|' && byte(i + 1) == '#') {
        out += user_colour(byte(i + 2));
        i += 2;
        continue;
      } else if (c == '|' && (byte(i + 1) == '@' || byte(i + 1) == '{' || byte(i + 1) == '[')) {
        ++i;
        continue;
      }
      if (!ansi) ++columns;
    }
    out.push_back(c);
  }
  if (columns >= 80) out.insert(0, "\r\n");
  return out;
}

}  // namespace

std::string network1_routed(std::string_view text, std::uint16_t main_type, std::uint16_t sysnum) {
  std::string out;
  if (main_type == kMainTypeEmailByName) {
    Field name = get_message_field(text, 80);
    // Added as a char, the NUL really becomes part of the string; a "\0" literal would add
    // nothing.
    out += name.text + '\0';
    text = name.rest;
  }
  Field title = get_message_field(text, 80);
  Field sender = get_message_field(title.rest, 80);
  Field date = get_message_field(sender.rest, 80);
  out += title.text + '\0' + sender.text + "\r\n" + date.text + "\r\n";
  // The literal is split because "\x040" would be read as one hex escape.
  out += "\x04" "0R 1 ->" + std::to_string(sysnum) + "\r\n";
  out += date.rest;
  return out;
}

std::string network2_stored(std::string_view text, std::uint16_t main_type) {
  // For type 7 the name is the first field and has to go first, or the title would be left as the
  // sender line.
  if (main_type == kMainTypeEmailByName) text = get_message_field(text, 80).rest;
  return std::string(get_message_field(text, 80).rest);
}

ReadMessage read_type2_message(std::string_view stored) {
  ReadMessage message;
  auto line = [&stored](std::size_t max) {
    std::size_t at = 0;
    while (at < stored.size() && at < max && stored[at] != '\r') ++at;
    std::string text(stored.substr(0, at));
    // A line cut off by its limit has no CR to skip, so what remains of it is left for the next
    // read.
    stored.remove_prefix(at < stored.size() && stored[at] == '\r' ? at + 1 : at);
    return text;
  };
  message.sender = line(200);
  if (!stored.empty() && stored[0] == '\n') stored.remove_prefix(1);
  message.date = line(60);
  while (!stored.empty() && (stored[0] == '\r' || stored[0] == '\n')) stored.remove_prefix(1);
  message.body = std::string(stored);
  return message;
}

std::string display_message_text(std::string_view body) {
  std::string out, line;
  bool ansi = false, joined = false, centred = false;
  auto end_line = [&](bool line_break) {
    std::string shown = outstr(line, ansi);
    // The width is the raw line's, colour codes included: a line of 20 bytes gets (80 - 20) / 2 =
    // 30 spaces.
    if (centred && line.size() < 80) shown.insert(0, std::string((80 - line.size()) / 2, ' '));
    out += shown;
    if (line_break && !joined) out += "\r\n";
    line.clear();
    joined = centred = false;
  };
  for (std::size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    if (c == '\x1A') break;
    switch (c) {
      case '\n':
        break;
      case '\0':
        end_line(false);
        out += '\r';
        break;
      case '\r':
        end_line(true);
        break;
      case '\x01':
        joined = true;
        break;
      case '\x02':
        centred = true;
        break;
      case '\x04':
        // This hides the routing line network1 put in. The scan stops on the CR, which the loop's
        // own step then passes, after an LF behind it is skipped too.
        if (i + 1 < body.size() && body[i + 1] == '0') {
          while (i < body.size() && body[i] != '\r') ++i;  // the line and its break
          if (i + 1 < body.size() && body[i + 1] == '\n') ++i;
        } else {
          ++i;
        }
        break;
      default:
        line.push_back(c);
    }
  }
  // Text that ends without a CR is still shown, but gets no line break.
  if (!line.empty()) end_line(false);
  return out;
}

std::string wwiv5_reader_bytes(std::string_view text, std::uint16_t main_type, std::uint16_t sysnum) {
  const std::string stored = network2_stored(network1_routed(text, main_type, sysnum), main_type);
  return display_message_text(read_type2_message(stored).body);
}

}  // namespace wrenlow::testing
