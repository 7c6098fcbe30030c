/*
 * Converts the door's configuration record between its 338 file bytes and a struct, through one
 * shared set of offsets and widths. It also cuts a text to what a field can hold, so that a value
 * from elsewhere can be compared with one read back from the file.
 */
#include "config/wl_config.h"

#include <algorithm>

#include "config/byte_fields.h"

namespace wrenlow {

std::string as_wl_config_field(std::string_view text, std::size_t width) {
  text = text.substr(0, text.find('\0'));
  // `width` must be at least 1, as 0 would wrap round and cut nothing. A width of 16 keeps 15
  // bytes, leaving room for the NUL.
  return std::string(text.substr(0, width - 1));
}

wl_config decode_wl_config(std::span<const unsigned char> bytes) {
  std::array<unsigned char, wl_config::kSize> whole{};
  // A 332-byte file still gives its texts, with the node number read from zeros.
  std::copy_n(bytes.begin(), std::min(bytes.size(), whole.size()), whole.begin());
  wl_config config;
  config.bbs_name = get_text(whole, wl_config::kBbsNameOffset, wl_config::kBbsNameWidth);
  config.bbs_phone = get_text(whole, wl_config::kBbsPhoneOffset, wl_config::kBbsPhoneWidth);
  config.sysop_name = get_text(whole, wl_config::kSysopNameOffset, wl_config::kSysopNameWidth);
  config.net_directory =
      get_text(whole, wl_config::kNetDirectoryOffset, wl_config::kNetDirectoryWidth);
  config.net_name = get_text(whole, wl_config::kNetNameOffset, wl_config::kNetNameWidth);
  config.node_number = get_u16(whole, wl_config::kNodeNumberOffset);
  return config;
}

std::array<unsigned char, wl_config::kSize> encode_wl_config(const wl_config& config) {
  // The fields lie end to end from 0 to 338, so widening one would move those after it and make
  // existing files unreadable.
  std::array<unsigned char, wl_config::kSize> bytes{};
  put_text(bytes, wl_config::kBbsNameOffset, wl_config::kBbsNameWidth, config.bbs_name);
  put_text(bytes, wl_config::kBbsPhoneOffset, wl_config::kBbsPhoneWidth, config.bbs_phone);
  put_text(bytes, wl_config::kSysopNameOffset, wl_config::kSysopNameWidth, config.sysop_name);
  put_text(bytes, wl_config::kNetDirectoryOffset, wl_config::kNetDirectoryWidth,
           config.net_directory);
  put_text(bytes, wl_config::kNetNameOffset, wl_config::kNetNameWidth, config.net_name);
  put_u16(bytes, wl_config::kNodeNumberOffset, config.node_number);
  return bytes;  // reserved stays zero
}

}  // namespace wrenlow
