#pragma once
// Letter case as DOS names and the board's own words ignore it: A to Z and
// a to z only, whatever the locale, so a CP437 byte is never a letter here.

#include <string_view>

namespace wrenlow {

/// `a` and `b` are the same but for the case of their ASCII letters.
bool same_ignoring_case(std::string_view a, std::string_view b);

}  // namespace wrenlow
