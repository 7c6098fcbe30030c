#include "tools/wlboard/packet_listing.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <istream>
#include <ostream>

#include "config/ftn/ftn_address.h"
#include "giftmail/gift_log.h"
#include "giftmail/net_header.h"
#include "platform/clock.h"

namespace wrenlow::wlboard {

namespace {

// Every text around the art is at most 80 bytes with its separators; these
// hold them with room to spare, however large the art is.
constexpr std::size_t kHeadBytes = 512;
constexpr std::size_t kTailBytes = 512;

constexpr std::string_view kLineEnd{"\r\n"};

/// Takes the text from `pos` up to the next `end` in `text` and moves past
/// that end. Only the destination user and the title end with a NUL: a NUL
/// anywhere else is no gift mail.
bool take_field(std::string_view text, std::size_t& pos, std::string_view end, std::string& field) {
  std::size_t found = text.find(end, pos);
  if (found == std::string_view::npos) return false;
  std::string_view taken = text.substr(pos, found - pos);
  if (taken.find('\0') != std::string_view::npos) return false;
  field = std::string(taken);
  pos = found + end.size();
  return true;
}

/// Takes the line that ends at `end` in `text` and starts after the CR LF in
/// front of it; `end` moves to that CR LF.
bool take_line_backwards(std::string_view text, std::size_t& end, std::string& field) {
  std::size_t line_end = text.substr(0, end).rfind(kLineEnd);
  if (line_end == std::string_view::npos) return false;
  std::string_view taken = text.substr(line_end + kLineEnd.size(), end - line_end - kLineEnd.size());
  if (taken.find('\0') != std::string_view::npos) return false;
  field = std::string(taken);
  end = line_end;
  return true;
}

/// Where WWIV 5's FTN exporter sends a packet: the address inside the last
/// parentheses of its destination field, or a note that it drops the packet.
std::string ftn_destination(std::string_view to_user) {
  std::size_t open = to_user.rfind('(');
  std::size_t close = open == std::string_view::npos ? open : to_user.find(')', open);
  std::optional<FtnAddress> address;
  if (close != std::string_view::npos) address = parse_ftn_address(to_user.substr(open + 1, close - open - 1));
  if (!address) return "none, so WWIV's FTN exporter drops this packet";
  return format_ftn_address(*address) + " (FTN netmail)";
}

/// The network a gift went out on, as its title names it ("A gift for you
/// from the NET Tansywick!"); empty when the title is not laid out so.
std::string_view title_network(std::string_view title) {
  constexpr std::string_view kBefore = "A gift for you from the ";
  constexpr std::string_view kAfter = " Tansywick!";
  if (title.size() < kBefore.size() + kAfter.size() || !title.starts_with(kBefore) || !title.ends_with(kAfter))
    return {};
  return title.substr(kBefore.size(), title.size() - kBefore.size() - kAfter.size());
}

/// `daten` in the local time of the sysop's log, then the zone's offset:
/// "2026-12-22 17:45:07 UTC+01:00".
std::string local_text(std::uint32_t daten) {
  const ZonedTime moment = local_time_at(daten);
  const int offset = moment.utc_offset_seconds;
  const int minutes = (offset < 0 ? -offset : offset) / 60;
  char zone[32];
  std::snprintf(zone, sizeof zone, " UTC%c%02d:%02d", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
  return log_timestamp(moment.local) + zone;
}

/// The kind the packet's art is the art of, as the listing names it.
std::string gift_kind_text(const BoardArt& art, const ArtFingerprint& fingerprint) {
  if (art.files.empty()) return "not known: " + art.problem;
  std::string names = kinds_with_art(art, fingerprint);
  if (!names.empty()) return names;
  return "none of the ten: its art is like no art file in " + art.dir + " now";
}

void print_packet(std::ostream& out, std::size_t number, std::uint64_t offset, const net_header_rec& header,
                  const GiftTextParse& parse, const ListingOptions& options, const ArtFingerprint& art) {
  auto shown = [&](std::string_view text) { return styled_text(text, options.style); };
  out << "Packet " << number << " at offset " << offset << "\n";
  if (parse.text && options.art)
    out << "  gift       : " << shown(gift_kind_text(*options.art, art)) << "\n";
  const bool by_number = header.main_type == net_header_rec::kMainTypeEmail;
  if (by_number)
    out << "  to user    : #" << header.touser << "\n";
  else if (parse.text)
    out << "  to user    : " << shown(parse.text->to_user) << "\n";
  if (parse.text && !by_number && header.tosys == kFtnExportNode)
    out << "  to address : " << shown(ftn_destination(parse.text->to_user)) << "\n";
  out << "  to node    : @" << header.tosys << " (user number " << header.touser << ")\n"
      << "  from       : node @" << header.fromsys << ", user #" << header.fromuser
      << (header.fromuser == 0 ? " (anonymous)" : "") << "\n"
      << "  type       : main " << header.main_type
      << (header.main_type == net_header_rec::kMainTypeEmailByName ? " (e-mail by name)"
          : by_number                                               ? " (e-mail to a user number)"
                                                                    : "")
      << ", minor "
      << header.minor_type << "\n"
      << "  sent       : " << local_text(header.daten) << " (daten " << header.daten << ")\n"
      << "  list_len " << header.list_len << ", method " << header.method << "\n"
      << "  length     : " << header.length << "\n";
  if (!parse.text) {
    out << "  text       : not laid out as gift mail: " << parse.error << "\n";
    return;
  }
  const GiftText& text = *parse.text;
  out << "  title      : " << shown(text.title) << "\n";
  if (std::string_view network = title_network(text.title); !network.empty())
    out << "  network    : " << shown(network) << "\n";
  out << "  sender     : " << shown(text.sender) << "\n"
      << "  date       : " << shown(text.date) << "\n"
      << "  art        : " << text.art_size << " bytes\n"
      << "  note       : " << shown(text.note) << "\n"
      << "  signature  : " << shown(text.signature) << "\n";
}

/// Where a gift goes, for its one line: whom, at which node or address, on
/// which network.
std::string gift_destination(const net_header_rec& header, const GiftText& text, const TextStyle& style) {
  if (header.main_type == net_header_rec::kMainTypeEmail)
    return "user #" + std::to_string(header.touser) + " @" + std::to_string(header.tosys);
  std::string whom = "\"" + styled_text(text.to_user, style) + "\"";
  if (header.tosys == kFtnExportNode) {
    const std::string address = ftn_destination(text.to_user);
    return whom + (address.starts_with("none") ? " (no FTN address, so WWIV's FTN exporter drops this packet)"
                                               : " at " + address);
  }
  whom += " @" + std::to_string(header.tosys);
  if (std::string_view network = title_network(text.title); !network.empty())
    whom += " on " + styled_text(network, style);
  return whom;
}

void print_gift_line(std::ostream& out, std::size_t number, const net_header_rec& header,
                     const GiftTextParse& parse, const ListingOptions& options, const ArtFingerprint& art) {
  out << options.file << ": ";
  if (!parse.text) {
    out << "packet " << number << " is no gift mail (" << parse.error << "), to @" << header.tosys;
  } else {
    const std::string kinds = options.art ? kinds_with_art(*options.art, art) : "";
    out << (kinds.empty() ? "a gift of unknown kind" : styled_text(kinds, options.style)) << " to "
        << gift_destination(header, *parse.text, options.style);
  }
  out << ", from " << (header.fromuser == 0 ? "an anonymous caller" : "user #" + std::to_string(header.fromuser))
      << " @" << header.fromsys << ", sent " << log_timestamp(local_time_at(header.daten).local) << "\n";
}

/// Reads up to `wanted` bytes; fewer only at the end of the stream.
std::size_t read_some(std::istream& in, char* into, std::size_t wanted) {
  in.read(into, static_cast<std::streamsize>(wanted));
  return static_cast<std::size_t>(in.gcount());
}

}  // namespace

namespace {

/// The texts in front of the art, from `head`; `front` moves to where the art
/// begins. The error names the first text that does not end as it must.
bool take_front(std::string_view head, bool by_name, GiftText& text, std::size_t& front, std::string& error) {
  const std::string_view nul{"\0", 1};
  if (by_name && !take_field(head, front, nul, text.to_user)) error = "no end to the destination user";
  else if (!take_field(head, front, nul, text.title)) error = "no end to the title";
  else if (!take_field(head, front, kLineEnd, text.sender)) error = "no end to the sender line";
  else if (!take_field(head, front, kLineEnd, text.date)) error = "no end to the date line";
  return error.empty();
}

}  // namespace

GiftTextParse parse_gift_text(std::string_view head, std::string_view tail, std::uint64_t length,
                              bool by_name) {
  GiftText text;
  std::size_t front = 0;
  if (std::string error; !take_front(head, by_name, text, front, error)) return {std::nullopt, error};

  if (!tail.ends_with(kLineEnd)) return {std::nullopt, "the text does not end with CR LF"};
  std::size_t back = tail.size() - kLineEnd.size();
  if (!take_line_backwards(tail, back, text.signature)) return {std::nullopt, "no start to the signature line"};
  if (!take_line_backwards(tail, back, text.note)) return {std::nullopt, "no start to the note line"};

  // `back` is now the CR LF after the art, counted from the tail's start.
  std::uint64_t art_end = length - tail.size() + back;
  if (art_end < front) return {std::nullopt, "the art overlaps the texts around it"};
  text.art_offset = front;
  text.art_size = art_end - front;
  return {std::move(text), {}};
}

std::optional<std::vector<std::string>> outbound_file_names(const std::string& dir, std::string& reason) {
  std::vector<std::string> names;
  std::error_code error;
  std::filesystem::directory_iterator listing(dir, error);
  if (error) {
    reason = error.message();
    return std::nullopt;
  }
  for (; listing != std::filesystem::directory_iterator(); listing.increment(error)) {
    const std::filesystem::directory_entry& entry = *listing;
    std::string name = entry.path().filename().string();
    std::string folded;
    for (unsigned char c : name) folded.push_back(static_cast<char>(std::tolower(c)));
    std::error_code kind_error;
    if (folded.size() >= 5 && folded.front() == 'p' && folded.ends_with(".net") &&
        entry.is_regular_file(kind_error))
      names.push_back(std::move(name));
  }
  if (error) {
    reason = error.message();
    return std::nullopt;
  }
  std::sort(names.begin(), names.end());
  return names;
}

PacketWalk list_packets(std::istream& in, std::ostream& out, const ListingOptions& options) {
  PacketWalk walk;
  std::array<char, 65536> buffer{};
  for (;;) {
    const std::uint64_t offset = walk.bytes;
    std::array<unsigned char, net_header_rec::kSize> header_bytes{};
    std::size_t got = read_some(in, reinterpret_cast<char*>(header_bytes.data()), header_bytes.size());
    if (got == 0) break;
    const std::size_t number = walk.packets + 1;
    if (got < header_bytes.size()) {
      walk.error = "offset " + std::to_string(offset) + ": packet " + std::to_string(number) +
                   ": header cut short, " + std::to_string(got) + " of 24 bytes before the end of the file";
      break;
    }
    net_header_rec header = decode_net_header(header_bytes);

    const bool by_name = header.main_type != net_header_rec::kMainTypeEmail;
    std::string head;
    std::string tail;
    std::uint64_t tail_start = 0;  // where `tail` begins in the text
    // The art is fingerprinted as it streams past: a byte that leaves the
    // tail lies before the note line, so it is art once past the texts in
    // front (known by then: the head is full before the tail overflows).
    ArtFingerprint art;
    std::optional<std::uint64_t> art_start;
    auto fingerprint = [&](std::string_view bytes, std::uint64_t at, std::uint64_t end) {
      if (!art_start) {
        GiftText front_texts;
        std::size_t front = 0;
        std::string error;
        art_start = take_front(head, by_name, front_texts, front, error) ? front : header.length;
      }
      const std::uint64_t from = std::max(at, *art_start);
      if (from < end) art.add(bytes.substr(static_cast<std::size_t>(from - at), static_cast<std::size_t>(end - from)));
    };
    auto drop_from_tail = [&](std::size_t count) {
      if (options.art) fingerprint(std::string_view(tail).substr(0, count), tail_start, tail_start + count);
      tail.erase(0, count);
      tail_start += count;
    };
    std::uint64_t left = header.length;
    while (left > 0) {
      std::size_t chunk = read_some(in, buffer.data(), static_cast<std::size_t>(std::min<std::uint64_t>(left, buffer.size())));
      if (chunk == 0) break;
      std::string_view piece(buffer.data(), chunk);
      if (head.size() < kHeadBytes) head.append(piece.substr(0, kHeadBytes - head.size()));
      tail.append(piece);
      if (tail.size() > 2 * kTailBytes) drop_from_tail(tail.size() - kTailBytes);
      left -= chunk;
    }
    if (left > 0) {
      std::uint64_t present = header.length - left;
      walk.error = "offset " + std::to_string(offset) + ": packet " + std::to_string(number) + ": length " +
                   std::to_string(header.length) + " but only " + std::to_string(present) +
                   " bytes follow the header before the end of the file";
      break;
    }
    if (tail.size() > kTailBytes) drop_from_tail(tail.size() - kTailBytes);
    const GiftTextParse parse = parse_gift_text(head, tail, header.length, by_name);
    if (parse.text && options.art)
      fingerprint(tail, tail_start, parse.text->art_offset + parse.text->art_size);
    if (options.detail == Detail::full)
      print_packet(out, number, offset, header, parse, options, art);
    else
      print_gift_line(out, number, header, parse, options, art);
    walk.packets = number;
    walk.bytes = offset + net_header_rec::kSize + header.length;
  }
  if (options.detail == Detail::full)
    out << walk.packets << (walk.packets == 1 ? " packet" : " packets") << ", " << walk.bytes << " bytes\n";
  return walk;
}

}  // namespace wrenlow::wlboard
