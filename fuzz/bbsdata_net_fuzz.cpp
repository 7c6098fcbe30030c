// BBSDATA.NET records of any content.

#include <cstdint>

#include "config/host_records.h"
#include "fuzz/support/fuzz_board.h"

using namespace wrenlow;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kSize = net_system_list_rec::kSize;
  for (std::size_t start = 0; start + kSize <= size; start += kSize) {
    std::span<const std::uint8_t, kSize> bytes(data + start, kSize);
    net_system_list_rec record = decode_net_system_list_rec(bytes);
    fuzz::require(record.sysnum == (bytes[0] | (bytes[1] << 8)), "sysnum is little-endian");
    fuzz::require(decode_net_system_list_rec(encode_net_system_list_rec(record)).sysnum == record.sysnum,
                  "sysnum round trip");
  }
  return 0;
}
