#pragma once
// A network the door sends gifts on, as start-up found it on the board: the
// one WRENLOW.CFG names first, then any further ones the sysop chose.

#include <cstdint>
#include <optional>
#include <string>

#include "config/ftn/ftn_network.h"

namespace wrenlow {

struct ServedNetwork {
  std::string name;           // as the board's network list names it
  std::string directory;      // DOS form, ends with a backslash
  std::uint16_t node_number = 0;  // this board's node on a WWIVnet network
  /// The network's FTN settings when it is an FTN network; none on WWIVnet.
  std::optional<FtnNetwork> ftn{};
};

}  // namespace wrenlow
