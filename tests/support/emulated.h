#pragma once
// Programs of this build as the tests start them. A cross build's tests run
// under its emulator (qemu-user), and with no binfmt registration the system
// cannot start a foreign program by itself: each program of the build, or a
// copy of one, is handed to the emulator.

#include <string>
#include <vector>

namespace wrenlow::testing {

/// The words that start `program`: the emulator and its options first where
/// the build has one and `program` is a compiled program, not a script.
std::vector<std::string> program_words(const std::string& program);

/// The same words, each quoted for /bin/sh.
std::string program_command(const std::string& program);

}  // namespace wrenlow::testing
