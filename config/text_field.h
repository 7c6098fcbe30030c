#pragma once
// Texts and numbers as the board's files hold them and the caller types
// them: one routine for cutting the blanks around a field, one for reading
// a decimal number within its bounds.

#include <cstdint>
#include <optional>
#include <string_view>

namespace wrenlow {

/// The blanks around a field of a line a sysop may have edited: space and tab.
inline constexpr std::string_view kBlanks = " \t";
/// White space as C's isspace sees it in the "C" locale.
inline constexpr std::string_view kCSpace = " \t\n\v\f\r";

inline bool is_c_space(char c) { return c != '\0' && kCSpace.find(c) != std::string_view::npos; }

/// `text` without the bytes of `around` (spaces, unless told) before and
/// after it.
std::string_view trimmed(std::string_view text, std::string_view around = " ");

/// `digits` as a number from `least` to `most` when it holds decimal digits
/// and nothing else; nullopt for an empty text, any other byte (a sign, a
/// blank) or a value out of bounds, never a value taken modulo anything.
std::optional<std::uint32_t> bounded_decimal(std::string_view digits, std::uint32_t least, std::uint32_t most);

/// A user number or a node, 1 to 65535, as bounded_decimal reads it.
inline std::optional<std::uint16_t> positive_decimal16(std::string_view digits) {
  std::optional<std::uint32_t> value = bounded_decimal(digits, 1, 65535);
  if (!value) return std::nullopt;
  return static_cast<std::uint16_t>(*value);
}

}  // namespace wrenlow
