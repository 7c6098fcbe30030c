/*
 * Only zero-length text yields `this_node`; a lone space is already parsed as a number.
 */
#include "giftmail/node_text.h"

#include "giftmail/decimal16.h"

namespace wrenlow {

std::uint16_t node_from_text(std::string_view dest_system, std::uint16_t this_node) {
  return dest_system.empty() ? this_node : read_decimal16(dest_system).value;
}

}  // namespace wrenlow
