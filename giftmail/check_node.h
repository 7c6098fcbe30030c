#pragma once
// Whether the network's node list BBSDATA.NET holds a node.

#include <cstdint>
#include <string>

#include "config/wl_config.h"

namespace wrenlow {

enum class NodeCheck { listed, not_listed, unreadable };

/// Reads BBSDATA.NET in the network directory anew, from its start to its end,
/// 68-byte record by record (a partial record at the end is no record), and
/// says whether some record's `sysnum` is `node`. `unreadable` when the file
/// cannot be opened or a read fails.
NodeCheck check_node(const wl_config& wrenlow_config, const std::string& board_dir,
                     std::uint16_t node);

}  // namespace wrenlow
