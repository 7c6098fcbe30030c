// WRENLOW.CFG of any length and content.

#include <cstdint>

#include "config/wl_config.h"
#include "fuzz/support/fuzz_board.h"

using namespace wrenlow;

// Decodes the input as it comes, holds each text field and the node number to the raw bytes, then
// checks the encoder on the decoded record. Input shorter than a record is no failure: a text may
// simply stop where the bytes do.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  wl_config config = decode_wl_config(bytes);
  fuzz::require_text_field(bytes, wl_config::kBbsNameOffset, wl_config::kBbsNameWidth,
                           config.bbs_name, "bbs_name");
  fuzz::require_text_field(bytes, wl_config::kBbsPhoneOffset, wl_config::kBbsPhoneWidth,
                           config.bbs_phone, "bbs_phone");
  fuzz::require_text_field(bytes, wl_config::kSysopNameOffset, wl_config::kSysopNameWidth,
                           config.sysop_name, "sysop_name");
  fuzz::require_text_field(bytes, wl_config::kNetDirectoryOffset, wl_config::kNetDirectoryWidth,
                           config.net_directory, "net_directory");
  fuzz::require_text_field(bytes, wl_config::kNetNameOffset, wl_config::kNetNameWidth,
                           config.net_name, "net_name");
  // Built low byte first, with an absent byte as 0: bytes 34 12 in hex give 0x1234, and a file cut
  // after the 34 gives 0x0034.
  std::uint16_t node = 0;
  if (size > wl_config::kNodeNumberOffset) node = bytes[wl_config::kNodeNumberOffset];
  if (size > wl_config::kNodeNumberOffset + 1)
    node = static_cast<std::uint16_t>(node | (bytes[wl_config::kNodeNumberOffset + 1] << 8));
  fuzz::require(config.node_number == node, "node_number");

  // Encoding is stable: a record written, read and written again is the same bytes,
  // and its reserved bytes are zero.
  auto written = encode_wl_config(config);
  // Compares two encodings with each other, not with the input, which may have any length.
  fuzz::require(encode_wl_config(decode_wl_config(written)) == written, "encoding is stable");
  for (std::size_t i = 0; i < wl_config::kReservedWidth; ++i)
    fuzz::require(written[wl_config::kReservedOffset + i] == 0, "reserved is zero");
  return 0;
}
