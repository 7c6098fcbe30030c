#include "giftmail/node_text.h"

namespace wrenlow {

std::uint16_t node_from_text(std::string_view dest_system, std::uint16_t this_node) {
  if (dest_system.empty()) return this_node;
  std::size_t at = 0;
  auto is_space = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
  };
  while (at < dest_system.size() && is_space(dest_system[at])) ++at;
  bool negative = false;
  if (at < dest_system.size() && (dest_system[at] == '+' || dest_system[at] == '-'))
    negative = dest_system[at++] == '-';
  std::uint16_t value = 0;
  for (; at < dest_system.size() && dest_system[at] >= '0' && dest_system[at] <= '9'; ++at)
    value = static_cast<std::uint16_t>(value * 10u + static_cast<unsigned>(dest_system[at] - '0'));
  return negative ? static_cast<std::uint16_t>(0u - value) : value;
}

}  // namespace wrenlow
