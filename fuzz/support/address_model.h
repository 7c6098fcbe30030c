#pragma once
// An FTN address as WWIV reads one, modelled from its grammar apart from the
// door's parser, for the fuzzers to say which texts are addresses.

#include <optional>
#include <string_view>

#include "config/ftn/ftn_address.h"

namespace wrenlow::fuzz {

/// ZONE:NET/NODE[.POINT][@DOMAIN], spaces around it and nowhere else; each
/// number 0 to 32767, leading zeros allowed, the zone at least 1; a domain of
/// letters, digits, '-' and '_'.
std::optional<FtnAddress> model_address(std::string_view text);

/// Every part alike, the domain's letter case included.
bool same_address(const FtnAddress& a, const FtnAddress& b);

}  // namespace wrenlow::fuzz
