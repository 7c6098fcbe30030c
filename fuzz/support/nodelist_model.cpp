/*
 * Reads a nodelist in one pass, carrying the current zone and net from entry to entry, and gathers
 * addresses in a set, so a repeated one counts once. Each entry is cut to its length limit, then
 * at its comment, then into a keyword and a number. The keyword decides whether the number moves
 * the zone or net or names a node.
 */
#include "fuzz/support/nodelist_model.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

namespace wrenlow::fuzz {

namespace {

constexpr std::size_t kEntryLooked = 512;

std::string_view without_blanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<unsigned> model_number(std::string_view field) {
  field = without_blanks(field);
  if (field.empty() || field.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  const std::size_t significant = field.find_first_not_of('0');
  if (significant == std::string_view::npos) return 0;
  // Leading zeros do not count, so 00065535 passes; at most five digits are left, which stoul
  // cannot overflow on.
  if (field.size() - significant > 5) return std::nullopt;
  const unsigned value = static_cast<unsigned>(std::stoul(std::string(field.substr(significant))));
  return value <= 65535 ? std::optional<unsigned>(value) : std::nullopt;
}

bool keyword_is(std::string_view keyword, std::string_view name) {
  return keyword.size() == name.size() &&
         std::equal(keyword.begin(), keyword.end(), name.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

std::set<Address> model_listed(std::string_view text, bool named_too) {
  std::set<Address> listed;
  unsigned zone = 0, net = 0;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
    std::string_view entry = text.substr(0, std::min(end, kEntryLooked));
    // Steps over one line end only, so CR LF leaves an empty entry, which has no comma and is
    // skipped.
    text.remove_prefix(std::min(end + 1, text.size()));
    entry = entry.substr(0, entry.find(';'));
    const std::size_t comma = entry.find(',');
    if (comma == std::string_view::npos) continue;
    const std::string_view keyword = without_blanks(entry.substr(0, comma));
    const std::string_view fields = entry.substr(comma + 1);
    const std::optional<unsigned> number = model_number(fields.substr(0, fields.find(',')));
    if (keyword_is(keyword, "Zone")) {
      // A bad number leaves zone 0, so the nodes below stay unlisted until a good Zone and a net
      // follow.
      zone = number.value_or(0);
      net = 0;
      if (named_too) listed.insert({zone, zone, 0});
    } else if (keyword_is(keyword, "Region") || keyword_is(keyword, "Host")) {
      net = number.value_or(0);
      if (named_too) listed.insert({zone, net, 0});
    } else if (number && (named_too || (!keyword_is(keyword, "Down") && zone != 0 && net != 0))) {
      // After Zone,2 and Host,280 the entry ",464,Name" gives {2, 280, 464}.
      listed.insert({zone, net, *number});
    }
  }
  return listed;
}

}  // namespace wrenlow::fuzz
