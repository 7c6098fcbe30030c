/*
 * Reads the board's list of networks into one result, whichever file holds it. On WWIV 5 a
 * networks.json that exists settles the outcome, good or bad; otherwise control goes on to the
 * reader of binary records, which pairs each record with a kind by its type byte. The status tells
 * the caller whether the list can be used.
 */
#include "config/network_list.h"

#include <array>

#include "config/board_file.h"
#include "config/wwiv5_json.h"
#include "platform/dos_path.h"
#include "platform/files.h"

namespace wrenlow {

namespace {

// More networks than any board is on; NETWORKS.DAT is read no further.
constexpr std::size_t kMaxNetworks = 4096;

/// Every whole record of NETWORKS.DAT (or WWIV 5's networks.dat); a piece of
/// one at the end is none.
NetworkListRead read_networks_dat(const std::string& board_dir, const configrec& settings,
                                  const NetworkKinds& kinds) {
  NetworkListRead read;
  const std::string dos_path = join_dos_path(settings.datadir, "NETWORKS.DAT");
  HostPath path = resolve_dos_path(dos_path, board_dir);
  FileError error;
  File file;
  // A path that did not resolve leaves the file unopened, so the one test below catches both
  // failures.
  if (path.ok) file = File::open(path.path, OpenFor::reading, error);
  if (!file.is_open()) {
    read.status = NetworkListRead::Status::dat_unreadable;
    read.dat_failure = "\nUnable to open NETWORKS.DAT.\n" + looked_at(path, dos_path, error.reason);
    return read;
  }
  read.status = NetworkListRead::Status::read;
  read.list.file = "NETWORKS.DAT";
  std::array<unsigned char, net_networks_rec::kSize> record{};
  while (read.list.networks.size() < kMaxNetworks && file.read_whole(record, error)) {
    net_networks_rec network = decode_net_networks_rec(record);
    // Looked up before the record is moved into the list. An unknown type byte gives a null kind,
    // and the network is still listed.
    const NetworkKind* kind = kind_of_record(kinds, network.type);
    read.list.networks.push_back({std::move(network), kind});
  }
  return read;
}

}  // namespace

NetworkListRead read_network_list(Terminal& terminal, const std::string& board_dir, const Board& board,
                                  const NetworkKinds& kinds) {
  if (board.files.version == BoardVersion::wwiv5) {
    const std::string dos_path = join_dos_path(board.settings.datadir, "networks.json");
    HostPath json_path = resolve_dos_path(dos_path, board_dir);
    if (json_path.ok && path_exists(json_path.path)) {
      NetworkListRead read;
      std::optional<std::vector<ListedNetwork>> networks =
          read_json_file(terminal, "networks.json", json_path, dos_path,
                         [&](std::string_view text) { return parse_networks_json(text, kinds); });
      // The status starts out as fatal, so returning the untouched result is what reports the
      // failure.
      if (!networks) return read;
      read.status = NetworkListRead::Status::read;
      read.list = {"networks.json", std::move(*networks)};
      return read;
    }
  }
  return read_networks_dat(board_dir, board.settings, kinds);
}

}  // namespace wrenlow
