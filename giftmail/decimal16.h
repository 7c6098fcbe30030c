#pragma once
// Decimal numbers as the board's C library reads them into 16 bits: the
// caller's user number in CHAIN.TXT and the node the caller types.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace wrenlow {

struct Decimal16 {
  std::uint16_t value = 0;  // modulo 65536, so "-1" is 65535
  bool has_digits = false;
  std::size_t end = 0;  // index just past the last digit read
};

/// Leading white space skipped, one optional sign, then decimal digits up to
/// the first other byte.
Decimal16 read_decimal16(std::string_view text);

/// White space as C's isspace sees it in the "C" locale.
inline bool is_c_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace wrenlow
