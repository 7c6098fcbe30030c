#include "tools/wlboard/install.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <tuple>

#include "caller/printable_bytes.h"
#include "caller/version.h"
#include "config/board.h"
#include "config/wwiv5_json.h"
#include "giftmail/catalogue.h"
#include "giftmail/chain_file.h"
#include "platform/dos_path.h"
#include "platform/file_owner.h"
#include "platform/files.h"
#include "platform/process.h"
#include "tools/wlboard/chains_dat.h"
#include "tools/wlboard/chains_json.h"

namespace wrenlow::wlboard {

namespace {

using Bytes = std::vector<unsigned char>;

constexpr std::string_view kProgramNames[] = {"wrenlow", "wlboard"};
constexpr std::string_view kArtDirectory = "WRENLOW";
/// The sysop's files that neither install nor uninstall ever touch.
constexpr std::string_view kSysopFiles[] = {"WRENLOW.CFG", "WRENLOW.INI", "WRENLOW.LOG"};

std::string_view as_text(const Bytes& bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

std::span<const unsigned char> as_bytes(std::string_view text) {
  return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i)
    text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  return text;
}

/// The door as a command started in the board directory.
std::string door_program() { return command_here(program_file_name("wrenlow")); }

/// The door's command line in WWIV 5's chains: the chain file WWIV fills in
/// for %C is its one argument.
std::string door_command() { return door_program() + " %C"; }

/// `dir` from the root, as a command run from anywhere names it.
std::string full_path(const std::string& dir) {
  std::error_code error;
  std::filesystem::path full = std::filesystem::absolute(dir, error);
  if (error) return dir;
  std::string text = full.lexically_normal().string();
  while (text.size() > 1 && (text.back() == '/' || text.back() == '\\') && text[text.size() - 2] != ':')
    text.pop_back();
  return text;
}

/// A file's bytes, or nullopt with `error` saying whose file could not be read.
std::optional<Bytes> read_or_say(const std::string& path, const std::string& shown, std::string& error) {
  FileError failure;
  std::optional<Bytes> bytes = read_whole_file(path, failure);
  if (!bytes) error = "cannot read " + shown + ": " + failure.reason;
  return bytes;
}

// ---- The board ---------------------------------------------------------------

struct Board {
  std::string dir;
  bool wwiv5 = false;
  std::string chains_path;  // WWIV 5: the data directory's chains.json
  std::string data_dir;     // WWIV 5: where chains.dat and chains.reg of 4.2x stay
  FileOwner owner;          // the board directory's, which every file put there gets

  /// What a file of `mode` put on the board is given.
  FileOwner owner_for(FileMode mode) const { return {owner.user, owner.group, mode == FileMode::program ? 0755u : 0644u}; }

