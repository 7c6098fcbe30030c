#include "giftmail/decimal16.h"

namespace wrenlow {

Decimal16 read_decimal16(std::string_view text) {
  Decimal16 number;
  std::size_t at = 0;
  while (at < text.size() && is_c_space(text[at])) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    number.value = static_cast<std::uint16_t>(number.value * 10u + static_cast<unsigned>(text[at] - '0'));
    number.has_digits = true;
  }
  if (negative) number.value = static_cast<std::uint16_t>(0u - number.value);
  number.end = at;
  return number;
}

}  // namespace wrenlow
