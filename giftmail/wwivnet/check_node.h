#pragma once
// Whether the network's node list BBSDATA.NET holds a node.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_failure.h"

namespace wrenlow {

/// The node list's name in the network directory.
inline constexpr std::string_view kNodeList = "BBSDATA.NET";

/// `empty`: the list holds no whole record, so it can confirm no node at all.
enum class NodeCheck { listed, not_listed, empty, unreadable };

struct NodeLookup {
  NodeCheck result = NodeCheck::unreadable;
  FileFailure failure;      // why, when empty or unreadable
  std::string system_name;  // the node's system name, when listed
};

/// Reads BBSDATA.NET in the network directory `net_directory` anew, from its
/// start, 68-byte record by record (a partial record at the end is no
/// record), up to the first record whose `sysnum` is `node` or else to its
/// end, and says whether there is one. `unreadable` when the file cannot be
/// opened or a read before that record fails.
NodeLookup check_node(const std::string& net_directory, const std::string& board_dir,
                      std::uint16_t node);

}  // namespace wrenlow
