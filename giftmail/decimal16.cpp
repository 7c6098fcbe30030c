/*
 * Builds the number digit by digit and gives up at the first byte or value that rules it out.
 */
#include "giftmail/decimal16.h"

namespace wrenlow {

std::optional<std::uint16_t> positive_decimal16(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint32_t>(c - '0');
    // Checked after each digit, so value never exceeds 655359 and cannot wrap, however long the
    // text.
    if (value > 65535) return std::nullopt;
  }
  if (value == 0) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

}  // namespace wrenlow
