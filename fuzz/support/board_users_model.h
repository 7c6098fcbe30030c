#pragma once
// The fuzzers' own model of whom a gift for the standard board can name:
// one of its users (tools/fixture's standard_users), found as WWIV's e-mail
// finds one, written from that rule rather than from the door's lookup.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tools/fixture/board_fixture.h"

namespace wrenlow::fuzz {

struct ModelUser {
  std::uint16_t number = 0;
  std::string handle;
  bool as_sysop = false;  // "SYSOP" that no handle is: user #1
};

/// ASCII letters alike in either case; any other byte only as itself.
inline bool same_letters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

/// The standard board's user that `number` (when not 0) or `name` names, if
/// any: a user who is there and not deleted, by number, by handle in any
/// letter case, or as SYSOP.
inline std::optional<ModelUser> standard_board_user(std::string_view name, std::uint16_t number) {
  auto live = [](std::uint16_t wanted) -> std::optional<ModelUser> {
    for (const fixture::SampleUser& user : fixture::standard_users())
      if (user.number == wanted && (user.inact & 0x01) == 0) return ModelUser{user.number, user.name, false};
    return std::nullopt;
  };
  if (number != 0) return live(number);
  for (const fixture::SampleUser& user : fixture::standard_users())
    if ((user.inact & 0x01) == 0 && same_letters(user.name, name)) return ModelUser{user.number, user.name, false};
  if (!same_letters(name, "SYSOP")) return std::nullopt;
  std::optional<ModelUser> first = live(1);
  if (first) first->as_sysop = true;
  return first;
}

}  // namespace wrenlow::fuzz
