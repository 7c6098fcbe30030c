#pragma once
// A network directory read back the way the network software sees it: every
// file that p*.net matches in any letter case, and anything else left there.

#include <optional>
#include <string>
#include <vector>

#include "tests/support/packet_walk.h"

namespace wrenlow::testing {

/// Whether p*.net matches `name`, ignoring letter case.
bool is_outbound_name(const std::string& name);

struct OutboundFile {
  std::string name;
  std::string bytes;
};

/// Every regular outbound file in `dir` (links followed), in name order (the order they were given
/// their names in while nothing took them away).
std::vector<OutboundFile> outbound_files(const std::string& dir);

/// Every packet of every outbound file in `dir`, file by file; nullopt when a
/// file does not end at a packet's end.
std::optional<std::vector<WalkedPacket>> outbound_packets(const std::string& dir);

/// The names in `dir` that are no outbound file and not in `expected`, such
/// as a gift's temporary file left behind.
std::vector<std::string> strays(const std::string& dir, const std::vector<std::string>& expected);

}  // namespace wrenlow::testing
