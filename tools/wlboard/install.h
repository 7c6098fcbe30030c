#pragma once
// `wlboard install BOARD` and `wlboard uninstall BOARD`: the door, wlboard
// and the stock art of one release put on a board or taken off it, with the
// board's chain for the door. Nothing of the sysop's (WRENLOW.CFG,
// WRENLOW.INI, WRENLOW.LOG, art of their own, other chains) is replaced or
// removed.

#include <string>
#include <vector>

namespace wrenlow::wlboard {

/// Where a release's files are.
struct Release {
  std::string program_dir;  // wrenlow and wlboard
  std::string art_dir;      // the ten art files
};

/// The release that `own_program` (this wlboard) belongs to: the programs
/// beside it, and the art in the WRENLOW directory beside it, as `cmake
/// --install` and the release archive lay them out, or else in
/// `build_art_dir`, the source tree's art, for a build directory.
Release locate_release(const std::string& own_program, const std::string& build_art_dir);

/// Why `board_dir` is no board the door can be run on or installed on, as
/// install checks it (missing, no config.json nor CONFIG.DAT, a data
/// directory that is not there); empty when it is one.
std::string board_problem(const std::string& board_dir);

struct BoardChange {
  bool ok = false;
  std::vector<std::string> told;  // what was done and what was kept, a line each
  std::string error;              // why it stopped; what was done before is in `told`
};

/// Copies the release's programs into `board_dir` and its art into WRENLOW/
/// there, never over art with other bytes (the sysop's own, which is named),
/// and adds the door's chain to a WWIV 5 board's chains.json (on WWIV 4.2x,
/// tells the line for the board's chain editor). Checks everything before it
/// writes anything; each file is written whole, then renamed into place.
BoardChange install_release(const Release& release, const std::string& board_dir);

/// Takes the chains that run the door out of a WWIV 5 board's chains.json and
/// removes the two programs; keeps WRENLOW.CFG, WRENLOW.INI, WRENLOW.LOG and
/// the art, and names them. `own_program` (this wlboard) is kept where the system will
/// not remove a running program (Windows), and named.
BoardChange uninstall_release(const std::string& board_dir, const std::string& own_program);

}  // namespace wrenlow::wlboard
