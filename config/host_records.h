#pragma once
// The board's own records that the door reads: CONFIG.DAT, NETWORKS.DAT and
// BBSDATA.NET. Only the fields the door uses are decoded; encoding writes
// those fields into an otherwise zero record (for sample and test boards).

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace wrenlow {

/// One `configrec`, CONFIG.DAT from its first byte.
struct configrec {
  static constexpr std::size_t kSize = 5660;
  static constexpr std::size_t kDatadirOffset = 204, kDatadirWidth = 81;
  static constexpr std::size_t kSystemnameOffset = 772, kSystemnameWidth = 51;
  static constexpr std::size_t kSystemphoneOffset = 823, kSystemphoneWidth = 13;
  static constexpr std::size_t kSysopnameOffset = 836, kSysopnameWidth = 51;
  static constexpr std::size_t kUserreclenOffset = 5313;
  static constexpr std::size_t kInactoffsetOffset = 5317;

  std::string datadir;
  std::string systemname;
  std::string systemphone;
  std::string sysopname;
  /// How user.lst is laid out: the length of each user's record, and where
  /// in it the byte that marks a deleted user sits.
  std::uint16_t userreclen = 0;
  std::uint16_t inactoffset = 0;
};

/// Decode from the first bytes of CONFIG.DAT; a short file reads as if the
/// rest were zero.
configrec decode_configrec(std::span<const unsigned char> bytes);
std::array<unsigned char, configrec::kSize> encode_configrec(const configrec& record);

/// One network of NETWORKS.DAT (WWIV 4.2x) or networks.dat (WWIV 5).
struct net_networks_rec {
  static constexpr std::size_t kSize = 100;
  static constexpr std::size_t kTypeOffset = 0;
  static constexpr std::size_t kNameOffset = 1, kNameWidth = 16;
  static constexpr std::size_t kDirOffset = 17, kDirWidth = 69;
  static constexpr std::size_t kSysnumOffset = 86;

  /// Only WWIVnet networks carry WWIV packets; the others are FidoNet (1),
  /// Internet e-mail (2), news (3) and the like.
  static constexpr std::uint8_t kTypeWwivnet = 0;
  static constexpr std::uint8_t kTypeFido = 1;

  std::string name;
  std::string dir;
  std::uint16_t sysnum = 0;
  std::uint8_t type = kTypeWwivnet;
};

net_networks_rec decode_net_networks_rec(std::span<const unsigned char, net_networks_rec::kSize> bytes);
std::array<unsigned char, net_networks_rec::kSize> encode_net_networks_rec(const net_networks_rec& record);

/// One node of BBSDATA.NET.
struct net_system_list_rec {
  static constexpr std::size_t kSize = 68;
  static constexpr std::size_t kSysnumOffset = 0;
  static constexpr std::size_t kNameOffset = 15, kNameWidth = 40;

  std::uint16_t sysnum = 0;
  std::string name{};  // the system's name
};

net_system_list_rec decode_net_system_list_rec(std::span<const unsigned char, net_system_list_rec::kSize> bytes);
std::array<unsigned char, net_system_list_rec::kSize> encode_net_system_list_rec(const net_system_list_rec& record);

}  // namespace wrenlow
