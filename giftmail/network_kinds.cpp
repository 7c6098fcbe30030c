#include "giftmail/network_kinds.h"

#include "giftmail/ftn/ftn_gift_network.h"
#include "giftmail/wwivnet/wwivnet_gift_network.h"

namespace wrenlow {

GiftNetworks make_gift_networks(const std::vector<ServedNetwork>& served, std::string_view program) {
  GiftNetworks networks;
  for (const ServedNetwork& network : served) {
    if (network.ftn)
      networks.push_back(
          std::make_unique<FtnGiftNetwork>(network.name, network.directory, network.node_number, *network.ftn));
    else
      networks.push_back(
          std::make_unique<WwivnetGiftNetwork>(network.name, network.directory, network.node_number, program));
  }
  return networks;
}

}  // namespace wrenlow
