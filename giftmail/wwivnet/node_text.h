#pragma once
// The answer to the node question, as the caller typed it.

#include <cstdint>
#include <string_view>

namespace wrenlow {

struct NodeAnswer {
  enum class Kind {
    node,          // `node` is the one asked for
    back_to_menu,  // Q: the caller wants no gift after all
    not_a_node     // nothing a node number can be written as
  };
  Kind kind = Kind::not_a_node;
  std::uint16_t node = 0;
};

/// Spaces around the answer do not count. Nothing is `this_node`; Q or q goes
/// back to the menu; a node is 1 to 65535 in decimal digits and nothing else,
/// so "-1", "7x", "0" and "65543" are no node.
NodeAnswer node_from_text(std::string_view dest_system, std::uint16_t this_node);

}  // namespace wrenlow
