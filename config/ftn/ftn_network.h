#pragma once
// An FTN network of a WWIV 5 board: what networks.json says of it, and what
// a visit needs of that, learnt once at start-up.

#include <optional>
#include <string>
#include <string_view>

#include "config/ftn/ftn_address.h"

namespace wrenlow {

/// How WWIV 5's FTN exporter treats a `|` in a message: the "fido" settings
/// of these names, both true when networks.json leaves them out. With
/// `allow_any_pipe_codes` false it drops every `|` and the two bytes after
/// it; with both true it takes `|#` and the byte after it as a colour, and
/// stops all FTN export when that byte is no digit.
struct FtnPipeCodes {
  bool allow_any_pipe_codes = true;
  bool wwiv_pipe_color_codes = true;
  /// "Cvt Hearts": whether it turns 0x03 and the byte after it into a pipe
  /// colour, stopping all FTN export when that byte is no digit, rather
  /// than dropping both; off when left out.
  bool wwiv_heart_color_codes = false;
};

/// The "fido" settings of a networks.json entry, as written there.
struct FtnSettings {
  std::string fido_address;   // this board's address on the network
  std::string nodelist_base;  // names the nodelist files <base>.<NNN>; empty: none
  FtnPipeCodes pipe_codes{};
};

struct FtnNetwork {
  FtnAddress own_address;
  std::string nodelist_base;
  /// The one domain an address typed on this network may name: the board's
  /// own address's, or the network's name when that has none.
  std::string domain;
  FtnPipeCodes pipe_codes{};
};

/// The network `net_name` with `settings`; nullopt when its address is none.
std::optional<FtnNetwork> make_ftn_network(const FtnSettings& settings, std::string_view net_name);

/// `address` names no domain, or this network's.
bool on_network(const FtnNetwork& network, const FtnAddress& address);

}  // namespace wrenlow
