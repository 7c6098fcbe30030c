// WRENLOW.CFG of any length and content. The offsets below are written from
// the record's layout, not taken from the decoder's own constants, so a wrong
// constant there is a finding here.

#include <cstdint>

#include "config/wl_config.h"
#include "fuzz/support/fuzz_board.h"

using namespace wrenlow;

namespace {

// wl_config: 338 bytes, byte-packed, integers little-endian.
constexpr std::size_t kRecordSize = 338;
constexpr std::size_t kBbsName = 0, kBbsNameWidth = 51;
constexpr std::size_t kBbsPhone = 51, kBbsPhoneWidth = 13;
constexpr std::size_t kSysopName = 64, kSysopNameWidth = 51;
constexpr std::size_t kNetDirectory = 115, kNetDirectoryWidth = 201;
constexpr std::size_t kNetName = 316, kNetNameWidth = 16;
constexpr std::size_t kNodeNumber = 332;
constexpr std::size_t kReserved = 334, kReservedWidth = 4;

void require_fields(std::span<const std::uint8_t> bytes, const wl_config& config) {
  fuzz::require_text_field(bytes, kBbsName, kBbsNameWidth, config.bbs_name, "bbs_name");
  fuzz::require_text_field(bytes, kBbsPhone, kBbsPhoneWidth, config.bbs_phone, "bbs_phone");
  fuzz::require_text_field(bytes, kSysopName, kSysopNameWidth, config.sysop_name, "sysop_name");
  fuzz::require_text_field(bytes, kNetDirectory, kNetDirectoryWidth, config.net_directory, "net_directory");
  fuzz::require_text_field(bytes, kNetName, kNetNameWidth, config.net_name, "net_name");
  std::uint16_t node = 0;
  if (bytes.size() > kNodeNumber) node = bytes[kNodeNumber];
  if (bytes.size() > kNodeNumber + 1) node = static_cast<std::uint16_t>(node | (bytes[kNodeNumber + 1] << 8));
  fuzz::require(config.node_number == node, "node_number");
}

/// Every byte after a text's NUL is zero, as the set-up writes a field.
void require_zero_after_nul(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t width) {
  bool after_nul = false;
  for (std::size_t i = offset; i < offset + width; ++i) {
    if (after_nul) fuzz::require(bytes[i] == 0, "zeros after a text's NUL");
    if (bytes[i] == 0) after_nul = true;
  }
  fuzz::require(after_nul, "every text ends with a NUL inside its field");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  wl_config config = decode_wl_config(bytes);
  require_fields(bytes, config);

  // Written, it is exactly one record with every field where the layout puts
  // it, and stable: read and written again, the same bytes.
  auto written = encode_wl_config(config);
  fuzz::require(written.size() == kRecordSize, "338 bytes");
  std::span<const std::uint8_t> out(written.data(), written.size());
  require_fields(out, decode_wl_config(out));
  for (auto [offset, width] : {std::pair{kBbsName, kBbsNameWidth}, {kBbsPhone, kBbsPhoneWidth},
                               {kSysopName, kSysopNameWidth}, {kNetDirectory, kNetDirectoryWidth},
                               {kNetName, kNetNameWidth}})
    require_zero_after_nul(out, offset, width);
  fuzz::require(out[kNodeNumber] == (config.node_number & 0xFF) && out[kNodeNumber + 1] == (config.node_number >> 8),
                "node_number little-endian at 332");
  for (std::size_t i = 0; i < kReservedWidth; ++i) fuzz::require(out[kReserved + i] == 0, "reserved is zero");
  fuzz::require(encode_wl_config(decode_wl_config(out)) == written, "encoding is stable");
  return 0;
}
