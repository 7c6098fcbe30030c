#pragma once
// What the whole-visit fuzzers know of FTN addresses and names as the caller
// types them, and of the text WWIV 5's FTN exporter must get: written apart
// from the door's own code, so each packet is checked against a model.

#include <optional>
#include <regex>
#include <string>
#include <string_view>

#include "config/ftn/ftn_network.h"

namespace wrenlow::fuzz {

/// An address as typed, its numbers read, and as the door must write it.
struct TypedFtnAddress {
  unsigned zone = 0, net = 0, node = 0;
  std::optional<unsigned> point;
  std::string domain;     // as typed, empty when none
  std::string formatted;  // "Z:N/F", ".P" and "@domain" when typed, no leading zeros
};

/// A number of an address, 0 to 32767, leading zeros allowed.
inline std::optional<unsigned> address_number(const std::string& digits) {
  std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return 0;
  if (digits.size() - first > 5) return std::nullopt;
  unsigned value = static_cast<unsigned>(std::stoul(digits.substr(first)));
  if (value > 32767) return std::nullopt;
  return value;
}

/// `typed` (no spaces around it) as an address WWIV reads the same: numbers
/// 0 to 32767, the zone at least 1, a domain of letters, digits, '-' and '_'.
inline std::optional<TypedFtnAddress> typed_ftn_address(std::string_view typed) {
  static const std::regex kAddress(R"(([0-9]+):([0-9]+)/([0-9]+)(\.([0-9]+))?(@([A-Za-z0-9_-]+))?)");
  std::match_results<std::string_view::const_iterator> parts;
  if (!std::regex_match(typed.begin(), typed.end(), parts, kAddress)) return std::nullopt;
  std::optional<unsigned> zone = address_number(parts[1]), net = address_number(parts[2]),
                          node = address_number(parts[3]);
  if (!zone || !net || !node || *zone == 0) return std::nullopt;
  TypedFtnAddress address{*zone, *net, *node, std::nullopt, "", ""};
  address.formatted = std::to_string(*zone) + ":" + std::to_string(*net) + "/" + std::to_string(*node);
  if (parts[4].matched) {
    address.point = address_number(parts[5]);
    if (!address.point) return std::nullopt;
    address.formatted += "." + std::to_string(*address.point);
  }
  if (parts[6].matched) {
    address.domain = parts[7];
    address.formatted += "@" + address.domain;
  }
  return address;
}

/// `domain` is `network`'s in any letter case (`network` in lower case).
inline bool same_domain(std::string_view domain, std::string_view network) {
  if (domain.size() != network.size()) return false;
  for (std::size_t i = 0; i < domain.size(); ++i)
    if ((domain[i] >= 'A' && domain[i] <= 'Z' ? domain[i] - 'A' + 'a' : domain[i]) != network[i]) return false;
  return true;
}

/// `text` as the exporter must get it from a network with `pipe_codes`
/// (both on where networks.json leaves them out): every `|` it would drop
/// (allow_any_pipe_codes off) as CP437's vertical line, and otherwise a `|`
/// before `#`, which it may take as a colour; 0x8D, which it removes, as i
/// acute; every other byte as it is.
inline std::string as_the_exporter_must_get_it(std::string text, const FtnPipeCodes& pipe_codes = {}) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\x8D')
      text[i] = '\xA1';
    else if (text[i] == '|' && (!pipe_codes.allow_any_pipe_codes || (i + 1 < text.size() && text[i + 1] == '#')))
      text[i] = '\xB3';
  }
  return text;
}

/// A name a netmail can be addressed to: no number, nothing the exporter cuts at.
inline bool can_be_addressed(std::string_view name) {
  std::string_view digits = name.starts_with('#') ? name.substr(1) : name;
  if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos) return false;
  return name.find_first_of("#@(") == std::string_view::npos;
}

}  // namespace wrenlow::fuzz
