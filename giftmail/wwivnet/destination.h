#pragma once
// The answer to "User Name or Number": the name WWIV matches, or a user number.

#include <cstdint>
#include <string>
#include <string_view>

namespace wrenlow {

struct Destination {
  std::string alias;                // the name, without spaces around it; empty for a number
  std::uint16_t user_number = 0;    // 1 to 65535 for a user number, 0 for a name
  bool given() const { return user_number != 0 || !alias.empty(); }
};

/// Spaces before and after do not count. Digits alone, 1 to 65535, with or
/// without a leading '#', are a user number; anything else is a name as
/// typed, "0" and "65536" too, since no user has those numbers.
Destination destination_from_text(std::string_view typed);

}  // namespace wrenlow
