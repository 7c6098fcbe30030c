#pragma once
// `net_header_rec`: the 24 bytes in front of every WWIV network packet. A
// packet is this header and exactly `length` bytes of text after it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "config/byte_fields.h"

namespace wrenlow {

struct net_header_rec {
  static constexpr std::size_t kSize = 24;
  static constexpr std::uint16_t kMainTypeEmail = 2;  // to `touser`
  static constexpr std::uint16_t kMainTypeEmailByName = 7;  // to the name the text begins with

  std::uint16_t tosys = 0;
  std::uint16_t touser = 0;
  std::uint16_t fromsys = 0;
  std::uint16_t fromuser = 0;
  std::uint16_t main_type = 0;
  std::uint16_t minor_type = 0;
  std::uint16_t list_len = 0;
  std::uint32_t daten = 0;
  std::uint32_t length = 0;
  std::uint16_t method = 0;
};

/// The `tosys` of a packet WWIV 5 hands on to its FTN exporter, which takes
/// the address from the destination field.
inline constexpr std::uint16_t kFtnExportNode = 32765;

inline std::array<unsigned char, net_header_rec::kSize> encode_net_header(const net_header_rec& h) {
  std::array<unsigned char, net_header_rec::kSize> bytes{};
  put_u16(bytes, 0, h.tosys);
  put_u16(bytes, 2, h.touser);
  put_u16(bytes, 4, h.fromsys);
  put_u16(bytes, 6, h.fromuser);
  put_u16(bytes, 8, h.main_type);
  put_u16(bytes, 10, h.minor_type);
  put_u16(bytes, 12, h.list_len);
  put_u32(bytes, 14, h.daten);
  put_u32(bytes, 18, h.length);
  put_u16(bytes, 22, h.method);
  return bytes;
}

inline net_header_rec decode_net_header(std::span<const unsigned char, net_header_rec::kSize> bytes) {
  net_header_rec h;
  h.tosys = get_u16(bytes, 0);
  h.touser = get_u16(bytes, 2);
  h.fromsys = get_u16(bytes, 4);
  h.fromuser = get_u16(bytes, 6);
  h.main_type = get_u16(bytes, 8);
  h.minor_type = get_u16(bytes, 10);
  h.list_len = get_u16(bytes, 12);
  h.daten = get_u32(bytes, 14);
  h.length = get_u32(bytes, 18);
  h.method = get_u16(bytes, 22);
  return h;
}

}  // namespace wrenlow
