#pragma once
// Numbers as the caller types them and the board writes them: a user number
// or a node is 1 to 65535, written in decimal digits, and nothing else.

#include <cstdint>
#include <optional>
#include <string_view>

namespace wrenlow {

/// `digits` as a number from 1 to 65535 when it holds decimal digits and
/// nothing else; nullopt for an empty text, any other byte (a sign, a blank),
/// 0 or a value past 65535, never a value taken modulo 65536.
std::optional<std::uint16_t> positive_decimal16(std::string_view digits);

/// White space as C's isspace sees it in the "C" locale.
inline bool is_c_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

/// `text` without the spaces before and after it.
inline std::string_view trim_spaces(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace wrenlow
