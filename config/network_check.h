#pragma once
// At every start, each network the door serves is looked up in the board's
// own list of networks (networks.json on WWIV 5, NETWORKS.DAT on WWIV 4.2x):
// a network gone, or changed in kind, directory, number or FTN address, would
// send gifts where nobody meant them to go.

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/network_kind.h"
#include "config/served_network.h"

namespace wrenlow {

/// What the door's own files say of a network it serves.
struct RecordedNetwork {
  std::string name;
  std::string dir;
  std::uint16_t sysnum = 0;
  /// WRENLOW.INI records the kind; WRENLOW.CFG alone does not (none), and
  /// the board's list then tells it.
  const NetworkKind* kind = nullptr;
  std::any recorded{};  // what WRENLOW.INI keeps of it, as its kind reads it
  /// WRENLOW.CFG's network, whose name and dir are as its fields cut them.
  bool in_wrenlow_cfg = false;
};

/// The board's list of networks, and the file it is in, as messages name it.
struct BoardNetworkList {
  std::string file;  // "networks.json" or "NETWORKS.DAT"
  std::vector<ListedNetwork> networks;
};

struct NetworkCheck {
  std::optional<ServedNetwork> served;  // when the board has it as recorded
  /// Otherwise one sentence: what the door's files say and what the board says.
  std::string difference;
};

/// The board's network named as `recorded`, when its kind, directory, number
/// and (when known) what its kind records are the same, as the network to
/// serve; `kinds` are those gifts can go out on. Two directories are the
/// same when written alike, or when both resolve below `board_dir` to one
/// directory that is there.
NetworkCheck check_network(const RecordedNetwork& recorded, const BoardNetworkList& board, const NetworkKinds& kinds,
                           const std::string& board_dir);

}  // namespace wrenlow
