#include "tools/wlboard/packet_listing.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <istream>
#include <ostream>

#include "config/ftn_address.h"
#include "giftmail/net_header.h"
#include "platform/printable_bytes.h"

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

/// `daten` as a UTC date and time.
std::string utc_text(std::uint32_t daten) {
  using namespace std::chrono;
  const sys_seconds moment{std::chrono::seconds{daten}};
  const sys_days day = floor<days>(moment);
  const year_month_day date{day};
  const hh_mm_ss time{moment - day};
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d UTC", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}

void print_packet(std::ostream& out, std::size_t number, std::uint64_t offset, const net_header_rec& header,
                  const GiftTextParse& parse) {
  out << "Packet " << number << " at offset " << offset << "\n";
  const bool by_number = header.main_type == net_header_rec::kMainTypeEmail;
  if (by_number)
    out << "  to user    : #" << header.touser << "\n";
  else if (parse.text)
    out << "  to user    : " << printable_bytes(parse.text->to_user) << "\n";
  if (parse.text && !by_number && header.tosys == kFtnExportNode)
    out << "  to address : " << printable_bytes(ftn_destination(parse.text->to_user)) << "\n";
  out << "  to node    : @" << header.tosys << " (user number " << header.touser << ")\n"
      << "  from       : node @" << header.fromsys << ", user #" << header.fromuser << "\n"
      << "  type       : main " << header.main_type
      << (header.main_type == net_header_rec::kMainTypeEmailByName ? " (e-mail by name)"
          : by_number                                               ? " (e-mail to a user number)"
                                                                    : "")
      << ", minor "
      << header.minor_type << "\n"
      << "  sent       : " << utc_text(header.daten) << " (daten " << header.daten << ")\n"
      << "  list_len " << header.list_len << ", method " << header.method << "\n"
      << "  length     : " << header.length << "\n";
  if (!parse.text) {
    out << "  text       : not laid out as gift mail: " << parse.error << "\n";
    return;
  }
  const GiftText& text = *parse.text;
  out << "  title      : " << printable_bytes(text.title) << "\n";
  if (std::string_view network = title_network(text.title); !network.empty())
    out << "  network    : " << printable_bytes(network) << "\n";
  out << "  sender     : " << printable_bytes(text.sender) << "\n"
      << "  date       : " << printable_bytes(text.date) << "\n"
      << "  art        : " << text.art_size << " bytes\n"
      << "  note       : " << printable_bytes(text.note) << "\n"
      << "  signature  : " << printable_bytes(text.signature) << "\n";
}

/// Reads up to `wanted` bytes; fewer only at the end of the stream.
std::size_t read_some(std::istream& in, char* into, std::size_t wanted) {
  in.read(into, static_cast<std::streamsize>(wanted));
  return static_cast<std::size_t>(in.gcount());
}

}  // namespace

GiftTextParse parse_gift_text(std::string_view head, std::string_view tail, std::uint64_t length,
                              bool by_name) {
  GiftText text;
  std::size_t front = 0;
  const std::string_view nul{"\0", 1};
  if (by_name && !take_field(head, front, nul, text.to_user))
    return {std::nullopt, "no end to the destination user"};
  if (!take_field(head, front, nul, text.title)) return {std::nullopt, "no end to the title"};
  if (!take_field(head, front, kLineEnd, text.sender)) return {std::nullopt, "no end to the sender line"};
  if (!take_field(head, front, kLineEnd, text.date)) return {std::nullopt, "no end to the date line"};

  if (!tail.ends_with(kLineEnd)) return {std::nullopt, "the text does not end with CR LF"};
  std::size_t back = tail.size() - kLineEnd.size();
  if (!take_line_backwards(tail, back, text.signature)) return {std::nullopt, "no start to the signature line"};
  if (!take_line_backwards(tail, back, text.note)) return {std::nullopt, "no start to the note line"};

  // `back` is now the CR LF after the art, counted from the tail's start.
  std::uint64_t art_end = length - tail.size() + back;
  if (art_end < front) return {std::nullopt, "the art overlaps the texts around it"};
  text.art_size = art_end - front;
  return {std::move(text), {}};
}

std::optional<std::vector<std::string>> outbound_file_names(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code error;
  std::filesystem::directory_iterator listing(dir, error);
  if (error) return std::nullopt;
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
  if (error) return std::nullopt;
  std::sort(names.begin(), names.end());
  return names;
}

PacketWalk list_packets(std::istream& in, std::ostream& out) {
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

    std::string head;
    std::string tail;
    std::uint64_t left = header.length;
    while (left > 0) {
      std::size_t chunk = read_some(in, buffer.data(), static_cast<std::size_t>(std::min<std::uint64_t>(left, buffer.size())));
      if (chunk == 0) break;
      std::string_view piece(buffer.data(), chunk);
      if (head.size() < kHeadBytes) head.append(piece.substr(0, kHeadBytes - head.size()));
      tail.append(piece);
      if (tail.size() > 2 * kTailBytes) tail.erase(0, tail.size() - kTailBytes);
      left -= chunk;
    }
    if (left > 0) {
      std::uint64_t present = header.length - left;
      walk.error = "offset " + std::to_string(offset) + ": packet " + std::to_string(number) + ": length " +
                   std::to_string(header.length) + " but only " + std::to_string(present) +
                   " bytes follow the header before the end of the file";
      break;
    }
    if (tail.size() > kTailBytes) tail.erase(0, tail.size() - kTailBytes);
    print_packet(out, number, offset, header,
                 parse_gift_text(head, tail, header.length, header.main_type != net_header_rec::kMainTypeEmail));
    walk.packets = number;
    walk.bytes = offset + net_header_rec::kSize + header.length;
  }
  out << walk.packets << (walk.packets == 1 ? " packet" : " packets") << ", " << walk.bytes << " bytes\n";
  return walk;
}

}  // namespace wrenlow::wlboard
