#pragma once
// Reads an outbound file back the way the network does: header, then exactly
// `length` bytes of text, then the next header.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "giftmail/net_header.h"

namespace wrenlow::testing {

struct WalkedPacket {
  net_header_rec header;
  std::string text;
};

/// Every packet in `file`, or nullopt when the bytes do not end exactly at the
/// end of a packet.
std::optional<std::vector<WalkedPacket>> walk_packets(std::string_view file);

/// The texts of one gift's packet split at its fixed separators: alias, title,
/// sender line, timestamp, art, note line, signature line; and the SGR reset
/// (ESC [ 0 m) that opens the text after the date line when the art needs
/// it for WWIV's reader, which is then no part of `art`. A gift to a user
/// number (`by_name` false) has no alias: its text begins with the title.
/// Nullopt when the text does not have that shape.
struct GiftText {
  std::string alias, title, sender, timestamp, opening, art, message, from;
};
std::optional<GiftText> split_gift_text(std::string_view text, std::size_t art_size, bool by_name = true);

/// The same for a walked packet, by name or to a user number as its header says.
std::optional<GiftText> split_gift_text(const WalkedPacket& packet, std::size_t art_size);

/// The same for a gift by name on an FTN network, whose text after the date
/// line opens with an SGR reset (ESC [ 0 m) before the art; the art comes
/// without it. Nullopt when the reset is not there.
std::optional<GiftText> split_ftn_gift_text(std::string_view text, std::size_t art_size);

}  // namespace wrenlow::testing
