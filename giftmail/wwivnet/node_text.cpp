/*
 * Takes the first test that fits the trimmed answer: nothing, Q, a number; the rest is the
 * default, not_a_node with node 0.
 */
#include "giftmail/wwivnet/node_text.h"

#include "config/text_field.h"

namespace wrenlow {

NodeAnswer node_from_text(std::string_view dest_system, std::uint16_t this_node) {
  std::string_view answer = trimmed(dest_system);
  if (answer.empty()) return {NodeAnswer::Kind::node, this_node};
  if (answer == "Q" || answer == "q") return {NodeAnswer::Kind::back_to_menu, 0};
  if (auto node = positive_decimal16(answer)) return {NodeAnswer::Kind::node, *node};
  return {};
}

}  // namespace wrenlow
