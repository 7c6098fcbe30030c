/*
 * Finds the nodelist file to use and scans it for one address. check_nodelist lists the directory,
 * lets nodelist_number and newest_nodelist pick the file, and feeds it piece by piece to a
 * NodelistScan. The scan carries the current zone, net and unfinished line from one piece to the
 * next, so pieces must arrive in file order, with finish() after the last. The lookup starts out
 * as unreadable, and its failure text is filled in ahead of each step that may fail.
 */
#include "giftmail/ftn/nodelist.h"

#include <algorithm>

#include "config/text_field.h"
#include "platform/directory.h"
#include "platform/dos_path.h"
#include "platform/file_stream.h"
#include "platform/letter_case.h"

namespace wrenlow {

namespace {

// A nodelist entry is at most 157 bytes; past this only later fields lie.
constexpr std::size_t kLineKept = 512;
constexpr std::size_t kPieceSize = 64 * 1024;

/// A field's number, 0 to 65535, or nullopt when it holds anything else.
std::optional<std::uint16_t> field_number(std::string_view field) {
  // The upper bound is the largest uint16_t, so the cast below loses nothing.
  std::optional<std::uint32_t> value = bounded_decimal(trimmed(field, kBlanks), 0, 65535);
  if (!value) return std::nullopt;
  return static_cast<std::uint16_t>(*value);
}

}  // namespace

// ---- Reading a nodelist --------------------------------------------------------

void NodelistScan::feed(std::string_view text) {
  for (char c : text) {
    // CR LF ends a line twice. The second one is empty and take_line drops it for want of a comma.
    if (c == '\n' || c == '\r') {
      take_line(line_);
      line_.clear();
    } else if (line_.size() < kLineKept) {
      line_.push_back(c);
    }
  }
}

// When the text did end with a line end, line_ is empty and this changes nothing.
void NodelistScan::finish() {
  take_line(line_);
  line_.clear();
}

void NodelistScan::take_line(std::string_view line) {
  // Without a ";" find gives npos, and substr then keeps the whole line.
  line = line.substr(0, line.find(';'));
  std::size_t comma = line.find(',');
  if (comma == std::string_view::npos) return;
  std::string_view keyword = trimmed(line.substr(0, comma), kBlanks);
  std::string_view rest = line.substr(comma + 1);
  std::optional<std::uint16_t> number = field_number(rest.substr(0, rest.find(',')));

  if (same_ignoring_case(keyword, "Zone")) {
    // A zone number that cannot be read becomes 0, which keeps the entries below it from matching
    // until the next good Zone line. A new zone also needs its own Region or Host line first.
    zone_ = number.value_or(0);
    net_ = 0;
  } else if (same_ignoring_case(keyword, "Region") || same_ignoring_case(keyword, "Host")) {
    net_ = number.value_or(0);
  } else if (!same_ignoring_case(keyword, "Down") && number && zone_ != 0 && net_ != 0) {
    // After "Zone,21" and "Host,2", the line ",100,Some_Board" lists 21:2/100 as "Some Board". The
    // rest of a piece is still scanned after a match, so the test of listed_ keeps the first
    // entry's name.
    if (zone_ == wanted_.zone && net_ == wanted_.net && *number == wanted_.node && !listed_) {
      listed_ = true;
      // The third field, its spaces written as '_' as in every nodelist.
      std::string_view after_number = rest.substr(std::min(rest.find(','), rest.size()));
      // A line that ends after its number leaves nothing here, and substr(1) on an empty view
      // would throw.
      std::string_view name = after_number.empty() ? after_number : after_number.substr(1);
      name = trimmed(name.substr(0, name.find(',')), kBlanks);
      system_name_.assign(name);
      std::replace(system_name_.begin(), system_name_.end(), '_', ' ');
    }
  }
}

// ---- Choosing the newest ---------------------------------------------------------

std::optional<unsigned> nodelist_number(std::string_view name, std::string_view base) {
  // The length is tested first, so the byte after the base exists when it is read. With base
  // NODELIST, "NODELIST.123" has 8 + 4 characters and gives 123.
  if (base.empty() || name.size() != base.size() + 4 || !same_ignoring_case(name.substr(0, base.size()), base) ||
      name[base.size()] != '.')
    return std::nullopt;
  return bounded_decimal(name.substr(base.size() + 1), 0, 999);
}

// The result points into `candidates` and lasts as long as that vector is unchanged. The year
// outweighs the number: 005 from 2025 beats 360 from 2024. On a full tie the first one stays, so
// the order of the input matters.
const NodelistCandidate* newest_nodelist(const std::vector<NodelistCandidate>& candidates) {
  const NodelistCandidate* newest = nullptr;
  for (const NodelistCandidate& candidate : candidates)
    if (!newest || candidate.year > newest->year ||
        (candidate.year == newest->year && candidate.number > newest->number))
      newest = &candidate;
  return newest;
}

// ---- The check -------------------------------------------------------------------

NodelistLookup check_nodelist(const std::string& net_directory, const std::string& board_dir,
                              std::string_view nodelist_base, const FtnAddress& address) {
  NodelistLookup lookup;
  if (nodelist_base.empty()) {
    lookup.result = NodelistCheck::none;
    return lookup;
  }
  lookup.failure.what = "cannot read the nodelist";
  lookup.failure.board_name = join_dos_path(net_directory, std::string(nodelist_base) + ".*");
  // An empty directory setting means the board directory itself.
  HostPath dir = resolve_dos_path(net_directory.empty() ? "." : net_directory, board_dir);
  if (!dir.ok) {
    lookup.failure.reason = dir.error;
    return lookup;
  }
  lookup.failure.host_path = dir.path;
  DirectoryListing listing = list_directory(dir.path);
  if (!listing.ok) {
    lookup.failure.reason = listing.reason;
    return lookup;
  }

  std::vector<NodelistCandidate> candidates;
  std::sort(listing.names.begin(), listing.names.end());  // the same choice among equals every time
  for (std::string& name : listing.names) {
    std::optional<unsigned> number = nodelist_number(name, nodelist_base);
    if (!number) continue;
    std::optional<int> year = modification_year(dir.path + "/" + name);
    // A file whose year cannot be read is left out. The name is moved away here, after its last
    // use in the path above.
    if (year) candidates.push_back({std::move(name), *year, *number});
  }
  const NodelistCandidate* newest = newest_nodelist(candidates);
  if (!newest) {
    // The sysop named a nodelist: without it no address can be confirmed,
    // which is not the same as a network that keeps none.
    lookup.failure.what = "cannot find the nodelist";
    lookup.failure.reason = "no file " + std::string(nodelist_base) + ".NNN in the directory";
    return lookup;
  }

  // From here on a failure names the chosen file instead of the pattern.
  lookup.failure.board_name = join_dos_path(net_directory, newest->name);
  lookup.failure.host_path = dir.path + "/" + newest->name;
  NodelistScan scan(address.zone, address.net, address.node);
  // Returning false asks for no further pieces once the entry is found.
  StreamRead read = read_file_in_pieces(lookup.failure.host_path, kPieceSize,
                                        [&scan](std::span<const unsigned char> piece) {
                                          scan.feed({reinterpret_cast<const char*>(piece.data()), piece.size()});
                                          return !scan.listed();
                                        });
  if (!read.ok) {
    lookup.failure.reason = read.reason;
    return lookup;
  }
  // An entry on an unended last line counts only after this call. After an early stop it may take
  // a cut-off line, which cannot undo the match or change its name.
  scan.finish();
  lookup.result = scan.listed() ? NodelistCheck::listed : NodelistCheck::not_listed;
  lookup.system_name = scan.system_name();
  // The failure was filled in before reading, so it is emptied on success.
  lookup.failure = {};
  return lookup;
}

}  // namespace wrenlow
