#pragma once
// What a FidoNet nodelist lists, worked out on its own, for the fuzzers to
// hold the door's nodelist check to.

#include <set>
#include <string_view>
#include <tuple>

namespace wrenlow::fuzz {

using Address = std::tuple<unsigned, unsigned, unsigned>;  // zone, net, node

/// Every address the nodelist text lists. Each CR or LF ends an entry;
/// fields are split at commas, after a ';' all is comment. Zone,Z begins zone
/// Z, with no net yet; Region,R and Host,N begin a net and list no node; a
/// Down node takes no mail; any other entry lists its node in the zone and
/// net it is in, once both are known. A number that is not one (digits,
/// 0 to 65535) names no zone or net, and lists nothing. Only an entry's first
/// 512 bytes count: far more than any entry needs. With `named_too`, also
/// every address an entry names that is not listed (a Down node, a host's
/// node 0, a node before its net): where a search goes wrong most.
std::set<Address> model_listed(std::string_view text, bool named_too = false);

}  // namespace wrenlow::fuzz
