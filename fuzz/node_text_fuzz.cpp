// The answer to the node question: any bytes, any of this system's numbers.

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/support/fuzz_board.h"
#include "giftmail/wwivnet/node_text.h"

using namespace wrenlow;

// Splits the input into a node number and the typed text, then works out the expected answer
// separately from node_from_text and requires the two to agree.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // Low byte first, so bytes 01 02 make node 513; both must be there before they are read.
  const std::uint16_t this_node = static_cast<std::uint16_t>(data[0] | (data[1] << 8));
  std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  const NodeAnswer answer = node_from_text(text, this_node);

  // Only spaces are trimmed, so a tab stays and makes the text no number.
  std::string_view typed = text;
  while (!typed.empty() && typed.front() == ' ') typed.remove_prefix(1);
  while (!typed.empty() && typed.back() == ' ') typed.remove_suffix(1);
  const bool digits_only =
      !typed.empty() && typed.find_first_not_of("0123456789") == std::string_view::npos;
  // For all zeros the search gives npos, which the min turns into the length, as substr throws
  // past the end; "000" leaves nothing and "007" leaves "7".
  std::string_view significant = typed.substr(std::min(typed.find_first_not_of('0'), typed.size()));
  // 1 to 65535, compared as text so no length of digits can overflow.
  const bool in_range = digits_only && !significant.empty() &&
                        (significant.size() < 5 || (significant.size() == 5 && significant <= "65535"));

  if (typed.empty()) {
    fuzz::require(answer.kind == NodeAnswer::Kind::node && answer.node == this_node, "blank is this system");
  } else if (typed == "Q" || typed == "q") {
    fuzz::require(answer.kind == NodeAnswer::Kind::back_to_menu, "Q goes back");
  } else if (in_range) {
    // Compared without leading zeros, which to_string never writes: "0040" must give 40.
    fuzz::require(answer.kind == NodeAnswer::Kind::node && std::to_string(answer.node) == significant,
                  "a node number is that node");
  } else {
    // This takes in "0", "65536", "-1" and "1 2".
    fuzz::require(answer.kind == NodeAnswer::Kind::not_a_node, "anything else is no node");
  }
  return 0;
}
