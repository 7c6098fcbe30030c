#pragma once
// The board's own list of networks: networks.json on WWIV 5, or its
// networks.dat where there is none; NETWORKS.DAT on WWIV 4.2x. Each network
// comes with its kind, of those gifts can go out on, or none.

#include <string>

#include "config/board.h"
#include "config/network_check.h"
#include "config/network_kind.h"
#include "platform/terminal.h"

namespace wrenlow {

/// The list as read: `fatal` once its message is written; `dat_unreadable`
/// when there is no networks.json and NETWORKS.DAT cannot be read.
struct NetworkListRead {
  enum class Status { read, dat_unreadable, fatal } status = Status::fatal;
  BoardNetworkList list;
  std::string dat_failure;  // why NETWORKS.DAT cannot be read, as the set-up tells it
};

/// WWIV 5's networks.json, or its networks.dat where there is no JSON file;
/// NETWORKS.DAT on WWIV 4.2x. A networks.json that cannot be read is fatal,
/// its message written.
NetworkListRead read_network_list(Terminal& terminal, const std::string& board_dir, const Board& board,
                                  const NetworkKinds& kinds);

}  // namespace wrenlow
