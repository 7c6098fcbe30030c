/*
 * Builds a network only from an address that parses, settling its domain once so that on_network
 * compares against one name.
 */
#include "config/ftn/ftn_network.h"

namespace wrenlow {

std::optional<FtnNetwork> make_ftn_network(const FtnSettings& settings, std::string_view net_name) {
  std::optional<FtnAddress> own = parse_ftn_address(settings.fido_address);
  if (!own) return std::nullopt;
  FtnNetwork network{*own, settings.nodelist_base, own->domain, settings.pipe_codes};
  // An own address of "21:2/100" on "fsxNet" gets the domain "fsxNet".
  if (network.domain.empty()) network.domain = net_name;
  return network;
}

bool on_network(const FtnNetwork& network, const FtnAddress& address) {
  return address.domain.empty() || same_ftn_domain(address.domain, network.domain);
}

}  // namespace wrenlow
