// An FTN address as a caller types it or networks.json holds it: any bytes.

#include <cstdint>
#include <string_view>

#include "config/ftn/ftn_address.h"
#include "fuzz/support/fuzz_board.h"

using namespace wrenlow;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<FtnAddress> address = parse_ftn_address(text);
  if (!address) return 0;
  fuzz::require(address->zone >= 1 && address->zone <= FtnAddress::kMaxNumber, "zone 1 to 32767");
  fuzz::require(address->net <= FtnAddress::kMaxNumber && address->node <= FtnAddress::kMaxNumber,
                "net and node at most 32767");
  fuzz::require(!address->point || *address->point <= FtnAddress::kMaxNumber, "point at most 32767");
  fuzz::require(text.find('\0') == std::string_view::npos, "no NUL in an address");

  // Written out again, it reads back as the same address.
  std::optional<FtnAddress> again = parse_ftn_address(format_ftn_address(*address));
  fuzz::require(again.has_value(), "a written address reads back");
  fuzz::require(again->zone == address->zone && again->net == address->net && again->node == address->node &&
                    again->point == address->point && again->domain == address->domain,
                "the same address");
  return 0;
}
