#pragma once
// The chains a WWIV 5 board upgraded from WWIV 4.2x shows from data/chains.dat
// and data/chains.reg when it has no chains.json: each record made into a
// chain as WWIV 5 itself makes it, so chains.json written from them shows the
// same chains.

#include <cstddef>
#include <span>
#include <vector>

#include "tools/wlboard/chains_json.h"

namespace wrenlow::wlboard {

struct DatChains {
  std::vector<Chain> chains;  // in chains.dat's order
  std::size_t registered = 0;  // the first this many have a record in chains.reg
  /// Bytes at the end of each file too few for a whole record, which no
  /// chain is made of.
  std::size_t dat_left_over = 0;
  std::size_t reg_left_over = 0;
};

/// The chains of `dat` (chains.dat's bytes) with the registrations in `reg`
/// (chains.reg's; empty when it is missing), which may be fewer.
DatChains chains_from_dat(std::span<const unsigned char> dat, std::span<const unsigned char> reg);

}  // namespace wrenlow::wlboard
