#pragma once
// A shell command run to its end, its two output streams read back apart.

#include <map>
#include <string>

namespace wrenlow::testing {

struct CommandRun {
  int status = -1;  // the exit status, -1 when it did not exit
  std::string out;
  std::string err;
};

/// Runs `command` with /bin/sh, its output kept in files in `scratch_dir`
/// (removed afterwards).
CommandRun run_command(const std::string& command, const std::string& scratch_dir);

/// Every regular file below `dir`, by its path below `dir`, with its bytes.
std::map<std::string, std::string> files_below(const std::string& dir);

}  // namespace wrenlow::testing
