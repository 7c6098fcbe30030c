// An FTN address as a caller types it or networks.json holds it: any bytes.
// A model of the address's grammar, written apart from the parser, says which
// texts are addresses and what they hold.

#include <cstdint>
#include <optional>
#include <regex>
#include <string>
#include <string_view>

#include "config/ftn/ftn_address.h"
#include "fuzz/support/fuzz_board.h"

using namespace wrenlow;

namespace {

/// ZONE:NET/NODE[.POINT][@DOMAIN], spaces around it and nowhere else.
const std::regex& address_grammar() {
  static const std::regex grammar(R"(^ *([0-9]+):([0-9]+)/([0-9]+)(?:\.([0-9]+))?(?:@([A-Za-z0-9_-]+))? *$)");
  return grammar;
}

/// Decimal digits as a number of an address: at most 32767, leading zeros allowed.
std::optional<std::uint16_t> model_number(const std::string& digits) {
  std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return 0;
  if (digits.size() - first > 5) return std::nullopt;
  unsigned long value = std::stoul(digits.substr(first));
  if (value > 32767) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

std::optional<FtnAddress> model_address(std::string_view text) {
  std::match_results<std::string_view::const_iterator> match;
  if (!std::regex_match(text.begin(), text.end(), match, address_grammar())) return std::nullopt;
  std::optional<std::uint16_t> zone = model_number(match[1].str());
  std::optional<std::uint16_t> net = model_number(match[2].str());
  std::optional<std::uint16_t> node = model_number(match[3].str());
  if (!zone || *zone == 0 || !net || !node) return std::nullopt;
  FtnAddress address{.zone = *zone, .net = *net, .node = *node, .point = std::nullopt, .domain = match[5].str()};
  if (match[4].matched) {
    address.point = model_number(match[4].str());
    if (!address.point) return std::nullopt;
  }
  return address;
}

bool same(const FtnAddress& a, const FtnAddress& b) {
  return a.zone == b.zone && a.net == b.net && a.node == b.node && a.point == b.point && a.domain == b.domain;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<FtnAddress> address = parse_ftn_address(text);
  std::optional<FtnAddress> expected = model_address(text);
  fuzz::require(address.has_value() == expected.has_value(), "an address exactly when the grammar says so");
  if (!address) return 0;
  fuzz::require(same(*address, *expected), "the numbers and domain the text holds");

  // Written out again, it reads back as the same address.
  std::string written = format_ftn_address(*address);
  std::optional<FtnAddress> again = parse_ftn_address(written);
  fuzz::require(again.has_value() && same(*again, *address), "a written address reads back the same");
  return 0;
}
