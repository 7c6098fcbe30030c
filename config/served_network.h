#pragma once
// A network the door sends gifts on, as start-up found it on the board: the
// one WRENLOW.CFG names first, then any further ones the sysop chose.

#include <any>
#include <cstdint>
#include <string>

#include "config/network_kind.h"

namespace wrenlow {

struct ServedNetwork {
  std::string name;           // as the board's network list names it
  std::string directory;      // DOS form, ends with a backslash
  std::uint16_t node_number = 0;  // this board's node on it, as the board's list gives it
  const NetworkKind* kind = nullptr;
  /// The kind's own settings of the network, as its kind reads them.
  std::any settings{};
};

}  // namespace wrenlow
