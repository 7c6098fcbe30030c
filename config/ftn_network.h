#pragma once
// An FTN network of a WWIV 5 board: what networks.json says of it, and what
// a visit needs of that, learnt once at start-up.

#include <optional>
#include <string>
#include <string_view>

#include "config/ftn_address.h"

namespace wrenlow {

/// The "fido" settings of a networks.json entry, as written there.
struct FtnSettings {
  std::string fido_address;   // this board's address on the network
  std::string nodelist_base;  // names the nodelist files <base>.<NNN>; empty: none
};

struct FtnNetwork {
  FtnAddress own_address;
  std::string nodelist_base;
  /// The one domain an address typed on this network may name: the board's
  /// own address's, or the network's name when that has none.
  std::string domain;
};

/// The network `net_name` with `settings`; nullopt when its address is none.
std::optional<FtnNetwork> make_ftn_network(const FtnSettings& settings, std::string_view net_name);

/// `address` names no domain, or this network's.
bool on_network(const FtnNetwork& network, const FtnAddress& address);

}  // namespace wrenlow
