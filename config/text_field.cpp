/*
 * Trims a text to a view of the same bytes, and reads decimal numbers digit by digit within
 * bounds.
 */
#include "config/text_field.h"

namespace wrenlow {

std::string_view trimmed(std::string_view text, std::string_view around) {
  std::size_t first = text.find_first_not_of(around);
  if (first == std::string_view::npos) return {};
  // For " ab " first is 1 and the last kept byte is at 2, so 2 bytes remain.
  return text.substr(first, text.find_last_not_of(around) - first + 1);
}

std::optional<std::uint32_t> bounded_decimal(std::string_view digits, std::uint32_t least, std::uint32_t most) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (value > most) return std::nullopt;  // also stops any overflow
  }
  // Tested only after the last digit, since 12 passes through 1 on its way.
  if (value < least) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

}  // namespace wrenlow
