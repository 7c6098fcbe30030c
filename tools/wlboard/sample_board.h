#pragma once
// A complete sample board for trying the door: the board's own files, two
// networks with their node lists, a caller, and the gift art.

#include <string>
#include <vector>

namespace wrenlow::wlboard {

struct SampleOptions {
  std::string board_dir;
  std::string art_dir;      // where the *.WLX art files are copied from
  bool configured = false;  // also write WRENLOW.CFG, so the set-up is skipped
};

struct SampleResult {
  bool ok = false;
  std::vector<std::string> notes;  // what a sysop should know: art missing, and so on
  std::string error;
};

/// The nodes every sample network lists, the boards' own nodes among them.
extern const std::vector<unsigned> kSampleNodes;

SampleResult write_sample_board(const SampleOptions& options);

}  // namespace wrenlow::wlboard
