/*
 * Turns the board's fixed-size binary records into structs and back, each field at the offset its
 * struct declares. Decoding and encoding use the same constants, so a changed offset moves both
 * together. Encoding starts from zeroes and fills in only the fields the struct has, so a record
 * decoded and encoded again loses whatever else it held.
 */
#include "config/host_records.h"

#include <algorithm>

#include "config/byte_fields.h"

namespace wrenlow {

configrec decode_configrec(std::span<const unsigned char> bytes) {
  // Fields are read from this full-size copy, so their fixed offsets stay in range however short
  // the input is. Given 800 bytes, systemname (772 to 822) has its first 28 bytes from the file
  // and zeroes after them, and userreclen at 5313 comes out as 0.
  std::array<unsigned char, configrec::kSize> whole{};
  // The smaller size wins, so a longer input cannot run past the 5660 bytes of the copy.
  std::copy_n(bytes.begin(), std::min(bytes.size(), whole.size()), whole.begin());
  configrec record;
  record.datadir = get_text(whole, configrec::kDatadirOffset, configrec::kDatadirWidth);
  record.systemname = get_text(whole, configrec::kSystemnameOffset, configrec::kSystemnameWidth);
  record.systemphone = get_text(whole, configrec::kSystemphoneOffset, configrec::kSystemphoneWidth);
  record.sysopname = get_text(whole, configrec::kSysopnameOffset, configrec::kSysopnameWidth);
  record.userreclen = get_u16(whole, configrec::kUserreclenOffset);
  record.inactoffset = get_u16(whole, configrec::kInactoffsetOffset);
  return record;
}

std::array<unsigned char, configrec::kSize> encode_configrec(const configrec& record) {
  std::array<unsigned char, configrec::kSize> bytes{};
  put_text(bytes, configrec::kDatadirOffset, configrec::kDatadirWidth, record.datadir);
  put_text(bytes, configrec::kSystemnameOffset, configrec::kSystemnameWidth, record.systemname);
  put_text(bytes, configrec::kSystemphoneOffset, configrec::kSystemphoneWidth, record.systemphone);
  put_text(bytes, configrec::kSysopnameOffset, configrec::kSysopnameWidth, record.sysopname);
  put_u16(bytes, configrec::kUserreclenOffset, record.userreclen);
  put_u16(bytes, configrec::kInactoffsetOffset, record.inactoffset);
  return bytes;
}

// The span's fixed size makes the caller supply all 100 bytes, so no padded copy is needed as in
// decode_configrec.
net_networks_rec decode_net_networks_rec(std::span<const unsigned char, net_networks_rec::kSize> bytes) {
  net_networks_rec record;
  record.name = get_text(bytes, net_networks_rec::kNameOffset, net_networks_rec::kNameWidth);
  record.dir = get_text(bytes, net_networks_rec::kDirOffset, net_networks_rec::kDirWidth);
  record.sysnum = get_u16(bytes, net_networks_rec::kSysnumOffset);
  // Kept as the raw byte, values without a named constant included; telling the kinds apart is
  // left to the callers.
  record.type = bytes[net_networks_rec::kTypeOffset];
  return record;
}

std::array<unsigned char, net_networks_rec::kSize> encode_net_networks_rec(const net_networks_rec& record) {
  std::array<unsigned char, net_networks_rec::kSize> bytes{};
  put_text(bytes, net_networks_rec::kNameOffset, net_networks_rec::kNameWidth, record.name);
  put_text(bytes, net_networks_rec::kDirOffset, net_networks_rec::kDirWidth, record.dir);
  put_u16(bytes, net_networks_rec::kSysnumOffset, record.sysnum);
  bytes[net_networks_rec::kTypeOffset] = record.type;
  return bytes;
}

net_system_list_rec decode_net_system_list_rec(std::span<const unsigned char, net_system_list_rec::kSize> bytes) {
  // Filled by position: the values must stay in the order the struct declares its fields, sysnum
  // before name.
  return net_system_list_rec{get_u16(bytes, net_system_list_rec::kSysnumOffset),
                             get_text(bytes, net_system_list_rec::kNameOffset, net_system_list_rec::kNameWidth)};
}

std::array<unsigned char, net_system_list_rec::kSize> encode_net_system_list_rec(const net_system_list_rec& record) {
  std::array<unsigned char, net_system_list_rec::kSize> bytes{};
  put_u16(bytes, net_system_list_rec::kSysnumOffset, record.sysnum);
  put_text(bytes, net_system_list_rec::kNameOffset, net_system_list_rec::kNameWidth, record.name);
  return bytes;
}

}  // namespace wrenlow
