#pragma once
// An FTN network's nodelist, found and read as WWIV 5 finds and reads it, to
// tell whether it lists an address.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/ftn/ftn_address.h"
#include "platform/file_failure.h"

namespace wrenlow {

/// Reads nodelist text fed a piece at a time, one entry a line, and notes
/// whether it lists ZONE:NET/NODE. `;` starts a comment. `Zone,Z` sets zone Z
/// and net 0; `Region,N` and `Host,N` set net N and list nothing; a `Down`
/// line is passed over; any other line lists its second field's node in the
/// current zone and net, once both are set (not 0). Keywords in any letter
/// case.
class NodelistScan {
 public:
  NodelistScan(std::uint16_t zone, std::uint16_t net, std::uint16_t node) : wanted_{zone, net, node} {}
  void feed(std::string_view text);
  /// Takes the last line when the text does not end with a line end.
  void finish();
  bool listed() const { return listed_; }
  /// The listed node's system name (its third field), when listed.
  const std::string& system_name() const { return system_name_; }

 private:
  struct Node {
    std::uint16_t zone, net, node;
  };
  void take_line(std::string_view line);

  Node wanted_;
  std::uint16_t zone_ = 0;
  std::uint16_t net_ = 0;
  bool listed_ = false;
  std::string system_name_;
  std::string line_;  // the line so far, its first bytes only
};

struct NodelistCandidate {
  std::string name;
  int year = 0;  // of its last modification
  unsigned number = 0;
};

/// The NNN of a file named `<base>.<NNN>`, the base in any letter case and
/// NNN three decimal digits; nullopt for any other name.
std::optional<unsigned> nodelist_number(std::string_view name, std::string_view base);

/// The newest of `candidates` as WWIV 5 chooses it: the latest year of
/// modification, and among those the highest number. Null when empty.
const NodelistCandidate* newest_nodelist(const std::vector<NodelistCandidate>& candidates);

/// `none`: the network keeps no nodelist (no base named). `unreadable`: one
/// is named but none of its files can be found or read.
enum class NodelistCheck { listed, not_listed, none, unreadable };

struct NodelistLookup {
  NodelistCheck result = NodelistCheck::unreadable;
  FileFailure failure;      // why, when unreadable
  std::string system_name;  // the listed system's name, when listed
};

/// Whether the newest nodelist `<nodelist_base>.<NNN>` in the DOS directory
/// `net_directory` below `board_dir` lists `address` (for a point, its node).
/// The file is read anew on every call and stops being read at the entry.
NodelistLookup check_nodelist(const std::string& net_directory, const std::string& board_dir,
                              std::string_view nodelist_base, const FtnAddress& address);

}  // namespace wrenlow
