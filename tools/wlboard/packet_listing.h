#pragma once
// Lists an outbound packet file the way a sysop wants to read it, checking its
// framing as the network software would: each 24-byte header is followed by
// exactly `length` bytes of text, and the last packet ends at the end of file.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/wlboard/gift_art.h"
#include "tools/wlboard/terminal_text.h"

namespace wrenlow::wlboard {

/// The parts of a gift-mail packet's text; the art itself is only counted.
struct GiftText {
  std::string to_user;
  std::string title;
  std::string sender;
  std::string date;
  std::uint64_t art_offset = 0;  // where the art begins in the text
  std::uint64_t art_size = 0;
  std::string note;
  std::string signature;
};

/// Splits a text of `length` bytes of which `head` holds the first and `tail`
/// the last bytes (each of them all of it when short enough). A gift to a
/// user number (`by_name` false) has no destination user: it begins with the
/// title. An error names the first part that is not laid out as gift mail.
struct GiftTextParse {
  std::optional<GiftText> text;
  std::string error;
};
GiftTextParse parse_gift_text(std::string_view head, std::string_view tail, std::uint64_t length,
                              bool by_name = true);

struct PacketWalk {
  std::size_t packets = 0;
  std::uint64_t bytes = 0;  // bytes walked in whole packets
  std::string error;        // empty when the framing holds; names the offset
};

/// The regular files in `dir` (links followed) that p*.net matches in any
/// letter case, as the network software takes them: their names, in byte
/// order; nullopt, with the system's `reason`, when `dir` cannot be read.
std::optional<std::vector<std::string>> outbound_file_names(const std::string& dir, std::string& reason);

enum class Detail {
  /// One line a gift, for a sysop's glance: the file, the gift's kind, to
  /// whom and where, from whom, the local time; the totals left to the caller.
  line_per_gift,
  /// Every field of each packet's header and text, then the file's totals.
  full,
};

struct ListingOptions {
  TextStyle style{};
  /// The board's art, to name each gift's kind by; none leaves the kind out.
  const BoardArt* art = nullptr;
  Detail detail = Detail::full;
  std::string file;  // as a line per gift names the file
};

/// Reads `in` to its end, a packet at a time and never more than a buffer's
/// worth of art at once, and writes the listing to `out`: each gift's kind
/// (from `options.art`), its texts in `options.style`, its time of sending
/// in the local time the log keeps (with the zone's offset in full detail).
PacketWalk list_packets(std::istream& in, std::ostream& out, const ListingOptions& options = {});

}  // namespace wrenlow::wlboard
