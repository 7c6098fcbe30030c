#pragma once
// Wrenlow's version, written once for every text that names it: the screens'
// banner, each gift's sender line and `wrenlow --version`.

#include <string_view>

// A macro so that the texts around it are joined at compile time.
#define WRENLOW_VERSION "1.03"

namespace wrenlow {

/// The banner that heads the welcome, menu, preview, help and about screens.
inline constexpr std::string_view version = "Tansywick for WWIV (Wrenlow)  Version " WRENLOW_VERSION;

}  // namespace wrenlow