  /// A path below the board as the sysop knows it, without the board's own.
  std::string shown(const std::string& path) const {
    const bool below = path.size() > dir.size() && path.starts_with(dir) &&
                       (path[dir.size()] == '/' || path[dir.size()] == '\\');
    return below ? path.substr(dir.size() + 1) : path;
  }
};

/// The board in `board_dir`, as the door learns it (config.json makes it
/// WWIV 5); nullopt, with `error` filled, when there is none.
std::optional<Board> learn_board(const std::string& board_dir, std::string& error) {
  Board board;
  board.dir = board_dir;
  FileError failure;
  std::optional<FileOwner> owner = file_owner(board_dir, failure);
  if (!owner || !is_directory(board_dir)) {
    error = !owner && failure.kind == FileErrorKind::not_found ? "the board directory " + board_dir + " is not there"
            : owner ? board_dir + " is no directory, so no WWIV board"
                    : "cannot look at the board directory " + board_dir + ": " + failure.reason;
    return std::nullopt;
  }
  board.owner = *owner;
  std::optional<BoardFiles> files = which_board(board_dir);
  if (!files) {
    error = board_dir + " is no WWIV board: it holds neither config.json (WWIV 5) nor CONFIG.DAT (WWIV 4.2x)";
    return std::nullopt;
  }
  board.wwiv5 = files->version == BoardVersion::wwiv5;
  if (!board.wwiv5) return board;
  std::optional<Bytes> bytes = read_or_say(files->settings_path, board.shown(files->settings_path), error);
  if (!bytes) return std::nullopt;
  JsonRead<configrec> settings = parse_config_json(as_text(*bytes));
  if (!settings.value) {
    error = settings.error;
    return std::nullopt;
  }
  const std::string& datadir = settings.value->datadir;
  HostPath data = resolve_dos_path(datadir, board_dir);
  if (!data.ok || !is_directory(data.path)) {
    error = "config.json's data directory " + wrenlow::quoted(datadir) + " is not there";
    return std::nullopt;
  }
  board.chains_path = resolve_dos_path(join_dos_path(datadir, "chains.json"), board_dir).path;
  board.data_dir = data.path;
  return board;
}

/// The sysop's own files that are there, as named on the board.
std::vector<std::string> sysop_files_there(const Board& board) {
  std::vector<std::string> there;
  for (std::string_view name : kSysopFiles) {
    HostPath path = resolve_dos_path(name, board.dir);
    if (path.ok && path_exists(path.path)) there.push_back(board.shown(path.path));
  }
  return there;
}

/// The board's art directory, as the door finds it; where it is to be made
/// when there is none.
std::string art_directory(const Board& board) {
  HostPath found = resolve_dos_path(kArtDirectory, board.dir);
  // On a system that tells case apart, `wrenlow` is the door, not its art.
  return found.ok && is_directory(found.path) ? found.path : board.dir + "/" + std::string(kArtDirectory);
}

// ---- What install puts on the board ----------------------------------------------

enum class Placing { new_file, replacing, same, sysops_own };

struct Placement {
  std::string target;  // host path on the board
  std::string shown;   // as the sysop knows it
  Bytes bytes;
  FileMode mode = FileMode::data;  // with the board directory's owner, what permissions it gets
  Placing placing = Placing::new_file;
};

/// How `bytes` would land at `target`: new, the same as there, or over
/// other bytes (kept in `there`, when given); nullopt, with `error` filled,
/// when what is there cannot be read.
std::optional<Placing> placing_over(const std::string& target, const std::string& shown, const Bytes& bytes,
                                    std::string& error, Bytes* there = nullptr) {
  if (!path_exists(target)) return Placing::new_file;
  std::optional<Bytes> found = read_or_say(target, shown, error);
  if (!found) return std::nullopt;
  if (*found == bytes) return Placing::same;
  if (there) *there = std::move(*found);
  return Placing::replacing;
}

/// The stock art of earlier releases, which this release's replaces: each
/// file by its name, size and 64-bit FNV-1a of its bytes.
struct EarlierStockArt {
  std::string_view filename;
  std::size_t size;
  std::uint64_t fnv1a;
};
constexpr EarlierStockArt kEarlierStockArt[] = {
    {"WLSMILEE.WLX", 1130, 0xd8bcde42cc9637b0},  // rays drawn with '|', which FTN export may drop
};

bool is_earlier_stock_art(std::string_view filename, const Bytes& bytes) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ULL;
  for (const EarlierStockArt& art : kEarlierStockArt)
    if (art.filename == filename && art.size == bytes.size() && art.fnv1a == hash) return true;
  return false;
}

/// Where each of the release's programs and art files is to go on the
/// board, and how; nullopt, with `error` filled, when the release is not
/// whole or the board is in the way.
std::optional<std::vector<Placement>> release_placements(const Release& release, const Board& board,
                                                         std::string& error) {
  std::vector<Placement> placements;
  for (std::string_view name : kProgramNames) {
    const std::string file = program_file_name(name);
    const std::string source = release.program_dir + "/" + file;
    Placement program{board.dir + "/" + file, file, {}, FileMode::program};
    std::optional<Bytes> bytes = read_or_say(source, source, error);
    if (!bytes) return std::nullopt;
    program.bytes = std::move(*bytes);
    if (is_directory(program.target)) {
      error = program.shown + " on the board is a directory";
      return std::nullopt;
    }
    std::optional<Placing> placing = placing_over(program.target, program.shown, program.bytes, error);
    if (!placing) return std::nullopt;
    program.placing = *placing;
    placements.push_back(std::move(program));
  }
  const std::string art_dir = art_directory(board);
  const bool art_dir_there = is_directory(art_dir);
  for (const GiftKind& kind : gift_catalogue) {
    HostPath source = resolve_dos_path(kind.filename, release.art_dir);
    std::optional<Bytes> bytes = read_or_say(source.path, source.path, error);
    if (!bytes) {
      error = "no art for " + std::string(kind.description) + ": " + error;
      return std::nullopt;
    }
    const std::string target =
        art_dir_there ? resolve_dos_path(kind.filename, art_dir).path : art_dir + "/" + std::string(kind.filename);
    Placement art{target, board.shown(target), std::move(*bytes), FileMode::data};
    Bytes there;
    std::optional<Placing> placing = placing_over(art.target, art.shown, art.bytes, error, &there);
    if (!placing) return std::nullopt;
    // Art with other bytes than the stock, this release's or an earlier one's, is the sysop's own.
    art.placing = *placing == Placing::replacing && !is_earlier_stock_art(kind.filename, there) ? Placing::sysops_own
                                                                                                : *placing;
    placements.push_back(std::move(art));
  }
  return placements;
}

struct ChainsPlan {
  std::optional<std::string> text;         // chains.json's new text, when it changes
  std::vector<std::string> wrenlow_chains;  // the chains there that run the door already
  std::vector<std::string> from_dat;        // how the board's chains.dat became chains.json
  FileOwner owner;                          // what chains.json is to belong to: what it does now
};

/// Whom chains.json belongs to, with what permissions (where a link leads),
/// which the new one keeps; the board directory's owner when there is none.
std::optional<FileOwner> chains_owner(const Board& board, std::string& error) {
  if (!path_exists(board.chains_path)) return board.owner_for(FileMode::data);
  FileError failure;
  std::optional<FileOwner> owner = file_owner(board.chains_path, failure);
  if (!owner && failure.kind == FileErrorKind::not_found) return board.owner_for(FileMode::data);  // a broken link
  if (!owner) error = "cannot look at " + board.shown(board.chains_path) + ": " + failure.reason;
  return owner;
}

/// Why this process cannot give `shown` `owner` (`whose`, such as "the board
/// directory's owner"); empty when it can.
std::string cannot_give(const std::string& shown, const FileOwner& owner, const std::string& whose) {
  if (may_give_owner(owner)) return {};
  return "cannot give " + shown + " " + whose + " (user " + std::to_string(owner.user) + ", group " +
         std::to_string(owner.group) + "): run wlboard as root or as that user";
}

// WWIV 5 opens chains.dat and chains.reg by these names, letter case and all.
std::string chains_dat_path(const Board& board) { return board.data_dir + "/chains.dat"; }

/// The command lines of the chains in the board's chains.dat that run the
/// door, which WWIV shows where there is no chains.json.
std::vector<std::string> dat_chains_running_door(const Board& board) {
  std::vector<std::string> running;
  FileError failure;
  std::optional<Bytes> dat = path_exists(chains_dat_path(board)) ? read_whole_file(chains_dat_path(board), failure)
                                                                  : std::nullopt;
  if (dat)
    for (const Chain& chain : chains_from_dat(*dat, {}).chains)
      if (runs_wrenlow(chain.filename)) running.push_back(chain.filename);
  return running;
}

/// chains.json's text holding the chains WWIV 5 shows from the board's
/// chains.dat (and chains.reg), told in `plan`; nullopt when there is no
/// chains.dat, or, with `error` filled, when it cannot be read.
std::optional<std::string> chains_json_from_dat(const Board& board, ChainsPlan& plan, std::string& error) {
  const std::string dat_path = chains_dat_path(board);
  const std::string reg_path = board.data_dir + "/chains.reg";
  if (!path_exists(dat_path)) return std::nullopt;
  const std::string dat_shown = board.shown(dat_path), reg_shown = board.shown(reg_path);
  std::optional<Bytes> dat = read_or_say(dat_path, dat_shown, error);
  if (!dat) return std::nullopt;
  const bool reg_there = path_exists(reg_path);
  std::optional<Bytes> reg = reg_there ? read_or_say(reg_path, reg_shown, error) : Bytes{};
  if (!reg) return std::nullopt;

  const DatChains made = chains_from_dat(*dat, *reg);
  const std::size_t count = made.chains.size();
  const std::string chains = std::to_string(count) + (count == 1 ? " chain" : " chains");
  const std::string sources = dat_shown + (reg_there ? " and " + reg_shown : "");
  const std::string them = reg_there ? "them" : "it";
  const std::string which =
      count == 0 ? ", which " + std::string(reg_there ? "hold" : "holds") + " no chain WWIV shows"
                 : ": the " + chains + " WWIV shows from " + them + (count == 1 ? ", in its place" : ", each in its place");
  plan.from_dat.push_back("made " + board.shown(board.chains_path) + " (there was none) from " + sources + which +
                          "; " + (reg_there ? "both stay as they are" : "it stays as it is"));
  if (!reg_there && count > 0)
    plan.from_dat.push_back("there is no " + reg_shown + ": the chains have no registered users and no usage count, "
                            "as WWIV shows them");
  else if (made.registered < count)
    plan.from_dat.push_back(reg_shown + " registers only the first " + std::to_string(made.registered) + " of the " +
                            chains + ": the others have no registered users and no usage count, as WWIV shows them");
  for (auto [left_over, shown, what] : {std::tuple{made.dat_left_over, dat_shown, "chain"},
                                        std::tuple{made.reg_left_over, reg_shown, "registration"}})
    if (left_over != 0)
      plan.from_dat.push_back(shown + " ends in " + std::to_string(left_over) + " bytes too few for a " + what +
                              ", which WWIV passes over too");
  return chains_json_text(made.chains);
}

/// What becomes of a WWIV 5 board's chains.json (a WWIV 4.2x board keeps its
/// chains itself); nullopt, with `error` filled, when it cannot be read as
/// WWIV 5's chains.
std::optional<ChainsPlan> plan_chains(const Board& board, std::string& error) {
  ChainsPlan plan;
  if (!board.wwiv5) return plan;
  const std::string shown = board.shown(board.chains_path);
  std::optional<FileOwner> owner = chains_owner(board, error);
  if (!owner) return std::nullopt;
  plan.owner = *owner;
  std::optional<std::string> text;
  if (path_exists(board.chains_path)) {
    std::optional<Bytes> bytes = read_or_say(board.chains_path, shown, error);
    if (!bytes) return std::nullopt;
    text = std::string(as_text(*bytes));
  } else {
    text = chains_json_from_dat(board, plan, error);
    if (!text && !error.empty()) return std::nullopt;
    if (!text) {
      plan.text = new_chains_json(door_command());
      return plan;
    }
  }
  ChainsEdit edit = add_wrenlow_chain(*text, shown, door_command());
  if (!edit.ok) {
    error = edit.error;
    return std::nullopt;
  }
  if (edit.wrenlow_chains.empty()) {
    plan.text = std::move(edit.text);
  } else {
    plan.from_dat.clear();  // chains.dat runs the door already: WWIV is left to read it
  }
  plan.wrenlow_chains = std::move(edit.wrenlow_chains);
  return plan;
}

const char* const kNothingChanged = "; nothing was changed";

}  // namespace

