#pragma once
// WWIVnet networks as config/ meets them: type "wwivnet" in networks.json,
// type 0 in NETWORKS.DAT; name, directory and this board's node are all
// there is, and WRENLOW.CFG alone holds them.

#include "config/network_kind.h"

namespace wrenlow {

const NetworkKind& wwivnet_kind();

}  // namespace wrenlow
