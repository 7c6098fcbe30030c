/*
 * A regular expression splits the text into digit groups and a domain, and model_number turns each
 * digit group into a bounded number. model_address refuses the whole text as soon as one part is
 * missing or out of range.
 */
#include "fuzz/support/address_model.h"

#include <cstdint>
#include <regex>
#include <string>

namespace wrenlow::fuzz {

namespace {

const std::regex& address_grammar() {
  static const std::regex grammar(R"(^ *([0-9]+):([0-9]+)/([0-9]+)(?:\.([0-9]+))?(?:@([A-Za-z0-9_-]+))? *$)");
  return grammar;
}

/// Decimal digits as a number of an address: at most 32767, leading zeros allowed.
std::optional<std::uint16_t> model_number(const std::string& digits) {
  std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return 0;
  // Counting digits after the leading zeros keeps std::stoul in range: "0000032767" has five left
  // and passes, while "100000" stops here.
  if (digits.size() - first > 5) return std::nullopt;
  unsigned long value = std::stoul(digits.substr(first));
  if (value > 32767) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

}  // namespace

std::optional<FtnAddress> model_address(std::string_view text) {
  std::match_results<std::string_view::const_iterator> match;
  if (!std::regex_match(text.begin(), text.end(), match, address_grammar())) return std::nullopt;
  std::optional<std::uint16_t> zone = model_number(match[1].str());
  std::optional<std::uint16_t> net = model_number(match[2].str());
  std::optional<std::uint16_t> node = model_number(match[3].str());
  if (!zone || *zone == 0 || !net || !node) return std::nullopt;
  FtnAddress address{.zone = *zone, .net = *net, .node = *node, .point = std::nullopt, .domain = match[5].str()};
  // A point that was typed differs from none: "1:2/3.0" gets point 0 and "1:2/3" gets nullopt, so
  // same_address tells them apart.
  if (match[4].matched) {
    address.point = model_number(match[4].str());
    if (!address.point) return std::nullopt;
  }
  return address;
}

bool same_address(const FtnAddress& a, const FtnAddress& b) {
  return a.zone == b.zone && a.net == b.net && a.node == b.node && a.point == b.point && a.domain == b.domain;
}

}  // namespace wrenlow::fuzz
