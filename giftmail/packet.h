#pragma once
// One gift as a WWIV network packet: a 24-byte header and exactly `length`
// bytes of text (giftmail/outbound.h puts it where the network takes it).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "giftmail/art_file.h"
#include "giftmail/net_header.h"
#include "platform/clock.h"

namespace wrenlow {

/// What the dialogue hands to the packet writer.
struct GiftMail {
  std::string alias;  // destination user's name, at most 40 bytes; unused for a user number
  std::uint16_t to_user_number = 0;  // the destination user's number; 0 when sent by name
  std::uint16_t node = 0;
  std::uint16_t from_user = 0;  // 0 when anonymous
  std::string message;  // note line, prefix included
  std::string from;     // signature line, prefix included
  ArtFile infile;       // open, nothing read from it yet
  std::int32_t file_size = 0;  // bytes of art it carries: infile.size()
  /// The sender line, as the network gives it: the program and this node on
  /// WWIVnet, the name replies go to on an FTN network.
  std::string sender_line;
};

/// What a network kind whose software changes some bytes of a gift's text on
/// its way asks of the packet, so the text still arrives as written.
class PacketTextRule {
 public:
  virtual ~PacketTextRule() = default;
  /// Written right after the date line, in front of the art.
  virtual std::string_view opening() const = 0;
  /// `text` as it must be written, byte for byte as long; `next` is the byte
  /// that follows it in the text, none at its end.
  virtual std::string rewrite(std::string_view text, std::optional<char> next) const = 0;
};

/// The most text a gift's packet carries (its header's length). WWIV 5 saves
/// a message's text in at most 2047 blocks of 512 bytes, and a longer one
/// not at all, though its mailbox then points at it. It saves the text after
/// the title, with the routing lines network1 puts in on the way: one block
/// is left for those, and for the name and title fields before the text,
/// at most 152 bytes (header_field.h).
inline constexpr std::uint64_t kMostPacketText = 2046 * 512;

/// "MM/DD/YY HH:MM:SS", the year modulo 100.
std::string make_timestamp(const LocalTime& moment);

/// "A gift for you from the NET Tansywick!"
std::string make_title(std::string_view net_name);

/// The packet text in front of the art (for a gift by name the destination
/// user and a NUL, then title, NUL, sender line, CR LF, date line, CR LF) and
/// after it (CR LF, note line, CR LF, signature line, CR LF). No field keeps a
/// CR, LF or NUL of its own; the fields before the art are cut to what WWIV
/// reads of them (header_field.h); the note and signature lines carry their
/// colour codes as ANSI SGR sequences.
std::string text_before_art(const GiftMail& mail, std::string_view title,
                            std::string_view program_name, std::string_view timestamp);
std::string text_after_art(const GiftMail& mail);

/// The header for a text of `length` bytes sent at `daten` (seconds since
/// 1970): e-mail by name, or e-mail to the user number when there is one.
net_header_rec make_header(const GiftMail& mail, std::uint16_t node_number, std::uint32_t length,
                           std::uint32_t daten);

}  // namespace wrenlow
