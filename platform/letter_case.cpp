/*
 * Compares two strings byte by byte with A to Z folded to lower case; the sizes are compared
 * first, so std::equal never runs past the end of `b`.
 */
#include "platform/letter_case.h"

#include <algorithm>

namespace wrenlow {

bool same_ignoring_case(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace wrenlow
