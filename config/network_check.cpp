#include "config/network_check.h"

#include "caller/printable_bytes.h"
#include "config/wl_config.h"
#include "platform/dos_path.h"
#include "platform/files.h"

namespace wrenlow {

namespace {

bool same_name(const RecordedNetwork& recorded, const net_networks_rec& board) {
  // The board's name is cut as WRENLOW.CFG's field cuts it: a 20-byte name was stored as its first
  // 15 bytes and would otherwise not match. Names from WRENLOW.INI are compared whole.
  if (recorded.in_wrenlow_cfg) return as_wl_config_field(board.name, wl_config::kNetNameWidth) == recorded.name;
  return board.name == recorded.name;
}

/// The same directory, however written: the same text (as WRENLOW.CFG's
/// field cuts it), or, each resolved against the board directory, one
/// directory the file system finds under both names. wwivconfig writes every
/// "dir" absolute with its trailing separator; a sysop may have written it
/// relative, without the separator, or in other letter case.
bool same_dir(const RecordedNetwork& recorded, const net_networks_rec& board, const std::string& board_dir) {
  const std::string& as_listed =
      recorded.in_wrenlow_cfg ? as_wl_config_field(board.dir, wl_config::kNetDirectoryWidth) : board.dir;
  if (as_listed == recorded.dir) return true;
  if (recorded.dir.empty() || board.dir.empty()) return false;  // an empty one is no directory, not the board's
  const HostPath was = resolve_dos_path(recorded.dir, board_dir);
  const HostPath is = resolve_dos_path(board.dir, board_dir);
  return was.ok && is.ok && is_directory(was.path) && is_directory(is.path) && same_file(was.path, is.path);
}

std::string shown_dir(const std::string& dir) { return printable_bytes(dir, Backslashes::kept); }

std::string described(const RecordedNetwork& recorded) {
  const std::string kind = recorded.kind ? recorded.kind->recorded_words(recorded.recorded) + ", " : "";
  return quoted(recorded.name) + " (" + kind + "dir " + shown_dir(recorded.dir) + ", sysnum " +
         std::to_string(recorded.sysnum) + ")";
}

std::string described(const ListedNetwork& board, const std::string& file, const NetworkKinds& kinds) {
  const net_networks_rec& record = board.record;
  std::string kind;
  if (board.kind) {
    kind = board.kind->listed_words(board, file);
  } else {
    std::vector<std::string_view> titles;
    for (const NetworkKind* each : kinds) titles.push_back(each->title);
    kind = "type " + std::to_string(record.type) + ", no " + either_of(titles) + " network";
  }
  return quoted(record.name) + " (" + kind + ", dir " + shown_dir(record.dir) + ", sysnum " +
         std::to_string(record.sysnum) + ")";
}

}  // namespace

NetworkCheck check_network(const RecordedNetwork& recorded, const BoardNetworkList& board, const NetworkKinds& kinds,
                           const std::string& board_dir) {
  NetworkCheck check;
  const std::string says =
      (recorded.in_wrenlow_cfg ? (recorded.kind ? "WRENLOW.CFG and WRENLOW.INI name " : "WRENLOW.CFG names ")
                               : "WRENLOW.INI names ") +
      described(recorded) + ", but " + board.file;

  // The set-up copied one record's name, directory and number, of a kind it
  // can send on: where a list names two networks alike, the one most like
  // the record is the one meant.
  auto likeness = [&](const ListedNetwork& network) {
    const bool kind = recorded.kind ? network.kind == recorded.kind : network.kind && network.kind->can_send(network);
    return int{same_dir(recorded, network.record, board_dir)} + int{network.record.sysnum == recorded.sysnum} + int{kind};
  };
  const ListedNetwork* found = nullptr;
  for (const ListedNetwork& network : board.networks)
    if (same_name(recorded, network.record) && (!found || likeness(network) > likeness(*found))) found = &network;
  if (!found) {
    check.difference = says + " has no network " + quoted(recorded.name);
    for (const ListedNetwork& network : board.networks)
      if (same_dir(recorded, network.record, board_dir)) {
        check.difference += "; the one in " + shown_dir(recorded.dir) + " is " + described(network, board.file, kinds);
        break;
      }
    return check;
  }

  const net_networks_rec& record = found->record;
  std::optional<std::any> settings;
  if (found->kind && (!recorded.kind || recorded.kind == found->kind))
    settings = found->kind->serve(*found, recorded.kind ? &recorded.recorded : nullptr);
  if (!same_dir(recorded, record, board_dir) || record.sysnum != recorded.sysnum || !settings) {
    check.difference = says + " has " + described(*found, board.file, kinds);
    return check;
  }
  check.served = ServedNetwork{recorded.name, recorded.dir, recorded.sysnum, found->kind, std::move(*settings)};
  return check;
}

}  // namespace wrenlow