Release locate_release(const std::string& own_program, const std::string& build_art_dir) {
  const std::size_t slash = own_program.find_last_of("/\\");
  Release release{slash == std::string::npos ? "." : own_program.substr(0, slash), build_art_dir};
  HostPath beside = resolve_dos_path(kArtDirectory, release.program_dir);
  if (beside.ok && is_directory(beside.path)) release.art_dir = beside.path;
  return release;
}

std::string board_problem(const std::string& board_dir) {
  std::string error;
  learn_board(board_dir, error);
  return error;
}

BoardChange install_release(const Release& release, const std::string& board_dir) {
  BoardChange change;
  std::optional<Board> board = learn_board(board_dir, change.error);
  if (!board) return change;
  // Everything is read and checked before anything is written.
  std::optional<std::vector<Placement>> placements = release_placements(release, *board, change.error);
  std::optional<ChainsPlan> chains;
  if (placements) chains = plan_chains(*board, change.error);
  if (chains) {
    for (const Placement& placement : *placements)
      if (change.error.empty() && placement.placing != Placing::same && placement.placing != Placing::sysops_own)
        change.error = cannot_give(placement.shown, board->owner_for(placement.mode), "the board directory's owner");
    if (change.error.empty() && chains->text)
      change.error = cannot_give(board->shown(board->chains_path), chains->owner,
                                 path_exists(board->chains_path) ? "the owner it has" : "the board directory's owner");
  }
  if (!chains || !change.error.empty()) {
    change.error += kNothingChanged;
    return change;
  }

  // Then the files, the chain last, so the board never offers a door that
  // is not all there.
  std::vector<std::string> installed_art, replaced_art;
  bool changed = false;
  FileError failure;
  const std::string art_dir = art_directory(*board);
  if (!is_directory(art_dir) &&
      !(make_directory(art_dir, failure) && give_owner(art_dir, board->owner_for(FileMode::program), failure))) {
    change.error = "cannot make " + board->shown(art_dir) + ": " + failure.reason;
    return change;
  }
  for (const Placement& placement : *placements) {
    if (placement.placing == Placing::sysops_own) {
      change.told.push_back("kept " + placement.shown + ": the sysop's own art, other bytes than the stock");
      continue;
    }
    if (placement.placing == Placing::same) continue;
    if (!replace_file_as(placement.target, placement.bytes, board->owner_for(placement.mode), failure)) {
      change.error = "cannot write " + placement.shown + ": " + failure.reason;
      return change;
    }
    changed = true;
    if (placement.mode == FileMode::program)
      change.told.push_back((placement.placing == Placing::new_file ? "installed " : "replaced ") + placement.shown);
    else
      (placement.placing == Placing::new_file ? installed_art : replaced_art).push_back(placement.shown);
  }
  if (!installed_art.empty()) change.told.push_back("installed the stock art " + joined(installed_art));
  if (!replaced_art.empty())
    change.told.push_back("replaced the stock art of an earlier release, " + joined(replaced_art));

  if (chains->text) {
    const std::string shown = board->shown(board->chains_path);
    const bool made = !path_exists(board->chains_path);
    if (!replace_file_as(board->chains_path, as_bytes(*chains->text), chains->owner, failure)) {
      change.error = "cannot write " + shown + ": " + failure.reason;
      return change;
    }
    changed = true;
    const std::string chain =
        wrenlow::quoted(door_command()) + " (Wrenlow gift mail, STDIO, in the board directory, for user.sl >= 10)";
    change.told.insert(change.told.end(), chains->from_dat.begin(), chains->from_dat.end());
    change.told.push_back(made && chains->from_dat.empty() ? "made " + shown + " (there was none) with the chain " + chain
                                                           : "added the chain " + chain + " to " + shown);
  }
  if (!board->wwiv5)
    change.told.push_back("WWIV 4.2x keeps its chains itself: in its chain editor, add the chain with filename " +
                          door_program() + ", description \"Wrenlow gift mail\" and SL 10");

  const std::string full_dir = full_path(board->dir);
  if (board->wwiv5 && full_dir.find(' ') != std::string::npos)
    change.told.push_back("warning: the board's path " + wrenlow::quoted(full_dir) +
                          " holds a space, and WWIV puts the chain file's path into the door's command line "
                          "unquoted (%C), cut at each space; if callers cannot start the door, move the board to a "
                          "path without spaces");
  if (!changed) {
    change.told.push_back("Nothing to change: " + board->dir + " holds Wrenlow " WRENLOW_VERSION " already" +
                          (board->wwiv5 ? ", and its chain." : "."));
  } else {
    std::vector<std::string> kept = sysop_files_there(*board);
    for (const std::string& chain : chains->wrenlow_chains) kept.push_back("the chain " + wrenlow::quoted(chain));
    if (!kept.empty()) change.told.push_back("kept " + joined(kept));
    change.told.push_back("Wrenlow " WRENLOW_VERSION " is installed in " + board->dir + ".");
  }
  // Until it is set up, the door serves no caller; only the sysop sets it up.
  if (!path_exists(resolve_dos_path("WRENLOW.CFG", board->dir).path)) {
    // A run from a shell is the sysop's only where the board left no note
    // of another caller (WWIV 4.2x writes CHAIN.TXT there for each chain).
    const ChainRead chain = read_chain_txt(board->dir);
    if (!chain.missing && !(chain.status == ChainStatus::ok && chain.caller.sysop))
      change.told.push_back("note: the board's CHAIN.TXT names a caller who is not the sysop, and the door run "
                            "from a shell takes it for that caller's run; delete it first (WWIV writes it anew for "
                            "each chain), or start the door from WWIV's chain menu as the sysop");
    change.told.push_back("To set it up, run as the sysop: " + command_in(full_dir, program_file_name("wrenlow")));
  }
  change.ok = true;
  return change;
}

