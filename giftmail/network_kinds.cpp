/*
 * Binds each kind of network to the function that builds its gift network, in a single table. Both
 * public functions read that table: one hands out pointers to its kinds, the other finds a served
 * network's builder by comparing such pointers. Identity decides, not equal contents, so a kind
 * must be one long-lived object.
 */
#include "giftmail/network_kinds.h"

#include <any>

#include "config/ftn/ftn_kind.h"
#include "config/wwivnet/wwivnet_kind.h"
#include "giftmail/ftn/ftn_gift_network.h"
#include "giftmail/wwivnet/wwivnet_gift_network.h"

namespace wrenlow {

namespace {

using MakeGiftNetwork = std::unique_ptr<const GiftNetwork> (*)(const ServedNetwork& served, std::string_view program);

/// A kind of network: as config/ reads it from the board, and as a gift
/// goes out on it.
struct RegisteredKind {
  const NetworkKind& kind;
  MakeGiftNetwork gift_network;
};

std::unique_ptr<const GiftNetwork> wwivnet_gift_network(const ServedNetwork& served, std::string_view program) {
  return std::make_unique<WwivnetGiftNetwork>(served.name, served.directory, served.node_number, program);
}

// The cast to a reference throws std::bad_any_cast unless `settings` holds an FtnNetwork, so this
// builder fits only networks with settings of that type.
std::unique_ptr<const GiftNetwork> ftn_gift_network(const ServedNetwork& served, std::string_view) {
  return std::make_unique<FtnGiftNetwork>(served.name, served.directory, served.node_number,
                                          std::any_cast<const FtnNetwork&>(served.settings));
}

/// The one list of kinds; a new kind is one more line.
const std::vector<RegisteredKind>& registered_kinds() {
  static const std::vector<RegisteredKind> kinds = {
      {wwivnet_kind(), wwivnet_gift_network},
      {ftn_kind(), ftn_gift_network},
  };
  return kinds;
}

}  // namespace

const NetworkKinds& network_kinds() {
  static const NetworkKinds kinds = [] {
    NetworkKinds each;
    for (const RegisteredKind& registered : registered_kinds()) each.push_back(&registered.kind);
    return each;
  }();
  return kinds;
}

GiftNetworks make_gift_networks(const std::vector<ServedNetwork>& served, std::string_view program) {
  GiftNetworks networks;
  // A kind pointer equal to none in the table adds nothing, so the result can be shorter than
  // `served`.
  for (const ServedNetwork& network : served)
    for (const RegisteredKind& registered : registered_kinds())
      if (&registered.kind == network.kind) networks.push_back(registered.gift_network(network, program));
  return networks;
}

}  // namespace wrenlow
