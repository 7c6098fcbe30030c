#pragma once
// The kinds of network the door sends gifts on, registered in one list: a
// network the board serves becomes the gift network of its kind here, and
// nowhere else is a kind chosen.

#include <string_view>
#include <vector>

#include "config/served_network.h"
#include "giftmail/gift_network.h"

namespace wrenlow {

/// Every kind of network gifts can go out on, in the order WRENLOW.INI's
/// messages name them.
const NetworkKinds& network_kinds();

/// The networks the door serves, in the order of `served` (WRENLOW.CFG's
/// first), each of its kind; `program` is the door's name and version
/// ("Wrenlow v1.03").
GiftNetworks make_gift_networks(const std::vector<ServedNetwork>& served, std::string_view program);

}  // namespace wrenlow
