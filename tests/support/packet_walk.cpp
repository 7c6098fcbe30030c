/*
 * Parses outbound bytes strictly from front to back, giving nullopt when a check on the layout
 * fails. walk_packets uses each header's length to find the next header; the split functions take
 * one packet's text apart by shortening a view of it, so the order of their steps is the order of
 * the fields.
 */
#include "tests/support/packet_walk.h"

#include <span>

namespace wrenlow::testing {

std::optional<std::vector<WalkedPacket>> walk_packets(std::string_view file) {
  std::vector<WalkedPacket> packets;
  std::size_t at = 0;
  // `at` never passes the end, so the subtractions below cannot wrap. An empty file gives an empty
  // list, not nullopt.
  while (at < file.size()) {
    if (file.size() - at < net_header_rec::kSize) return std::nullopt;
    auto header = decode_net_header(std::span<const unsigned char, net_header_rec::kSize>(
        reinterpret_cast<const unsigned char*>(file.data() + at), net_header_rec::kSize));
    at += net_header_rec::kSize;
    if (file.size() - at < header.length) return std::nullopt;
    packets.push_back({header, std::string(file.substr(at, header.length))});
    at += header.length;
  }
  return packets;
}

std::optional<GiftText> split_gift_text(std::string_view text, std::size_t art_size, bool by_name) {
  GiftText gift;
  auto take_until = [&text](std::string_view end, std::string& into) {
    std::size_t found = text.find(end);
    if (found == std::string_view::npos) return false;
    into = std::string(text.substr(0, found));
    text.remove_prefix(found + end.size());
    return true;
  };
  using namespace std::string_view_literals;
  // The sv suffix keeps the NUL as a view of length one; made from a plain literal it would be
  // empty and match at once.
  const std::string_view kNul = "\0"sv, kEnd = "\r\n"sv;
  if (by_name && !take_until(kNul, gift.alias)) return std::nullopt;
  if (!take_until(kNul, gift.title) ||
      !take_until(kEnd, gift.sender) || !take_until(kEnd, gift.timestamp))
    return std::nullopt;
  constexpr std::string_view kOpening = "\x1B[0m";
  auto art_ends_at = [&text, &kEnd](std::size_t at) { return text.substr(at).starts_with(kEnd); };
  // The plain position is tried first, so art that begins with its own reset keeps it. With
  // art_size 10, CR LF at 10 means no opening; a leading reset and CR LF at 14 mean an opening of
  // four bytes.
  if (!art_ends_at(art_size) && text.starts_with(kOpening) && art_ends_at(kOpening.size() + art_size)) {
    gift.opening = std::string(kOpening);
    text.remove_prefix(kOpening.size());
  }
  if (text.size() < art_size) return std::nullopt;
  gift.art = std::string(text.substr(0, art_size));
  text.remove_prefix(art_size);
  if (!text.starts_with(kEnd)) return std::nullopt;
  text.remove_prefix(kEnd.size());
  if (!take_until(kEnd, gift.message) || !take_until(kEnd, gift.from)) return std::nullopt;
  if (!text.empty()) return std::nullopt;
  // Only the destination user and the title end with a NUL.
  for (const std::string* line : {&gift.sender, &gift.timestamp, &gift.message, &gift.from})
    if (line->find('\0') != std::string::npos) return std::nullopt;
  return gift;
}

std::optional<GiftText> split_gift_text(const WalkedPacket& packet, std::size_t art_size) {
  // A mail header means the text has no alias, so its first NUL ends the title.
  return split_gift_text(packet.text, art_size, packet.header.main_type != net_header_rec::kMainTypeEmail);
}

std::optional<GiftText> split_ftn_gift_text(std::string_view text, std::size_t art_size) {
  std::optional<GiftText> gift = split_gift_text(text, art_size);
  if (!gift || gift->opening.empty()) return std::nullopt;
  return gift;
}

}  // namespace wrenlow::testing
