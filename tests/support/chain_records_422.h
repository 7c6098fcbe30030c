#pragma once
// WWIV 4.2x's chain records as a board upgraded from it keeps them, laid out
// by hand from their layouts (not from wlboard's own), for the tests of what
// install makes of them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace wrenlow::testing {

/// A chainfilerec_422 of chains.dat: filename at 0, description at 81, sl
/// at 162, ansir at 163, ar (little-endian) at 164; 166 bytes.
inline std::vector<unsigned char> chains_dat_record(const std::string& filename, const std::string& description,
                                                    unsigned sl, unsigned ansir, unsigned ar) {
  std::vector<unsigned char> bytes(166, 0);
  for (std::size_t i = 0; i < filename.size(); ++i) bytes[i] = static_cast<unsigned char>(filename[i]);
  for (std::size_t i = 0; i < description.size(); ++i) bytes[81 + i] = static_cast<unsigned char>(description[i]);
  bytes[162] = static_cast<unsigned char>(sl);
  bytes[163] = static_cast<unsigned char>(ansir);
  bytes[164] = static_cast<unsigned char>(ar & 0xFF);
  bytes[165] = static_cast<unsigned char>(ar >> 8);
  return bytes;
}

/// A chainregrec_422 of chains.reg: regby i16[5] at 0, usage at 10, minage
/// at 12, maxage at 13, then 50 bytes of space; 64 bytes.
inline std::vector<unsigned char> chains_reg_record(const std::vector<int>& regby, unsigned usage, unsigned minage,
                                                    unsigned maxage) {
  std::vector<unsigned char> bytes(64, 0);
  for (std::size_t i = 0; i < regby.size(); ++i) {
    const auto user = static_cast<std::uint16_t>(regby[i]);
    bytes[2 * i] = static_cast<unsigned char>(user & 0xFF);
    bytes[2 * i + 1] = static_cast<unsigned char>(user >> 8);
  }
  bytes[10] = static_cast<unsigned char>(usage & 0xFF);
  bytes[11] = static_cast<unsigned char>(usage >> 8);
  bytes[12] = static_cast<unsigned char>(minage);
  bytes[13] = static_cast<unsigned char>(maxage);
  for (std::size_t i = 14; i < 64; ++i) bytes[i] = 0xEE;  // the space holds nothing of the chain's
  return bytes;
}

}  // namespace wrenlow::testing
