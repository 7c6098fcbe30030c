/*
 * Decodes one packed record of chains.dat or chains.reg into a struct, reading each field at the
 * offset its type declares. The spans have a fixed extent, so the caller must cut out exactly one
 * record and no length is checked here.
 */
#include "tools/wlboard/chain_records.h"

#include "config/byte_fields.h"

namespace wrenlow::wlboard {

chainfilerec_422 decode_chainfilerec_422(std::span<const unsigned char, chainfilerec_422::kSize> bytes) {
  using R = chainfilerec_422;
  chainfilerec_422 record;
  record.filename = get_text(bytes, R::kFilenameOffset, R::kFilenameWidth);
  record.description = get_text(bytes, R::kDescriptionOffset, R::kDescriptionWidth);
  record.sl = bytes[R::kSlOffset];
  record.ansir = bytes[R::kAnsirOffset];
  record.ar = get_u16(bytes, R::kArOffset);
  return record;
}

chainregrec_422 decode_chainregrec_422(std::span<const unsigned char, chainregrec_422::kSize> bytes) {
  using R = chainregrec_422;
  chainregrec_422 record;
  // The cast restores the sign: a stored 0xFFFF becomes -1, which chain_of then leaves out.
  for (std::size_t i = 0; i < R::kRegbyCount; ++i)
    record.regby[i] = static_cast<std::int16_t>(get_u16(bytes, R::kRegbyOffset + 2 * i));
  record.usage = get_u16(bytes, R::kUsageOffset);
  record.minage = bytes[R::kMinageOffset];
  record.maxage = bytes[R::kMaxageOffset];
  return record;
}

}  // namespace wrenlow::wlboard
