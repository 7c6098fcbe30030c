#pragma once
// FTN networks (fsxNet, FidoNet) as config/ meets them: type "fido" in
// networks.json, with this board's address and its nodelist in a "fido"
// object; WRENLOW.INI keeps the address, which the start-up check holds the
// board to.

#include <any>

#include "config/ftn/ftn_address.h"
#include "config/ftn/ftn_network.h"
#include "config/network_kind.h"

namespace wrenlow {

const NetworkKind& ftn_kind();

/// What the board's list says of an FTN network beyond its record; null
/// where it says nothing (NETWORKS.DAT).
const FtnSettings* listed_ftn_settings(const ListedNetwork& listed);
/// What the door's files record of an FTN network: this board's address.
const FtnAddress* recorded_ftn_address(const std::any& recorded);
/// The settings of an FTN network served; null for a network of another kind.
const FtnNetwork* served_ftn_network(const std::any& settings);

}  // namespace wrenlow
