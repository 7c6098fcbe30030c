#pragma once
// FidoNet-style addresses, ZONE:NET/NODE with an optional .POINT and
// @DOMAIN, as networks.json holds the board's own and a caller types one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wrenlow {

struct FtnAddress {
  /// Each number is at most this; the zone is at least 1.
  static constexpr std::uint16_t kMaxNumber = 32767;

  std::uint16_t zone = 0;
  std::uint16_t net = 0;
  std::uint16_t node = 0;
  std::optional<std::uint16_t> point;  // only when written
  std::string domain;                  // as written; empty when none
};

/// The address in `text`, spaces around it allowed, none inside: each number
/// written in decimal digits, 0 to 32767, the zone at least 1; a domain, when
/// given, of letters, digits, '-' and '_'. Nullopt for anything else, and so
/// for every text WWIV would read as another address or none (a '.' in the
/// domain, which it takes for the point's).
std::optional<FtnAddress> parse_ftn_address(std::string_view text);

/// "21:2/100", with ".POINT" and "@DOMAIN" when the address has them.
std::string format_ftn_address(const FtnAddress& address);

/// The same board: zone, net, node and point alike, no point being point 0.
/// Domains are not compared.
bool same_ftn_node(const FtnAddress& a, const FtnAddress& b);

/// Domains name the same network whatever their letter case.
bool same_ftn_domain(std::string_view a, std::string_view b);

}  // namespace wrenlow
