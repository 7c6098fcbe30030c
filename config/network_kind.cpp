/*
 * Finds a kind in the list by type name, record byte or the flag for WRENLOW.CFG, through one
 * linear search in which the earliest match wins, and joins words into an English choice.
 */
#include "config/network_kind.h"

#include <algorithm>

namespace wrenlow {

namespace {

template <typename Matches>
const NetworkKind* first_kind(const NetworkKinds& kinds, Matches matches) {
  auto found = std::find_if(kinds.begin(), kinds.end(), [&](const NetworkKind* kind) { return matches(*kind); });
  return found == kinds.end() ? nullptr : *found;
}

}  // namespace

const NetworkKind* kind_of_type(const NetworkKinds& kinds, std::string_view type) {
  return first_kind(kinds, [&](const NetworkKind& kind) { return kind.type == type; });
}

const NetworkKind* kind_of_record(const NetworkKinds& kinds, std::uint8_t record_type) {
  return first_kind(kinds, [&](const NetworkKind& kind) { return kind.record_type == record_type; });
}

const NetworkKind* wrenlow_cfg_kind(const NetworkKinds& kinds) {
  return first_kind(kinds, [](const NetworkKind& kind) { return kind.whole_in_wrenlow_cfg; });
}

std::string either_of(const std::vector<std::string_view>& words) {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    // With three words, i = 1 adds a comma and i = 2, the last, adds " or "; an empty list gives
    // an empty text.
    if (i > 0) text += i + 1 == words.size() ? " or " : ", ";
    text += words[i];
  }
  return text;
}

}  // namespace wrenlow
