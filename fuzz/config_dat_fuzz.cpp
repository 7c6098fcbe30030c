// CONFIG.DAT of any length and content. The offsets below are written from
// WWIV's configrec layout, not taken from the decoder's own constants, so a
// wrong constant there is a finding here.

#include <cstdint>

#include "config/host_records.h"
#include "fuzz/support/fuzz_board.h"

using namespace wrenlow;

namespace {

// configrec, as WWIV 4.2x lays it out: 5660 bytes.
constexpr std::size_t kRecordSize = 5660;
constexpr std::size_t kDatadir = 204, kDatadirWidth = 81;
constexpr std::size_t kSystemname = 772, kSystemnameWidth = 51;
constexpr std::size_t kSystemphone = 823, kSystemphoneWidth = 13;
constexpr std::size_t kSysopname = 836, kSysopnameWidth = 51;
constexpr std::size_t kUserreclen = 5313, kInactoffset = 5317;  // u16 each

/// The u16 at `offset` of a file of `bytes`, 0 where the file ends before it
/// (the rest of a short file reads as zero).
std::uint16_t u16_at(std::span<const std::uint8_t> bytes, std::size_t offset) {
  auto byte = [&](std::size_t at) { return at < bytes.size() ? unsigned{bytes[at]} : 0u; };
  return static_cast<std::uint16_t>(byte(offset) | (byte(offset + 1) << 8));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  configrec record = decode_configrec(bytes);
  fuzz::require_text_field(bytes, kDatadir, kDatadirWidth, record.datadir, "datadir");
  fuzz::require_text_field(bytes, kSystemname, kSystemnameWidth, record.systemname, "systemname");
  fuzz::require_text_field(bytes, kSystemphone, kSystemphoneWidth, record.systemphone, "systemphone");
  fuzz::require_text_field(bytes, kSysopname, kSysopnameWidth, record.sysopname, "sysopname");
  fuzz::require(record.userreclen == u16_at(bytes, kUserreclen) && record.inactoffset == u16_at(bytes, kInactoffset),
                "user.lst's layout, little-endian where WWIV keeps it");

  // What we encode is one whole record, every field where WWIV reads it, and
  // reads back the same once cut to leave room for the NUL.
  auto written = encode_configrec(record);
  fuzz::require(written.size() == kRecordSize, "a whole configrec");
  std::span<const std::uint8_t> out(written.data(), written.size());
  configrec again = decode_configrec(out);
  fuzz::require_text_field(out, kDatadir, kDatadirWidth, again.datadir, "datadir written");
  fuzz::require_text_field(out, kSystemname, kSystemnameWidth, again.systemname, "systemname written");
  fuzz::require_text_field(out, kSystemphone, kSystemphoneWidth, again.systemphone, "systemphone written");
  fuzz::require_text_field(out, kSysopname, kSysopnameWidth, again.sysopname, "sysopname written");
  fuzz::require(u16_at(out, kUserreclen) == record.userreclen && u16_at(out, kInactoffset) == record.inactoffset,
                "user.lst's layout written where WWIV reads it");
  fuzz::require(record.datadir.starts_with(again.datadir) &&
                    again.datadir.size() >= std::min(record.datadir.size(), kDatadirWidth - 1),
                "datadir round trip");
  fuzz::require(record.systemname.starts_with(again.systemname) &&
                    again.systemname.size() >= std::min(record.systemname.size(), kSystemnameWidth - 1),
                "systemname round trip");
  return 0;
}
