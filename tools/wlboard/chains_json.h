#pragma once
// WWIV 5's data/chains.json, {"version": 1, "chains": [...]}: Wrenlow's chain
// added to it or taken out of it as an edit of the file's text, so every
// other chain keeps its bytes (order, spacing, number forms, escapes and the
// board's own code page) as the board or its sysop wrote them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wrenlow::wlboard {

/// One chain as WWIV 5 holds it; its texts are the board's own bytes, in
/// whatever code page the sysop wrote them.
struct Chain {
  std::string filename;  // the command line
  std::string description;
  std::string exec_mode = "none";
  bool run_in_temp_dir = false;  // "dir": "temp" rather than "bbs"
  bool ansi = false;
  bool local_only = false;
  bool multi_user = false;
  std::string acs;
  std::vector<std::int32_t> regby;
  std::uint32_t usage = 0;
  bool local_console_cp437 = false;
  bool pause = false;
};

/// Wrenlow's own chain, started by `command` (WWIV fills in %C).
Chain wrenlow_chain(std::string_view command);

/// A whole chains.json holding `chains`, laid out as WWIV 5 writes it.
std::string chains_json_text(const std::vector<Chain>& chains);

/// Whether a chain's command line runs the door: the program it starts, or
/// the word after a `--door`, names a program file `wrenlow` or
/// `wrenlow.exe`, in any letter case and on any path ("./wrenlow %C",
/// "C:\WWIV\WRENLOW.EXE %C", "wlboard remote --door /bbs/wrenlow ...").
bool runs_wrenlow(std::string_view command_line);

struct ChainsEdit {
  bool ok = false;
  std::string error;  // why the text is not chains.json as WWIV 5 writes it
  std::string text;   // the file's new text; the old one when nothing was to do
  /// The command lines of the chains that run the door: those already there
  /// (for an add, which then adds none) or those taken out.
  std::vector<std::string> wrenlow_chains;
};

/// `text` with Wrenlow's chain, started by `command` (WWIV fills in %C),
/// after the last chain, unless a chain there runs the door already. Errors
/// name the file as `file_name`.
ChainsEdit add_wrenlow_chain(std::string_view text, std::string_view file_name, std::string_view command);

/// `text` without the chains that run the door.
ChainsEdit remove_wrenlow_chains(std::string_view text, std::string_view file_name);

/// A chains.json that holds Wrenlow's chain only, for a board that has none.
std::string new_chains_json(std::string_view command);

}  // namespace wrenlow::wlboard
