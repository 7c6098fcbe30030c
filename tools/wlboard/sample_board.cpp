/*
 * Lays out a WWIV 4.2x or WWIV 5 board directory in two phases, planning first and changing the
 * disk after. The plan reads the art, lists the paths the chosen layout writes and looks each one
 * up on disk in any letter case; a hit without `force` ends the run there. The second phase
 * removes the hits, then has BoardFixture write the board, the optional configuration and the art.
 * The conflict check knows only the paths files_written() lists, so that list and the writes in
 * write_sample_board() must change together. Both draw on the same network tables to stay in step.
 */
#include "tools/wlboard/sample_board.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "config/ftn/ftn_kind.h"
#include "config/wrenlow_ini.h"
#include "config/wwivnet/wwivnet_kind.h"
#include "giftmail/catalogue.h"
#include "tools/fixture/board_fixture.h"

namespace wrenlow::wlboard {

namespace {

namespace fs = std::filesystem;

// Each directory keeps its trailing backslash, because files_written() appends "BBSDATA.NET" to it
// directly. The first entry is the one a configured board's WRENLOW.CFG is made from.
const std::vector<net_networks_rec> kSampleNetworks = {
    {"TansyNet", "NETS\\TANSY\\", 7},
    {"WrenNet", "NETS\\WREN\\", 42},
};

std::string upper(std::string text) {
  // The lambda takes an unsigned char because std::toupper is undefined for negative values, which
  // bytes above 127 become where char is signed.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

bool same_name_any_case(const std::string& a, const std::string& b) { return upper(a) == upper(b); }

std::string read_whole(const fs::path& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  // A file that cannot be opened leaves `in` failed. An empty file sets the fail bit on `contents`
  // instead, so it still counts as read, with no bytes.
  ok = static_cast<bool>(in) || in.eof();
  return contents.str();
}

struct SampleArt {
  std::string name;  // upper case, as the door asks for it
  std::string bytes;
};

/// Every *.WLX in `art_dir`, with a note for each gift left without art.
std::vector<SampleArt> read_art(const std::string& art_dir, std::vector<std::string>& notes) {
  std::vector<SampleArt> art;
  std::error_code error;
  for (fs::directory_iterator it(art_dir, error), end; !error && it != end; it.increment(error)) {
    std::string name = upper(it->path().filename().string());
    // The length test comes before substr, whose start would otherwise wrap around for a name
    // shorter than four characters.
    if (!it->is_regular_file() || name.size() < 4 || name.substr(name.size() - 4) != ".WLX") continue;
    bool read_ok = false;
    std::string bytes = read_whole(it->path(), read_ok);
    if (!read_ok) {
      notes.push_back("could not read " + it->path().string() + "; not copied");
      continue;
    }
    art.push_back({name, std::move(bytes)});
  }
  if (error) {
    notes.push_back("no art copied: cannot read " + art_dir + ": " + error.message());
    return art;
  }
  // Directory order is unspecified; sorting gives the same order of conflicts and writes from run
  // to run.
  std::sort(art.begin(), art.end(), [](const SampleArt& a, const SampleArt& b) { return a.name < b.name; });
  // The catalogue serves only to report gaps: a *.WLX file it does not name is still copied, and a
  // missing one is a note, not an error.
  for (const GiftKind& kind : gift_catalogue)
    if (std::none_of(art.begin(), art.end(), [&](const SampleArt& file) { return file.name == kind.filename; }))
      notes.push_back("no art for " + std::string(kind.description) + " (" + std::string(kind.filename) + ")");
  return art;
}

/// Where `dos_path` lands below the board, "/"-separated.
std::string below_board(const fixture::BoardFixture& board, std::string_view dos_path) {
  // The cut relies on host_path() starting with the root and one separator: with a root of
  // "/tmp/b", "/tmp/b/CHAIN.TXT" loses 6 + 1 characters and leaves "CHAIN.TXT".
  return board.host_path(dos_path).substr(board.root().size() + 1);
}

/// The files below the board, "/"-separated, that laying it out writes.
std::vector<std::string> files_written(const SampleOptions& options, const fixture::BoardFixture& board,
                                       const std::vector<SampleArt>& art) {
  std::vector<std::string> files;
  auto below = [&](std::string_view dos_path) { return below_board(board, dos_path); };
  if (options.kind == BoardKind::Wwiv5) {
    files = fixture::wwiv5_board_files(sample_wwiv5_networks());
  } else {
    files = {below("CONFIG.DAT"), below("DATA\\NETWORKS.DAT"), below("DATA\\USER.LST"), below("DATA\\NAMES.LST")};
    for (const net_networks_rec& network : kSampleNetworks) files.push_back(below(network.dir + "BBSDATA.NET"));
    files.push_back(below("CHAIN.TXT"));
  }
  for (const SampleArt& file : art) files.push_back(below("WRENLOW\\" + file.name));
  return files;
}

/// What already stands at `relative` below `root`, matched in any letter case
/// (the door finds its files so): each as named on disk.
std::vector<std::string> existing_in_any_case(const fs::path& root, const std::string& relative) {
  std::vector<std::string> parts;
  // Empty parts are skipped, so a doubled or trailing slash does no harm. For the last part
  // `slash` becomes the size, which puts `start` one past it and ends the loop.
  for (std::size_t start = 0; start <= relative.size();) {
    std::size_t slash = relative.find('/', start);
    if (slash == std::string::npos) slash = relative.size();
    if (slash > start) parts.push_back(relative.substr(start, slash - start));
    start = slash + 1;
  }
  // The search goes one path part at a time and keeps every match, since a case-sensitive disk can
  // hold several. For "WRENLOW/A.WLX", with directories "wrenlow" and "WRENLOW" each holding
  // "a.wlx", `found` goes from {""} to both directories, then to both files. A missing directory
  // adds nothing, so a board not yet created gives an empty result.
  std::vector<std::string> found = {""};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    bool last = i + 1 == parts.size();
    std::vector<std::string> next;
    for (const std::string& prefix : found) {
      std::error_code error;
      for (fs::directory_iterator it(root / prefix, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        if (!same_name_any_case(name, parts[i])) continue;
        if (last || it->is_directory(error)) next.push_back(prefix.empty() ? name : prefix + "/" + name);
      }
    }
    found = std::move(next);
  }
  return found;
}

/// Whether the board's art directory holds `file` with exactly its bytes,
/// under every name the door could find it by.
bool art_already_there(const std::string& board_dir, const fixture::BoardFixture& board, const SampleArt& file) {
  std::vector<std::string> existing = existing_in_any_case(board_dir, below_board(board, "WRENLOW\\" + file.name));
  // all_of is true for an empty list, so a missing file needs its own test. One variant with other
  // bytes makes the answer false, and then all the variants count as in the way.
  return !existing.empty() && std::all_of(existing.begin(), existing.end(), [&](const std::string& name) {
    bool read_ok = false;
    std::string bytes = read_whole(fs::path(board_dir) / name, read_ok);
    return read_ok && bytes == file.bytes;
  });
}

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

}  // namespace

// write_sample_board() narrows these to 16 bits, so none may exceed 65535.
const std::vector<unsigned> kSampleNodes = {1, 7, 12, 42, 100, 4051};

// The order matters: a configured board's WRENLOW.CFG is made from the first network. The fido
// address must parse, because write_sample_board() dereferences the result unchecked, and the
// nodelist's Zone 21, Host 2 and node 999 lines spell out that same address.
std::vector<fixture::Wwiv5Network> sample_wwiv5_networks() {
  using fixture::Wwiv5NetType;
  fixture::Wwiv5Network testnet{Wwiv5NetType::wwivnet, "TESTNET", "net/testnet/", 1};
  testnet.systems = {{1, "Wrenfield Sample Board"}, {3, "Thistle Hollow"}, {12, "Bramble Point"}};
  fixture::Wwiv5Network arpanet{Wwiv5NetType::wwivnet, "ARPANET", "net/arpanet/", 7};
  arpanet.systems = {{7, "Wrenfield Sample Board"}, {12, "Larkspur Station"}};
  fixture::Wwiv5Network fsxnet{Wwiv5NetType::fido, "fsxnet", "net/fsxnet/", 1, "21:2/999@fsxnet", "FSXNET"};
  fsxnet.nodelist =
      ";A Sample nodelist for the Wrenfield Sample Board's fsxnet\r\n"
      "Zone,21,Sample_Zone,Wrenfield,Zone_Coordinator,-Unpublished-,300,CM\r\n"
      "Host,2,Sample_Net,Wrenfield,Net_Host,-Unpublished-,300,CM\r\n"
      ",101,Sorrel_Board,Wrenfield,Sorrel_Sysop,-Unpublished-,300,CM,IBN\r\n"
      ",999,Wrenfield_Sample_Board,Wrenfield,Sample_Sysop,-Unpublished-,300,CM,IBN\r\n"
      "\x1a";
  return {testnet, arpanet, fsxnet};
}

SampleResult write_sample_board(const SampleOptions& options) {
  SampleResult result;
  std::vector<std::string> art_notes;
  std::vector<SampleArt> art = read_art(options.art_dir, art_notes);
  fixture::BoardFixture board(options.board_dir);

  // Art already there byte for byte (as `cmake --install` leaves it) is no
  // conflict, and is left as it stands.
  std::erase_if(art, [&](const SampleArt& file) { return art_already_there(options.board_dir, board, file); });

  std::vector<std::string> touched = files_written(options, board, art);
  touched.push_back("WRENLOW.CFG");  // written when configured, removed otherwise
  touched.push_back("WRENLOW.INI");  // the same, beside it
  // Each file on disk is listed once even if two paths match it: a second fs::remove would find
  // nothing and be taken for a failure.
  for (const std::string& file : touched)
    for (std::string& existing : existing_in_any_case(options.board_dir, file))
      if (std::find(result.in_the_way.begin(), result.in_the_way.end(), existing) == result.in_the_way.end())
        result.in_the_way.push_back(std::move(existing));
  if (!result.in_the_way.empty() && !options.force) {
    result.error = options.board_dir + " already holds files the sample board would replace: " +
                   joined(result.in_the_way) + "; nothing was changed (--force replaces them)";
    return result;
  }

  std::error_code error;
  fs::create_directories(options.board_dir, error);
  if (error) {
    result.error = "cannot create " + options.board_dir + ": " + error.message();
    return result;
  }
  // The art notes are handed over only past the refusal, so a refused run reports its conflicts
  // alone.
  result.notes = std::move(art_notes);
  std::vector<std::string> replaced;
  // Old files are removed rather than overwritten, because "config.dat" could otherwise stay
  // beside a new "CONFIG.DAT" and the door might find either.
  for (const std::string& existing : result.in_the_way) {
    if (!fs::remove(fs::path(options.board_dir) / existing, error) || error) {
      result.error = "cannot remove " + existing + ": " + error.message();
      return result;
    }
    // An unconfigured board gets no new configuration, so these files are reported as removed, not
    // among those replaced.
    if ((same_name_any_case(existing, "WRENLOW.CFG") || same_name_any_case(existing, "WRENLOW.INI")) &&
        !options.configured)
      result.notes.push_back("removed " + existing + ", so the first run is the set-up");
    else
      replaced.push_back(existing);
  }
  if (!replaced.empty()) result.notes.push_back("replaced " + joined(replaced));
  try {
    std::vector<std::uint16_t> nodes(kSampleNodes.begin(), kSampleNodes.end());
    if (options.kind == BoardKind::Wwiv5) {
      std::vector<fixture::Wwiv5Network> networks = sample_wwiv5_networks();
      board.write_wwiv5_board(networks, nodes);
      // chain.txt's directory of the node's sysop log, as a fresh board has it.
      fs::create_directories(fs::path(options.board_dir) / "gfiles", error);
      if (error) throw std::runtime_error("cannot create gfiles/: " + error.message());
      if (options.configured) {
        // As the set-up leaves it when each network is taken.
        board.write_wrenlow_cfg(fixture::wwiv5_wl_config(networks.front()));
        // The INI lists all the networks, the first included, in the order of `networks`; only a
        // fido network carries an address as well.
        std::vector<IniNetwork> served;
        for (const fixture::Wwiv5Network& network : networks)
          if (network.type == fixture::Wwiv5NetType::fido)
            served.push_back({network.name, network.dir, network.sysnum, &ftn_kind(),
                              *parse_ftn_address(network.fido_address)});
          else
            served.push_back({network.name, network.dir, network.sysnum, &wwivnet_kind()});
        board.write_file_as_named("WRENLOW.INI", encode_wrenlow_ini(served));
      }
    } else {
      board.write_standard_board(kSampleNetworks, nodes);
      if (options.configured) board.write_wrenlow_cfg(fixture::standard_wl_config(kSampleNetworks.front()));
    }
    for (const SampleArt& file : art) board.write_art(file.name, file.bytes);
  } catch (const std::exception& failure) {
    result.error = failure.what();
    return result;
  }
  // Reached only when every step succeeded; each earlier return leaves `ok` false and `error` set.
  result.ok = true;
  return result;
}

}  // namespace wrenlow::wlboard
