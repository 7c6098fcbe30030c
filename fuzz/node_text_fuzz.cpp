// The destination node as typed: any bytes, any of this system's numbers.

#include <cstdint>
#include <string_view>

#include "fuzz/support/fuzz_board.h"
#include "giftmail/node_text.h"

using namespace wrenlow;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::uint16_t this_node = static_cast<std::uint16_t>(data[0] | (data[1] << 8));
  std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  std::uint16_t node = node_from_text(text, this_node);

  // The reading written out once more, as the caller would work it by hand.
  std::uint32_t expected = this_node;
  if (!text.empty()) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    std::uint32_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
      value = (value * 10 + static_cast<std::uint32_t>(text[at] - '0')) % 65536;
    expected = negative ? (65536 - value) % 65536 : value;
  }
  fuzz::require(node == expected, "node text reads as a 16-bit decimal");
  return 0;
}
