// NETWORKS.DAT of any length: every whole 100-byte record, as the set-up reads them.

#include <cstdint>

#include "config/byte_fields.h"
#include "config/host_records.h"
#include "fuzz/support/fuzz_board.h"

using namespace wrenlow;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kSize = net_networks_rec::kSize;
  for (std::size_t start = 0; start + kSize <= size; start += kSize) {
    std::span<const std::uint8_t, kSize> bytes(data + start, kSize);
    net_networks_rec record = decode_net_networks_rec(bytes);
    fuzz::require_text_field(bytes, net_networks_rec::kNameOffset, net_networks_rec::kNameWidth,
                             record.name, "name");
    fuzz::require_text_field(bytes, net_networks_rec::kDirOffset, net_networks_rec::kDirWidth,
                             record.dir, "dir");
    fuzz::require(record.sysnum == (bytes[86] | (bytes[87] << 8)), "sysnum");

    net_networks_rec again = decode_net_networks_rec(encode_net_networks_rec(record));
    fuzz::require(again.sysnum == record.sysnum, "sysnum round trip");
    fuzz::require(record.dir.starts_with(again.dir), "dir round trip");
  }
  return 0;
}
