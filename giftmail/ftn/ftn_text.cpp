/*
 * Replaces bytes one for one in a copy, so the length and all positions stay the same.
 */
#include "giftmail/ftn/ftn_text.h"

namespace wrenlow {

namespace {
constexpr char kPipe = '|';
constexpr char kSoftReturn = '\x8D';
}  // namespace

std::string ftn_text(std::string_view text, const FtnPipeCodes& pipe_codes, std::optional<char> next) {
  std::string out(text);
  for (std::size_t at = 0; at < out.size(); ++at) {
    if (out[at] == kSoftReturn) {
      out[at] = kFtnSoftReturnStandIn;
    } else if (out[at] == kPipe) {
      // A pipe at the very end is judged by `next`. With any pipe codes allowed, "|#" is changed
      // and "|05" stays.
      const std::optional<char> after = at + 1 < text.size() ? std::optional<char>(text[at + 1]) : next;
      if (!pipe_codes.allow_any_pipe_codes || after == '#') out[at] = kFtnPipeStandIn;
    }
  }
  return out;
}

}  // namespace wrenlow
