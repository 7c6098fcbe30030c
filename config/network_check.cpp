#include "config/network_check.h"

#include "caller/printable_bytes.h"
#include "config/wl_config.h"

namespace wrenlow {

namespace {

bool same_name(const RecordedNetwork& recorded, const net_networks_rec& board) {
  if (recorded.in_wrenlow_cfg) return as_wl_config_field(board.name, wl_config::kNetNameWidth) == recorded.name;
  return board.name == recorded.name;
}

bool same_dir(const RecordedNetwork& recorded, const net_networks_rec& board) {
  if (recorded.in_wrenlow_cfg) return as_wl_config_field(board.dir, wl_config::kNetDirectoryWidth) == recorded.dir;
  return board.dir == recorded.dir;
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

NetworkCheck check_network(const RecordedNetwork& recorded, const BoardNetworkList& board, const NetworkKinds& kinds) {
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
    return int{same_dir(recorded, network.record)} + int{network.record.sysnum == recorded.sysnum} + int{kind};
  };
  const ListedNetwork* found = nullptr;
  for (const ListedNetwork& network : board.networks)
    if (same_name(recorded, network.record) && (!found || likeness(network) > likeness(*found))) found = &network;
  if (!found) {
    check.difference = says + " has no network " + quoted(recorded.name);
    for (const ListedNetwork& network : board.networks)
      if (same_dir(recorded, network.record)) {
        check.difference += "; the one in " + shown_dir(recorded.dir) + " is " + described(network, board.file, kinds);
        break;
      }
    return check;
  }

  const net_networks_rec& record = found->record;
  std::optional<std::any> settings;
  if (found->kind && (!recorded.kind || recorded.kind == found->kind))
    settings = found->kind->serve(*found, recorded.kind ? &recorded.recorded : nullptr);
  if (!same_dir(recorded, record) || record.sysnum != recorded.sysnum || !settings) {
    check.difference = says + " has " + described(*found, board.file, kinds);
    return check;
  }
  check.served = ServedNetwork{recorded.name, recorded.dir, recorded.sysnum, found->kind, std::move(*settings)};
  return check;
}

}  // namespace wrenlow
