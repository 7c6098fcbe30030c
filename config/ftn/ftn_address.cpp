/*
 * Reads, writes and compares ZONE:NET/NODE addresses. Parsing is one pass from left to right: a
 * single position goes from helper to helper, each moving it past what it read, and a part that
 * cannot be read ends the parse with nullopt. Comparing is split in two, the numbers in one
 * function and the domains in another, so a caller that needs both must ask both.
 */
#include "config/ftn/ftn_address.h"

#include "config/text_field.h"

namespace wrenlow {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// No '.': WWIV reads a '.' anywhere in an address as the one before the
// point, so it would not read "21:2/100@fido.net" as the address typed.
bool is_domain_byte(char c) {
  return is_digit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_';
}

/// Decimal digits at `at` up to the first other byte, 0 to kMaxNumber.
std::optional<std::uint16_t> take_number(std::string_view text, std::size_t& at) {
  const std::size_t start = at;
  while (at < text.size() && is_digit(text[at])) ++at;
  std::optional<std::uint32_t> value = bounded_decimal(text.substr(start, at - start), 0, FtnAddress::kMaxNumber);
  if (!value) return std::nullopt;
  // The cast cannot cut the value: the bound above, 32767, fits 16 bits.
  return static_cast<std::uint16_t>(*value);
}

/// `separator` at `at`, then a number.
std::optional<std::uint16_t> take_part(std::string_view text, std::size_t& at, char separator) {
  if (at >= text.size() || text[at] != separator) return std::nullopt;
  ++at;
  return take_number(text, at);
}

// ASCII letters only, whatever the locale; other bytes come back unchanged.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::optional<FtnAddress> parse_ftn_address(std::string_view text) {
  text = trimmed(text);

  FtnAddress address;
  std::size_t at = 0;
  std::optional<std::uint16_t> zone = take_number(text, at);
  // A part that fails leaves the later ones unread and empty, so testing the node below covers all
  // three.
  std::optional<std::uint16_t> net = zone ? take_part(text, at, ':') : std::nullopt;
  std::optional<std::uint16_t> node = net ? take_part(text, at, '/') : std::nullopt;
  if (!node || *zone == 0) return std::nullopt;
  address.zone = *zone;
  address.net = *net;
  address.node = *node;
  if (at < text.size() && text[at] == '.') {
    // The '.' commits the text to a point: one that cannot be read refuses the whole address
    // instead of being dropped.
    address.point = take_part(text, at, '.');
    if (!address.point) return std::nullopt;
  }
  if (at < text.size() && text[at] == '@') {
    address.domain = text.substr(at + 1);
    if (address.domain.empty()) return std::nullopt;
    for (char c : address.domain)
      if (!is_domain_byte(c)) return std::nullopt;
    at = text.size();
  }
  // Refuses leftovers: in "21:2/100 x" reading stops at the space, 8 bytes into 10.
  if (at != text.size()) return std::nullopt;
  return address;
}

std::string format_ftn_address(const FtnAddress& address) {
  std::string text = std::to_string(address.zone) + ":" + std::to_string(address.net) + "/" +
                     std::to_string(address.node);
  if (address.point) {
    text += '.';
    text += std::to_string(*address.point);
  }
  if (!address.domain.empty()) text += "@" + address.domain;
  return text;
}

bool same_ftn_node(const FtnAddress& a, const FtnAddress& b) {
  return a.zone == b.zone && a.net == b.net && a.node == b.node && a.point.value_or(0) == b.point.value_or(0);
}

bool same_ftn_domain(std::string_view a, std::string_view b) {
  // Equal lengths also keep b[i] in range below.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

}  // namespace wrenlow
