#pragma once
// The signals that end a visit from outside.

#include <csignal>

namespace wrenlow::posix {

inline constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

}  // namespace wrenlow::posix
