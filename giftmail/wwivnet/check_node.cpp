#include "giftmail/wwivnet/check_node.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "config/host_records.h"
#include "platform/dos_path.h"
#include "platform/files.h"

namespace wrenlow {

namespace {
// Whole records per read (about 128 KiB), so a node list of any size needs
// only this much, in few reads: it is read anew for every node typed.
constexpr std::size_t kRecordsPerRead = 1928;
}  // namespace

NodeLookup check_node(const std::string& net_directory, const std::string& board_dir,
                      std::uint16_t node) {
  NodeLookup lookup;
  lookup.failure.what = "cannot read the node list";
  lookup.failure.board_name = join_dos_path(net_directory, kNodeList);
  HostPath path = resolve_dos_path(lookup.failure.board_name, board_dir);
  if (!path.ok) {
    lookup.failure.reason = path.error;
    return lookup;
  }
  lookup.failure.host_path = path.path;
  FileError error;
  File list = File::open(path.path, OpenFor::reading, error);
  if (!list.is_open()) {
    lookup.failure.reason = error.reason;
    return lookup;
  }

  constexpr std::size_t kRecord = net_system_list_rec::kSize;
  std::vector<unsigned char> buffer(kRecord * kRecordsPerRead);
  std::size_t have = 0;  // bytes in buffer, not yet compared
  std::size_t records = 0;
  const unsigned char low = static_cast<unsigned char>(node & 0xff);
  const unsigned char high = static_cast<unsigned char>(node >> 8);
  for (;;) {
    std::optional<std::size_t> got = list.read(std::span(buffer).subspan(have), error);
    if (!got) {
      lookup.failure.reason = error.reason;
      return lookup;
    }
    if (*got == 0) break;  // what is left in the buffer is a partial record
    have += *got;
    const std::size_t whole = have / kRecord * kRecord;
    // Only the sysnum of each record is looked at, and only the record that
    // names the node is decoded; the rest of the list cannot change the answer.
    const unsigned char* sysnum = buffer.data() + net_system_list_rec::kSysnumOffset;
    for (std::size_t at = 0; at < whole; at += kRecord) {
      if (sysnum[at] != low || sysnum[at + 1] != high) continue;
      lookup.result = NodeCheck::listed;
      lookup.system_name = decode_net_system_list_rec(
                               std::span<const unsigned char, kRecord>(buffer.data() + at, kRecord))
                               .name;
      return lookup;
    }
    records += whole / kRecord;
    std::copy(buffer.begin() + static_cast<std::ptrdiff_t>(whole),
              buffer.begin() + static_cast<std::ptrdiff_t>(have), buffer.begin());
    have -= whole;
  }
  list.close();
  if (records == 0) {
    lookup.result = NodeCheck::empty;
    lookup.failure.what = "no node in the node list";
    lookup.failure.reason = std::to_string(have) + " bytes, no whole 68-byte record";
    return lookup;
  }
  lookup.result = NodeCheck::not_listed;
  return lookup;
}

}  // namespace wrenlow
