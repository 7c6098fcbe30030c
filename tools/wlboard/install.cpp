#include "tools/wlboard/install.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "caller/printable_bytes.h"
#include "caller/version.h"
#include "config/board.h"
#include "config/wwiv5_json.h"
#include "giftmail/catalogue.h"
#include "platform/dos_path.h"
#include "platform/files.h"
#include "platform/process.h"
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
  std::optional<BoardFiles> files = which_board(board_dir);
  if (!files) {
    error = board_dir + " is no WWIV board: it holds neither config.json (WWIV 5) nor CONFIG.DAT (WWIV 4.2x)";
    return std::nullopt;
  }
  Board board;
  board.dir = board_dir;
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
    error = "config.json's data directory " + quoted(datadir) + " is not there";
    return std::nullopt;
  }
  board.chains_path = resolve_dos_path(join_dos_path(datadir, "chains.json"), board_dir).path;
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
  FileMode mode = FileMode::data;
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
    Placement art{target, board.shown(target), std::move(*bytes)};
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
};

/// What becomes of a WWIV 5 board's chains.json (a WWIV 4.2x board keeps its
/// chains itself); nullopt, with `error` filled, when it cannot be read as
/// WWIV 5's chains.
std::optional<ChainsPlan> plan_chains(const Board& board, std::string& error) {
  ChainsPlan plan;
  if (!board.wwiv5) return plan;
  if (!path_exists(board.chains_path)) {
    plan.text = new_chains_json(door_command());
    return plan;
  }
  const std::string shown = board.shown(board.chains_path);
  std::optional<Bytes> bytes = read_or_say(board.chains_path, shown, error);
  if (!bytes) return std::nullopt;
  ChainsEdit edit = add_wrenlow_chain(as_text(*bytes), shown, door_command());
  if (!edit.ok) {
    error = edit.error;
    return std::nullopt;
  }
  if (edit.wrenlow_chains.empty()) plan.text = std::move(edit.text);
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

BoardChange install_release(const Release& release, const std::string& board_dir) {
  BoardChange change;
  std::optional<Board> board = learn_board(board_dir, change.error);
  if (!board) return change;
  // Everything is read and checked before anything is written.
  std::optional<std::vector<Placement>> placements = release_placements(release, *board, change.error);
  std::optional<ChainsPlan> chains;
  if (placements) chains = plan_chains(*board, change.error);
  if (!chains) {
    change.error += kNothingChanged;
    return change;
  }

  // Then the files, the chain last, so the board never offers a door that
  // is not all there.
  std::vector<std::string> installed_art, replaced_art;
  bool changed = false;
  FileError failure;
  const std::string art_dir = art_directory(*board);
  if (!is_directory(art_dir) && !make_directory(art_dir, failure)) {
    change.error = "cannot make " + board->shown(art_dir) + ": " + failure.reason;
    return change;
  }
  for (const Placement& placement : *placements) {
    if (placement.placing == Placing::sysops_own) {
      change.told.push_back("kept " + placement.shown + ": the sysop's own art, other bytes than the stock");
      continue;
    }
    if (placement.placing == Placing::same) continue;
    if (!replace_file(placement.target, placement.bytes, placement.mode, failure)) {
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
    if (!replace_file(board->chains_path, as_bytes(*chains->text), FileMode::data, failure)) {
      change.error = "cannot write " + shown + ": " + failure.reason;
      return change;
    }
    changed = true;
    const std::string chain =
        quoted(door_command()) + " (Wrenlow gift mail, STDIO, in the board directory, for user.sl >= 10)";
    change.told.push_back(made ? "made " + shown + " (there was none) with the chain " + chain
                               : "added the chain " + chain + " to " + shown);
  }
  if (!board->wwiv5)
    change.told.push_back("WWIV 4.2x keeps its chains itself: in its chain editor, add the chain with filename " +
                          door_program() + ", description \"Wrenlow gift mail\" and SL 10");

  if (!changed) {
    change.told.push_back("Nothing to change: " + board->dir + " holds Wrenlow " WRENLOW_VERSION " already" +
                          (board->wwiv5 ? ", and its chain." : "."));
  } else {
    std::vector<std::string> kept = sysop_files_there(*board);
    for (const std::string& chain : chains->wrenlow_chains) kept.push_back("the chain " + quoted(chain));
    if (!kept.empty()) change.told.push_back("kept " + joined(kept));
    std::string done = "Wrenlow " WRENLOW_VERSION " is installed in " + board->dir + ".";
    if (!path_exists(resolve_dos_path("WRENLOW.CFG", board->dir).path))
      done += " Run " + door_program() + " there once for its set-up.";
    change.told.push_back(done);
  }
  change.ok = true;
  return change;
}

BoardChange uninstall_release(const std::string& board_dir, const std::string& own_program) {
  BoardChange change;
  std::optional<Board> board = learn_board(board_dir, change.error);
  if (!board) return change;

  std::optional<ChainsEdit> chains;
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
  }

  // The chain first, so the board never offers a door that is gone.
  bool removed = false;
  FileError failure;
  if (chains && !chains->wrenlow_chains.empty()) {
    if (!replace_file(board->chains_path, as_bytes(chains->text), FileMode::data, failure)) {
      change.error = "cannot write " + chains_shown + ": " + failure.reason + kNothingChanged;
      return change;
    }
    removed = true;
    for (const std::string& chain : chains->wrenlow_chains)
      change.told.push_back("removed the chain " + quoted(chain) + " from " + chains_shown);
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
