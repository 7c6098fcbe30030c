#pragma once
// WRENLOW.CFG: the door's one configuration record, 338 bytes, nothing else.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace wrenlow {

struct wl_config {
  static constexpr std::size_t kSize = 338;
  static constexpr std::size_t kBbsNameOffset = 0, kBbsNameWidth = 51;
  static constexpr std::size_t kBbsPhoneOffset = 51, kBbsPhoneWidth = 13;
  static constexpr std::size_t kSysopNameOffset = 64, kSysopNameWidth = 51;
  static constexpr std::size_t kNetDirectoryOffset = 115, kNetDirectoryWidth = 201;
  static constexpr std::size_t kNetNameOffset = 316, kNetNameWidth = 16;
  static constexpr std::size_t kNodeNumberOffset = 332;
  static constexpr std::size_t kReservedOffset = 334, kReservedWidth = 4;

  std::string bbs_name;
  std::string bbs_phone;
  std::string sysop_name;
  std::string net_directory;  // DOS form, ends with a backslash
  std::string net_name;
  std::uint16_t node_number = 0;
};

/// `text` as a text field of `width` bytes holds it: up to a NUL, and at
/// most width - 1 bytes.
std::string as_wl_config_field(std::string_view text, std::size_t width);

/// Decode from the start of WRENLOW.CFG; a short file reads as if the rest
/// were zero, and bytes past the record are ignored.
wl_config decode_wl_config(std::span<const unsigned char> bytes);
/// Zeros after each text's NUL and in the reserved bytes.
std::array<unsigned char, wl_config::kSize> encode_wl_config(const wl_config& config);

}  // namespace wrenlow
