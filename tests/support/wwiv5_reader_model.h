#pragma once
// What a WWIV 5 recipient's screen gets of a gift's packet, as far as WWIV 5's
// programs are known: network1 puts its routing line in, network2 keeps the
// text after the title in the mailbox, and the line reader (e-mail is always
// read by it) shows the text after the sender and date lines.

#include <cstdint>
#include <string>
#include <string_view>

namespace wrenlow::testing {

/// network1's routing: the header fields (to-user name for main type 7,
/// title, sender, date), each read as get_message_field(..., 80) reads one
/// (up to a NUL, CR or LF, at most 79 bytes, then past every NUL, CR and LF
/// that follows), written again with their own ends (NUL after the name and
/// the title, CR LF after the sender and the date), then the routing line
/// "\x04" "0R ... ->sysnum" and CR LF, then the rest of the text.
std::string network1_routed(std::string_view text, std::uint16_t main_type, std::uint16_t sysnum);

/// network2's mailbox text: what follows the title's field (and for main
/// type 7 the name's before it).
std::string network2_stored(std::string_view text, std::uint16_t main_type);

/// read_type2_message: the sender line up to CR (at most 200 bytes) and one
/// LF after it, the date line up to CR (at most 60 bytes) and every CR and LF
/// after it. What is left is the message the reader displays.
struct ReadMessage {
  std::string sender, date, body;
};
ReadMessage read_type2_message(std::string_view stored);

/// display_message_text with Output::outstr, as bytes to the terminal: 0x1A
/// ends the text, every LF is dropped, a NUL returns the cursor with no line
/// break, a CR ends the line (CR LF out). 0x01 is hidden and joins its line
/// to the next; 0x02 is hidden and centres its line; 0x04 is hidden with the
/// byte after it, and "\x04" "0" hides the rest of the line and its break.
/// Before the text's first ESC, hearts (0x03 and a byte), |NN, |#N, |@, |{,
/// |[ and 0x0F with two bytes are colour codes (WWIV's default colours, as
/// SGR), and a line of 80 columns or more gets an empty line before it;
/// from the first ESC on every byte is written as it is.
std::string display_message_text(std::string_view body);

/// The whole way: `text` of a packet of `main_type` sent to `sysnum`, as the
/// recipient's terminal gets the message below the reader's header.
std::string wwiv5_reader_bytes(std::string_view text, std::uint16_t main_type, std::uint16_t sysnum);

}  // namespace wrenlow::testing