BoardChange uninstall_release(const std::string& board_dir, const std::string& own_program) {
  BoardChange change;
  std::optional<Board> board = learn_board(board_dir, change.error);
  if (!board) return change;

  std::optional<ChainsEdit> chains;
  std::optional<FileOwner> chains_keeps;  // its owner, group and mode, which the new one keeps
  const std::string chains_shown = board->wwiv5 ? board->shown(board->chains_path) : "";
  if (board->wwiv5 && path_exists(board->chains_path)) {
    std::optional<Bytes> bytes = read_or_say(board->chains_path, chains_shown, change.error);
    if (!bytes) {
      change.error += kNothingChanged;
      return change;
    }
    chains = remove_wrenlow_chains(as_text(*bytes), chains_shown);
    if (!chains->ok) {
      change.error = chains->error + kNothingChanged;
      return change;
    }
    chains_keeps = chains_owner(*board, change.error);
    if (chains_keeps && !chains->wrenlow_chains.empty())
      change.error = cannot_give(chains_shown, *chains_keeps, "the owner it has");
    if (!chains_keeps || !change.error.empty()) {
      change.error += kNothingChanged;
      return change;
    }
  }

  // The chain first, so the board never offers a door that is gone.
  bool removed = false;
  FileError failure;
  if (chains && !chains->wrenlow_chains.empty()) {
    if (!replace_file_as(board->chains_path, as_bytes(chains->text), *chains_keeps, failure)) {
      change.error = "cannot write " + chains_shown + ": " + failure.reason + kNothingChanged;
      return change;
    }
    removed = true;
    for (const std::string& chain : chains->wrenlow_chains)
      change.told.push_back("removed the chain " + wrenlow::quoted(chain) + " from " + chains_shown);
  }
  for (std::string_view name : kProgramNames) {
    const std::string file = program_file_name(name);
    const std::string path = board->dir + "/" + file;
    if (!path_exists(path) || is_directory(path)) continue;
    if (!remove_file(path, failure)) {
      if (same_file(path, own_program)) {
        change.told.push_back("kept " + file + ": it is running this uninstall; delete it once it has ended");
        continue;
      }
      change.error = "cannot remove " + file + ": " + failure.reason;
      return change;
    }
    removed = true;
    change.told.push_back("removed " + file);
  }
  if (!board->wwiv5)
    change.told.push_back("WWIV 4.2x keeps its chains itself: in its chain editor, remove the chain that runs " +
                          door_program());
  else if (!path_exists(board->chains_path))
    for (const std::string& chain : dat_chains_running_door(*board))
      change.told.push_back("kept the chain " + wrenlow::quoted(chain) + " in " + board->shown(chains_dat_path(*board)) +
                            ", which wlboard does not write: remove it in wwivconfig's chain editor");

  std::vector<std::string> kept = sysop_files_there(*board);
  const std::string art_dir = art_directory(*board);
  if (is_directory(art_dir)) kept.push_back("the art in " + board->shown(art_dir) + "/");
  if (!kept.empty()) change.told.push_back("kept " + joined(kept));
  change.told.push_back(removed ? "Wrenlow is uninstalled from " + board->dir + "."
                                : "Nothing to remove: " + board->dir + " holds neither " +
                                      program_file_name("wrenlow") + " nor " + program_file_name("wlboard") +
                                      (board->wwiv5 ? ", nor a chain that runs it." : "."));
  change.ok = true;
  return change;
}

}  // namespace wrenlow::wlboard
