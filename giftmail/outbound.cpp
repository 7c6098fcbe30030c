#include "giftmail/outbound.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <limits>
#include <span>
#include <vector>

#include "giftmail/wwiv_reader_text.h"
#include "platform/dos_path.h"
#include "platform/files.h"
#include "platform/signal_hold.h"
#include "platform/staged_file.h"

namespace wrenlow {

namespace {

// The art is copied in steps of this size, never held whole.
constexpr std::size_t kCopyChunk = 64 * 1024;
constexpr std::size_t kLengthOffset = 18;


// ---- Why not, as the caller is told ----------------------------------------
constexpr std::string_view kDirectoryMissing = "The network directory cannot be found.";
constexpr std::string_view kDirectoryUnwritable = "The network directory cannot be written.";
// Full or failing alike: a host may not tell one from the other.
constexpr std::string_view kDiskRefused = "The board's disk could not take the gift.";
constexpr std::string_view kArtUnreadable = "The art for this gift cannot be read.";
constexpr std::string_view kArtTooLarge = "The art for this gift is too large to send.";
constexpr std::string_view kArtGrownTooLarge = "The art for this gift has grown too large to send.";
constexpr std::string_view kNamesTaken = "Too many gifts are waiting for the network software to take them.";

/// What the caller is told of `error` in using the network directory.
std::string directory_refusal(const FileError& error) {
  return std::string(error.kind == FileErrorKind::not_found ? kDirectoryMissing : kDirectoryUnwritable);
}

enum class CopyFault { none, reading, too_large };

struct ArtCopy {
  std::uint64_t copied = 0;   // bytes of the art file
  std::uint64_t written = 0;  // bytes of the packet they became
};

/// Copy the art as it is now, as WWIV's reader needs it (wwiv_reader_text.h)
/// and under the network's text rule, if it has one, while what it writes
/// stays within `most` bytes; after the reader's opening where the
/// art needs one and `opened` says none is written yet. Each chunk is read
/// with the byte after it, which the rules may need for the chunk's last
/// byte: a read fills the buffer but where the art ends. With no `out`,
/// only counts what it would write.
bool copy_art(ArtFile& art, File* out, std::uint64_t most, bool opened, const PacketTextRule* rule,
              std::vector<unsigned char>& chunk, ArtCopy& copy, CopyFault& fault, FileError& error) {
  copy = ArtCopy{};
  std::optional<std::uint64_t> end = art.art_end(error);
  if (!end || *end > most) {
    fault = end ? CopyFault::too_large : CopyFault::reading;
    return false;
  }
  const std::size_t step = chunk.size() - 1;
  std::string for_reader;
  std::optional<char> before;
  auto write = [&](std::string_view bytes) {
    copy.written += bytes.size();
    if (copy.written > most) {
      fault = CopyFault::too_large;
      return false;
    }
    return !out || out->write_all(bytes, error);
  };
  for (;;) {
    std::optional<std::size_t> got = art.read(copy.copied, *end, chunk, error);
    if (!got) {
      fault = CopyFault::reading;
      return false;
    }
    if (*got == 0) return true;
    const std::size_t taken = std::min(*got, step);
    const std::string_view bytes(reinterpret_cast<const char*>(chunk.data()), taken);
    std::optional<char> next;
    if (*got > taken) next = static_cast<char>(chunk[taken]);
    if (copy.copied == 0 && !opened && !write(reader_opening(bytes, *got == taken && taken == *end)))
      return false;
    for_reader.clear();
    const std::string_view text = reader_art(bytes, before, next, for_reader) ? std::string_view(for_reader) : bytes;
    // The rule keeps each byte's place, so counting needs none of it.
    if (!(rule && out ? write(rule->rewrite(text, next)) : write(text))) return false;
    before = bytes.back();
    copy.copied += taken;
  }
}

/// A packet's text but the art, as it is written, and the moment it carries.
struct TextAround {
  ClockReading moment;
  std::string head;
  std::string tail;
  /// The head ends with the network's opening, so the art starts after it.
  bool opened = false;
  std::uint64_t size() const { return head.size() + tail.size(); }
};

TextAround text_around_art(const GiftMail& mail, const Outbound& outbound, const Clock& clock) {
  TextAround text;
  text.moment = clock.now();
  text.head = text_before_art(mail, make_title(outbound.net_name), mail.sender_line,
                              make_timestamp(text.moment.local));
  text.tail = text_after_art(mail);
  if (const PacketTextRule* rule = outbound.text_rule) {
    text.head = rule->rewrite(text.head, std::nullopt) + std::string(rule->opening());
    text.tail = rule->rewrite(text.tail, std::nullopt);
    text.opened = !rule->opening().empty();
  }
  return text;
}

/// The whole packet for `mail` into `file`, synced, `text` around its art.
/// The file's names are in `result.failure` already; on failure its `what`
/// and `reason` are filled.
bool write_packet(StagedFile& staged, GiftMail& mail, const Outbound& outbound, const TextAround& text,
                  SendResult& result) {
  std::vector<unsigned char> chunk(kCopyChunk + 1);  // before the first byte is written
  const std::string& head = text.head;
  const std::string& tail = text.tail;
  const PacketTextRule* rule = outbound.text_rule;
  const bool opened = text.opened;
  const ClockReading& moment = text.moment;
  const std::uint64_t text_around = text.size();
  std::uint32_t length = static_cast<std::uint32_t>(text_around + static_cast<std::uint64_t>(mail.file_size));
  auto header = encode_net_header(
      make_header(mail, outbound.node_number, length, static_cast<std::uint32_t>(moment.unix_seconds)));

  File& file = staged.file();
  FileError error;
  ArtCopy copy;
  CopyFault fault = CopyFault::none;
  bool ok = file.write_all(header, error) && file.write_all(head, error) &&
            copy_art(mail.infile, &file, kMostPacketText - text_around, opened, rule, chunk, copy, fault, error) &&
            file.write_all(tail, error);
  // The art grew on its way to the reader, or changed size since it was
  // opened: the header must count what went out.
  if (ok && copy.written != static_cast<std::uint64_t>(mail.file_size)) {
    length = static_cast<std::uint32_t>(text_around + copy.written);
    std::array<unsigned char, 4> bytes{};
    put_u32(bytes, 0, length);
    ok = file.write_at(kLengthOffset, bytes, error);
  }
  if (ok) ok = staged.sync(error);
  if (!ok) {
    if (fault != CopyFault::none) {
      result.failure = mail.infile.failure();
      result.failure.what = "cannot copy the art";
      result.failure.reason = fault == CopyFault::too_large ? "grew too large to send" : error.reason;
      result.refusal = fault == CopyFault::too_large ? kArtGrownTooLarge : kArtUnreadable;
    } else {
      result.failure.what = "cannot write the outbound file";
      result.failure.reason = error.reason;
      result.refusal = kDiskRefused;
    }
    return false;
  }
  result.packet_bytes = net_header_rec::kSize + static_cast<std::uint64_t>(length);
  result.at = moment;
  return true;
}

/// The network directory on this host, and how the board names its files.
struct NetworkDirectory {
  std::string in_directory;  // host path, ending with its separator
  std::string directory;     // host path, as it is opened
  bool lower_case = false;
};

/// Where `outbound`'s directory is below `board_dir`; nullopt with
/// `result`'s failure filled when it cannot be found.
std::optional<NetworkDirectory> find_directory(const Outbound& outbound, const std::string& board_dir,
                                               SendResult& result) {
  const std::string& net_directory = outbound.net_directory;
  // Resolving a name in it shows where the network directory is on this host.
  const std::string probe = outbound.case_file.empty() ? outbound_name(0, false) : std::string(outbound.case_file);
  HostPath in_place = resolve_dos_path(join_dos_path(net_directory, probe), board_dir);
  if (!in_place.ok) {
    result.failure = FileFailure{"cannot open the outbound file",
                                 join_dos_path(net_directory, outbound_name(0, false)), "", in_place.error};
    result.refusal = kDirectoryMissing;
    return std::nullopt;
  }
  NetworkDirectory where;
  // `in_directory` keeps the separator in front of the probed name.
  where.in_directory = directory_part(in_place.path);
  where.directory = where.in_directory.substr(0, where.in_directory.size() - 1);
  if (where.directory.empty() || where.directory.back() == ':') where.directory = where.in_directory;  // a root
  const bool by_case_file = !outbound.case_file.empty() && path_exists(in_place.path);
  where.lower_case = named_in_lower_case(last_path_component(by_case_file ? in_place.path : where.directory));
  return where;
}

/// The whole gift in `file` given the first free outbound name in `where`,
/// and that name put on the disk; `result` says how it went.
void publish(StagedFile& file, DirectorySync& names, const NetworkDirectory& where, const std::string& net_directory,
             SendResult& result) {
  FileError error;
  for (int index = 0; index < kOutboundNames; ++index) {
    const std::string name = outbound_name(index, where.lower_case);
    const std::string target = where.in_directory + name;
    Publish published = file.publish_as(target, error);
    if (published == Publish::name_taken) continue;
    if (published == Publish::failed) {
      result.failure = FileFailure{"cannot name the outbound file", join_dos_path(net_directory, name), target,
                                   error.reason};
      result.refusal = directory_refusal(error);
      return;
    }
    // Until the name is on the disk, a crash could still lose the gift. The
    // name is taken back only while it is still this gift: by now the network
    // software may have taken it and another door used the name.
    if (!names.sync(error)) {
      std::string reason = error.reason;
      if (!file.withdraw(target)) reason += "; " + name + " is no longer this gift's file and is left as it is";
      result.failure = FileFailure{"cannot sync the network directory", net_directory, where.directory, reason};
      result.refusal = kDiskRefused;
      return;
    }
    result.sent = true;
    result.file = target;
    result.board_name = join_dos_path(net_directory, name);
    result.failure = FileFailure{};
    return;
  }
  const std::string last = outbound_name(kOutboundNames - 1, where.lower_case);
  result.failure = FileFailure{"cannot name the outbound file", join_dos_path(net_directory, last),
                               where.in_directory + last,
                               "every name from " + outbound_name(0, where.lower_case) + " on is taken"};
  result.refusal = kNamesTaken;
}

}  // namespace

std::string outbound_name(int index, bool lower_case) {
  char name[32];
  if (index == 0)
    std::snprintf(name, sizeof name, lower_case ? "pwrenlow.net" : "PWRENLOW.NET");
  else
    std::snprintf(name, sizeof name, lower_case ? "pwrn%04d.net" : "PWRN%04d.NET", index % kOutboundNames);
  return name;
}

bool named_in_lower_case(std::string_view file_name) {
  bool lower = false;
  for (unsigned char c : file_name) {
    if (std::isupper(c)) return false;
    if (std::islower(c)) lower = true;
  }
  return lower;
}

SendResult write_giftmail(GiftMail& mail, const Outbound& outbound, const Clock& clock, const std::string& board_dir) {
  struct CloseArt {
    ArtFile& art;
    ~CloseArt() { art.close(); }
  } close_art{mail.infile};
  SendResult result;
  const std::string& net_directory = outbound.net_directory;
  if (!mail.infile.is_open() || mail.file_size < 0) {
    result.failure = mail.infile.failure();
    result.failure.what = "cannot copy the art";
    result.failure.reason = "not open";
    result.refusal = kArtUnreadable;
    return result;
  }
  const TextAround text = text_around_art(mail, outbound, clock);
  std::uint64_t length = text.size() + static_cast<std::uint64_t>(mail.file_size);
  if (length <= kMostPacketText) {
    // The art grows on its way to the reader (a CR for an LF, colour codes
    // as SGR): what WWIV must store is what it becomes.
    std::vector<unsigned char> chunk(kCopyChunk + 1);
    ArtCopy counted;
    CopyFault fault = CopyFault::none;
    FileError ignored;  // a read that fails now fails again when the art is copied
    if (copy_art(mail.infile, nullptr, std::numeric_limits<std::uint64_t>::max(), text.opened, outbound.text_rule, chunk,
                 counted, fault, ignored))
      length = text.size() + counted.written;
  }
  if (length > kMostPacketText) {
    result.failure = mail.infile.failure();
    result.failure.what = "cannot send the art";
    result.failure.reason = std::to_string(mail.file_size) + " bytes of art make a message of " +
                            std::to_string(length) + " bytes, more than the " + std::to_string(kMostPacketText) +
                            " a gift may have";
    result.refusal = kArtTooLarge;
    return result;
  }
  SignalHold hold;  // a hang-up waits until the gift is out whole, or gone

  std::optional<NetworkDirectory> where = find_directory(outbound, board_dir, result);
  if (!where) return result;
  FileError error;
  // A gift is named only where its name can then be put on the disk.
  DirectorySync names = DirectorySync::open(where->directory, error);
  if (!names.is_open()) {
    result.failure = FileFailure{"cannot open the network directory", net_directory, where->directory, error.reason};
    result.refusal = directory_refusal(error);
    return result;
  }
  StagedFile file = StagedFile::create(where->in_directory, kTemporaryPrefix, kTemporarySuffix, error);
  if (!file.is_open()) {
    result.failure = FileFailure{"cannot open a new outbound file in", net_directory, where->directory, error.reason};
    result.refusal = directory_refusal(error);
    return result;
  }
  result.failure =
      FileFailure{"", join_dos_path(net_directory, last_path_component(file.path())), file.path(), ""};
  if (!write_packet(file, mail, outbound, text, result)) return result;  // the file goes with `file`
  publish(file, names, *where, net_directory, result);
  return result;
}

}  // namespace wrenlow
