#include "config/network_check.h"

#include "config/wl_config.h"
#include "platform/dos_path.h"
#include "platform/files.h"
#include "platform/printable_bytes.h"

namespace wrenlow {

namespace {

bool same_name(const RecordedNetwork& recorded, const net_networks_rec& board) {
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
  std::string kind;
  if (recorded.kind_known)
    kind = recorded.fido_address ? "fido " + format_ftn_address(*recorded.fido_address) + ", " : "wwivnet, ";
  return quoted(recorded.name) + " (" + kind + "dir " + shown_dir(recorded.dir) + ", sysnum " +
         std::to_string(recorded.sysnum) + ")";
}

std::string described(const JsonNetwork& board, const std::string& file) {
  const net_networks_rec& record = board.record;
  std::string kind;
  if (record.type == net_networks_rec::kTypeWwivnet) {
    kind = "wwivnet";
  } else if (record.type != net_networks_rec::kTypeFido) {
    kind = "type " + std::to_string(record.type) + ", no WWIVnet or FTN network";
  } else if (!board.ftn) {
    kind = "fido, with no FTN address in " + file;
  } else if (std::optional<FtnAddress> own = parse_ftn_address(board.ftn->fido_address)) {
    kind = "fido " + format_ftn_address(*own);
  } else {
    kind = "fido, its \"fido_address\" " + quoted(board.ftn->fido_address) + " no address WWIV can read";
  }
  return quoted(record.name) + " (" + kind + ", dir " + shown_dir(record.dir) + ", sysnum " +
         std::to_string(record.sysnum) + ")";
}

/// The board's FTN network as the door would serve it, when its own address
/// is one WWIV reads and, when recorded, the same.
std::optional<FtnNetwork> same_ftn_network(const RecordedNetwork& recorded, const JsonNetwork& board) {
  if (!board.ftn) return std::nullopt;
  std::optional<FtnNetwork> network = make_ftn_network(*board.ftn, board.record.name);
  if (!network || !recorded.fido_address) return network;
  const FtnAddress& was = *recorded.fido_address;
  const std::string& was_domain = was.domain.empty() ? board.record.name : was.domain;
  if (!same_ftn_node(was, network->own_address) || !same_ftn_domain(was_domain, network->domain))
    return std::nullopt;
  return network;
}

}  // namespace

NetworkCheck check_network(const RecordedNetwork& recorded, const BoardNetworkList& board,
                           const std::string& board_dir) {
  NetworkCheck check;
  const std::string says =
      (recorded.in_wrenlow_cfg ? (recorded.kind_known ? "WRENLOW.CFG and WRENLOW.INI name " : "WRENLOW.CFG names ")
                               : "WRENLOW.INI names ") +
      described(recorded) + ", but " + board.file;

  // The set-up copied one record's name, directory and number, of a kind it
  // can send on: where a list names two networks alike, the one most like
  // the record is the one meant.
  auto likeness = [&](const JsonNetwork& network) {
    const net_networks_rec& record = network.record;
    const bool fido = record.type == net_networks_rec::kTypeFido;
    // An FTN network can be sent on only where the list gives its address.
    const bool kind = recorded.kind_known ? fido == recorded.fido_address.has_value()
                                          : (fido && network.ftn) || record.type == net_networks_rec::kTypeWwivnet;
    return int{same_dir(recorded, record, board_dir)} + int{record.sysnum == recorded.sysnum} + int{kind};
  };
  const JsonNetwork* found = nullptr;
  for (const JsonNetwork& network : board.networks)
    if (same_name(recorded, network.record) && (!found || likeness(network) > likeness(*found))) found = &network;
  if (!found) {
    check.difference = says + " has no network " + quoted(recorded.name);
    for (const JsonNetwork& network : board.networks)
      if (same_dir(recorded, network.record, board_dir)) {
        check.difference += "; the one in " + shown_dir(recorded.dir) + " is " + described(network, board.file);
        break;
      }
    return check;
  }

  const net_networks_rec& record = found->record;
  bool same = same_dir(recorded, record, board_dir) && record.sysnum == recorded.sysnum;
  std::optional<FtnNetwork> ftn;
  if (record.type == net_networks_rec::kTypeWwivnet) {
    same = same && !(recorded.kind_known && recorded.fido_address);
  } else if (record.type == net_networks_rec::kTypeFido) {
    ftn = same_ftn_network(recorded, *found);
    same = same && ftn && (!recorded.kind_known || recorded.fido_address);
  } else {
    same = false;
  }
  if (!same) {
    check.difference = says + " has " + described(*found, board.file);
    return check;
  }
  check.served = ServedNetwork{recorded.name, recorded.dir, recorded.sysnum, std::move(ftn)};
  return check;
}

}  // namespace wrenlow
