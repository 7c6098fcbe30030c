#pragma once
// Plays the board for one run of the door: starts it in the board directory on
// pipes, relays the caller's keys to it and its output, translated, back.

#include <string>

#include "tools/wlboard/board_output.h"

namespace wrenlow::wlboard {

struct SessionOptions {
  std::string door;       // path of the door program
  std::string board_dir;  // the door's current directory
  /// The door's one argument, as a WWIV 5 chain's "wrenlow %C" gets its
  /// chain.txt; none when empty.
  std::string chain_file;
  Charset charset = Charset::Utf8;
  /// Remote: standard input and output belong to a board; the terminal is
  /// left alone and Enter may come as CR LF, CR NUL or LF.
  bool remote = false;
};

/// Why the door cannot be started in the board directory (no such directory,
/// no door to run there), or empty when nothing stands in the way.
std::string cannot_start(const SessionOptions& options);

/// Runs the door to its end and returns the status wlboard should exit with:
/// the door's own exit status, 128 + the signal that ended it, or 1 when it
/// could not be started. Problems are reported on standard error.
int run_session(const SessionOptions& options);

}  // namespace wrenlow::wlboard
