#pragma once
// Runs the built door as a board would: in a board directory, keys fed
// through a pipe, the caller stream read back whole.

#include <string>
#include <vector>

#include "tests/support/door_process.h"

namespace wrenlow::testing {

struct DoorRun {
  std::string output;  // every byte the door wrote to standard output
  int exit_status = -1;  // -1 when it did not exit normally
  int signal = 0;        // the signal that ended it, if any
};

/// Run the door in `board_dir` with `keys` on its standard input; input ends
/// after the keys.
DoorRun run_door(const std::string& board_dir, const std::string& keys,
                 const DoorOptions& options = {});

/// A fresh empty directory under the system's temporary directory.
std::string make_temp_dir();
/// Everything in a file, or "" when it cannot be read.
std::string read_file(const std::string& path);
bool file_exists(const std::string& path);
/// Every path below `root`, relative to it, sorted: to show what was written.
std::vector<std::string> paths_below(const std::string& root);

}  // namespace wrenlow::testing
