#pragma once
// WWIV 4.2x's chain records, which a board upgraded to WWIV 5 keeps in
// data/chains.dat and data/chains.reg: record i of chains.reg belongs to
// record i of chains.dat. Both are packed and little-endian.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace wrenlow::wlboard {

/// One chain of chains.dat.
struct chainfilerec_422 {
  static constexpr std::size_t kSize = 166;
  static constexpr std::size_t kFilenameOffset = 0, kFilenameWidth = 81;
  static constexpr std::size_t kDescriptionOffset = 81, kDescriptionWidth = 81;
  static constexpr std::size_t kSlOffset = 162;
  static constexpr std::size_t kAnsirOffset = 163;
  static constexpr std::size_t kArOffset = 164;

  // The bits of ansir.
  static constexpr std::uint8_t kAnsi = 0x01;
  static constexpr std::uint8_t kNoDos = 0x02;
  static constexpr std::uint8_t kFossil = 0x04;
  static constexpr std::uint8_t kStdio = 0x08;
  static constexpr std::uint8_t kTempDir = 0x10;
  static constexpr std::uint8_t kLocalOnly = 0x20;
  static constexpr std::uint8_t kMultiUser = 0x40;

  std::string filename;
  std::string description;
  std::uint8_t sl = 0;
  std::uint8_t ansir = 0;
  std::uint16_t ar = 0;
};

/// The registration of one chain, in chains.reg.
struct chainregrec_422 {
  static constexpr std::size_t kSize = 64;
  static constexpr std::size_t kRegbyOffset = 0, kRegbyCount = 5;  // i16 each
  static constexpr std::size_t kUsageOffset = 10;
  static constexpr std::size_t kMinageOffset = 12;
  static constexpr std::size_t kMaxageOffset = 13;
  static constexpr std::size_t kSpaceOffset = 14, kSpaceWidth = 50;

  std::array<std::int16_t, kRegbyCount> regby{};
  std::uint16_t usage = 0;
  std::uint8_t minage = 0;
  std::uint8_t maxage = 0;
};

chainfilerec_422 decode_chainfilerec_422(std::span<const unsigned char, chainfilerec_422::kSize> bytes);
chainregrec_422 decode_chainregrec_422(std::span<const unsigned char, chainregrec_422::kSize> bytes);

}  // namespace wrenlow::wlboard
