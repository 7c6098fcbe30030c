#pragma once
// The destination node as the caller typed it, turned into a node number.

#include <cstdint>
#include <string_view>

namespace wrenlow {

/// Empty text means `this_node`. Otherwise: leading white space skipped, one
/// optional sign, decimal digits up to the first other byte, the value taken
/// modulo 65536 (so "-1" is 65535); no digits give 0.
std::uint16_t node_from_text(std::string_view dest_system, std::uint16_t this_node);

}  // namespace wrenlow
