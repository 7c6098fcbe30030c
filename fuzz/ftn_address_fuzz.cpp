// An FTN address as a caller types it or networks.json holds it: any bytes.
// A model of the address's grammar, written apart from the parser, says which
// texts are addresses and what they hold.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "config/ftn/ftn_address.h"
#include "fuzz/support/address_model.h"
#include "fuzz/support/fuzz_board.h"

using namespace wrenlow;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<FtnAddress> address = parse_ftn_address(text);
  std::optional<FtnAddress> expected = fuzz::model_address(text);
  fuzz::require(address.has_value() == expected.has_value(), "an address exactly when the grammar says so");
  if (!address) return 0;
  fuzz::require(fuzz::same_address(*address, *expected), "the numbers and domain the text holds");

  // Written out again, it reads back as the same address.
  std::string written = format_ftn_address(*address);
  std::optional<FtnAddress> again = parse_ftn_address(written);
  fuzz::require(again.has_value() && fuzz::same_address(*again, *address), "a written address reads back the same");
  return 0;
}
