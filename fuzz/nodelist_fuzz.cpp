// A nodelist of any content, read in two pieces cut anywhere: the same nodes
// are listed as when it is read whole.

#include <cstdint>
#include <string_view>

#include "fuzz/support/fuzz_board.h"
#include "giftmail/nodelist.h"

using namespace wrenlow;

namespace {

bool listed(std::string_view first, std::string_view second, std::uint16_t zone, std::uint16_t net,
            std::uint16_t node) {
  NodelistScan scan(zone, net, node);
  scan.feed(first);
  scan.feed(second);
  scan.finish();
  return scan.listed();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The address sought and where the text is cut, then the nodelist.
  if (size < 8) return 0;
  const auto word = [data](std::size_t at) { return static_cast<std::uint16_t>(data[at] | (data[at + 1] << 8)); };
  const std::uint16_t zone = word(0), net = word(2), node = word(4);
  std::string_view text(reinterpret_cast<const char*>(data + 8), size - 8);
  const std::size_t cut = text.empty() ? 0 : word(6) % (text.size() + 1);

  const bool whole = listed(text, {}, zone, net, node);
  fuzz::require(listed(text.substr(0, cut), text.substr(cut), zone, net, node) == whole,
                "the cut changes nothing");
  fuzz::require(!whole || (zone != 0 && net != 0), "nothing is listed before a zone and a net");
  return 0;
}
