#pragma once
// A complete sample board for trying the door: the board's own files, its
// networks with their node lists, a caller, and the gift art. It never
// replaces a sysop's files unless told to.

#include <string>
#include <vector>

#include "tools/fixture/wwiv5_files.h"

namespace wrenlow::wlboard {

enum class BoardKind {
  /// WWIV 4.2x: CONFIG.DAT, DATA/NETWORKS.DAT, TansyNet @7 and WrenNet @42.
  Wwiv4,
  /// A fresh WWIV 5 board on three networks (sample_wwiv5_networks()):
  /// config.json, data/networks.json and .dat, e/1/temp/chain.txt and
  /// gfiles/ for the node's sysop log.
  Wwiv5,
};

struct SampleOptions {
  std::string board_dir;
  std::string art_dir;      // where the *.WLX art files are copied from
  bool configured = false;  // also write WRENLOW.CFG, so the set-up is skipped
  bool force = false;       // replace files already there instead of refusing
  BoardKind kind = BoardKind::Wwiv4;
};

struct SampleResult {
  bool ok = false;
  std::vector<std::string> notes;  // what a sysop should know: art missing, files replaced
  std::string error;
  /// Files already in the board directory that the sample would write or
  /// remove, as named there; without `force` nothing was changed.
  std::vector<std::string> in_the_way;
};

/// The nodes every sample network of the WWIV 4.2x board lists, the
/// board's own nodes among them.
extern const std::vector<unsigned> kSampleNodes;

/// The WWIV 5 sample board's networks: TESTNET @1 in net/testnet/ (its
/// bbsdata.net lists 1, 3 and 12) and ARPANET @7 in net/arpanet/ (7 and 12),
/// both wwivnet, and the FTN network fsxnet in net/fsxnet/, where the board
/// is 21:2/999@fsxnet and whose nodelist FSXNET.001 lists 21:2/101 and
/// 21:2/999.
std::vector<fixture::Wwiv5Network> sample_wwiv5_networks();

SampleResult write_sample_board(const SampleOptions& options);

}  // namespace wrenlow::wlboard
