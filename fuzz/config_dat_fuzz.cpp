// CONFIG.DAT of any length and content.

#include <cstdint>

#include "config/host_records.h"
#include "fuzz/support/fuzz_board.h"

using namespace wrenlow;

// Decodes the input at whatever length it comes, with no size check first, and keeps the raw bytes
// as the reference for each decoded field.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  configrec record = decode_configrec(bytes);
  fuzz::require_text_field(bytes, configrec::kDatadirOffset, configrec::kDatadirWidth,
                           record.datadir, "datadir");
  fuzz::require_text_field(bytes, configrec::kSystemnameOffset, configrec::kSystemnameWidth,
                           record.systemname, "systemname");
  fuzz::require_text_field(bytes, configrec::kSystemphoneOffset, configrec::kSystemphoneWidth,
                           record.systemphone, "systemphone");
  fuzz::require_text_field(bytes, configrec::kSysopnameOffset, configrec::kSysopnameWidth,
                           record.sysopname, "sysopname");

  // What we encode reads back the same, once cut to leave room for the NUL.
  configrec again = decode_configrec(encode_configrec(record));
  // Prefix and length together leave little slack: a datadir shorter than kDatadirWidth must come
  // back equal, while one of exactly kDatadirWidth characters may come back one shorter.
  fuzz::require(record.datadir.starts_with(again.datadir) &&
                    again.datadir.size() >= std::min(record.datadir.size(), configrec::kDatadirWidth - 1),
                "datadir round trip");
  // The size bound is needed because every string starts with the empty one, so starts_with alone
  // would accept an encoder that dropped the whole name.
  fuzz::require(record.systemname.starts_with(again.systemname) &&
                    again.systemname.size() >= std::min(record.systemname.size(), configrec::kSystemnameWidth - 1),
                "systemname round trip");
  return 0;
}
