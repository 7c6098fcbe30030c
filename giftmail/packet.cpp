#include "giftmail/packet.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <limits>
#include <span>
#include <thread>
#include <vector>

#include "platform/colour_ansi.h"
#include "platform/dos_path.h"
#include "platform/files.h"
#include "platform/signal_hold.h"

namespace wrenlow {

namespace {

// The art is copied through a buffer of this size, never held whole.
constexpr std::size_t kCopyChunk = 64 * 1024;
constexpr std::size_t kLengthOffset = 18;

// Ends the sender, date, art, note and signature lines.
void append_end(std::string& out) { out.append("\r\n"); }

/// A field as the packet carries it. A CR, LF or NUL (in a network name from
/// a board file, say) would end the field or its line early and shift every
/// field after it, so none is kept.
void append_field(std::string& out, std::string_view field) {
  for (char c : field)
    if (c != '\r' && c != '\n' && c != '\0') out.push_back(c);
}

/// A line after the art, its colour codes as SGR sequences: once a message has
/// shown ANSI, WWIV 5's reader writes a colour code's bytes as they are.
void append_coloured_field(std::string& out, std::string_view field) {
  std::string kept;
  append_field(kept, field);
  ColourToAnsi to_ansi;
  to_ansi.translate(kept, out);
  out += to_ansi.finish();
}

// Between two tries of a lock another program holds.
constexpr std::chrono::milliseconds kLockRetry{20};

std::string limit_text(std::chrono::milliseconds limit) {
  if (limit.count() % 1000 == 0) return std::to_string(limit.count() / 1000) + " seconds";
  return std::to_string(limit.count()) + " ms";
}

/// One gift's wait for the outbound file's lock, however often the file has
/// to be opened anew meanwhile: the caller is told once, and the wait ends
/// `limit` after it began.
struct LockWait {
  std::chrono::milliseconds limit;
  std::chrono::steady_clock::time_point deadline;
  const std::function<void()>& waiting;
  bool told = false;
};

/// The exclusive lock on `file`, tried at once and then again until the
/// wait's deadline. Nothing is held back meanwhile, so a hang-up ends the door
/// while it waits.
bool lock_exclusive(File& file, LockWait& wait, std::string& reason) {
  for (;;) {
    FileError error;
    LockState state = file.try_lock(error);
    if (state == LockState::held) return true;
    if (state == LockState::failed) {
      reason = error.reason;
      return false;
    }
    if (!wait.told) {
      wait.told = true;
      if (wait.waiting) wait.waiting();
    }
    auto now = std::chrono::steady_clock::now();
    if (now >= wait.deadline) {
      reason = "held by another program for more than " + limit_text(wait.limit);
      return false;
    }
    auto pause = std::min<std::chrono::steady_clock::duration>(kLockRetry, wait.deadline - now);
    std::this_thread::sleep_for(pause);
  }
}

/// Remove the file this line created and nobody wrote to, if it is still the
/// one at `path`. Lines waiting for it find it gone once they hold the lock,
/// and make their own.
void remove_if_unused(File& file, const std::string& path) {
  FileError ignored;
  if (file.size(ignored) == std::uint64_t{0} && file.is_at(path)) remove_file(path);
}

/// The outbound file at `path`, opened for writing and locked for this line
/// alone; `created` tells whether this call made it. Once locked, it must still
/// be the file at `path`: the network software may have taken the file away,
/// or another line removed the one it had made, while this line waited.
/// Not open, with the failure's `what` and `reason` filled, when it cannot be had.
File open_locked_outbound(const std::string& path, bool& created, LockWait& wait, FileFailure& failure) {
  for (;;) {
    FileError error;
    created = true;
    File file = File::open(path, OpenFor::writing_new, error);
    if (!file.is_open() && error.kind == FileErrorKind::exists) {
      // There already, or a link the sysop made to where it should go.
      created = false;
      file = File::open(path, OpenFor::updating, error);
    }
    if (!file.is_open()) {
      failure.what = "cannot open the outbound file";
      failure.reason = error.reason;
      return file;
    }
    if (!lock_exclusive(file, wait, failure.reason)) {
      failure.what = "cannot lock the outbound file";
      if (created) remove_if_unused(file, path);
      return File();
    }
    if (file.is_at(path)) return file;
  }
}

/// Copy the art from its first byte to its end, however long it is now, as
/// long as the packet's 32-bit length can still count it. On failure
/// `read_failed` tells whether reading the art was what failed.
bool copy_art(File& art, File& out, std::uint64_t most, std::vector<unsigned char>& chunk,
              std::uint64_t& copied, bool& read_failed, bool& too_large, FileError& read_error,
              FileError& write_error) {
  copied = 0;
  for (;;) {
    std::optional<std::size_t> got = art.read_at(copied, chunk, read_error);
    if (!got) {
      read_failed = true;
      return false;
    }
    if (*got == 0) return true;
    copied += *got;
    if (copied > most) {
      too_large = true;
      return false;
    }
    if (!out.write_all(std::span<const unsigned char>(chunk.data(), *got), write_error)) return false;
  }
}

/// Append one packet to the locked outbound file, or leave it as it was.
/// The outbound file's names are in `result.failure` already; on failure its
/// `what` and `reason` are filled.
bool append_packet(File& out, GiftMail& mail, const GiftMailSetting& setting, SendResult& result) {
  FileFailure& failure = result.failure;
  FileError write_error;
  auto fail_writing = [&failure, &write_error]() {
    failure.what = "cannot write the outbound file";
    failure.reason = write_error.reason;
    return false;
  };
  std::optional<std::uint64_t> before = out.seek_to_end(write_error);
  if (!before) return fail_writing();
  std::vector<unsigned char> chunk(kCopyChunk);  // before the first byte is written

  const wl_config& config = setting.wrenlow_config;
  const ClockReading moment = setting.clock.now();
  std::string head =
      text_before_art(mail, make_title(config.net_name), mail.sender_line.value_or(setting.program_name),
                      make_timestamp(moment.local));
  std::string tail = text_after_art(mail);
  std::uint64_t text_around = head.size() + tail.size();
  std::uint32_t length = static_cast<std::uint32_t>(text_around + static_cast<std::uint64_t>(mail.file_size));
  auto header = encode_net_header(
      make_header(mail, config.node_number, length, static_cast<std::uint32_t>(moment.unix_seconds)));

  std::uint64_t copied = 0;
  bool read_failed = false;
  bool too_large = false;
  FileError read_error;
  bool ok = out.write_all(header, write_error) && out.write_all(head, write_error) &&
            copy_art(mail.infile.file(), out, std::numeric_limits<std::uint32_t>::max() - text_around, chunk,
                     copied, read_failed, too_large, read_error, write_error) &&
            out.write_all(tail, write_error);
  // The art changed size since it was opened: the header must count what went out.
  if (ok && copied != static_cast<std::uint64_t>(mail.file_size)) {
    length = static_cast<std::uint32_t>(text_around + copied);
    std::array<unsigned char, 4> bytes{};
    put_u32(bytes, 0, length);
    ok = out.write_at(*before + kLengthOffset, bytes, write_error);
  }
  if (ok) ok = out.sync(write_error);
  if (!ok) {
    if (read_failed || too_large) {
      failure = mail.infile.failure();
      failure.what = "cannot copy the art";
      failure.reason = too_large ? "grew too large for a packet" : read_error.reason;
    } else {
      fail_writing();
    }
    // Nothing of a packet that did not land whole may stay in the file.
    FileError ignored;
    out.truncate(*before, ignored);
    return false;
  }
  result.packet_bytes = net_header_rec::kSize + static_cast<std::uint64_t>(length);
  result.at = moment;
  return true;
}

}  // namespace

std::string make_timestamp(const LocalTime& moment) {
  char text[80];
  int year = ((moment.year % 100) + 100) % 100;
  std::snprintf(text, sizeof text, "%02d/%02d/%02d %02d:%02d:%02d", moment.month, moment.day, year,
                moment.hour, moment.minute, moment.second);
  return text;
}

std::string make_title(std::string_view net_name) {
  return "A gift for you from the " + std::string(net_name) + " Tansywick!";
}

std::string text_before_art(const GiftMail& mail, std::string_view title,
                            std::string_view program_name, std::string_view timestamp) {
  std::string text;
  if (mail.to_user_number == 0) {
    append_field(text, mail.alias);
    text.push_back('\0');
  }
  append_field(text, title);
  text.push_back('\0');
  append_field(text, program_name);
  append_end(text);
  append_field(text, timestamp);
  append_end(text);
  return text;
}

std::string text_after_art(const GiftMail& mail) {
  std::string text;
  append_end(text);
  append_coloured_field(text, mail.message);
  append_end(text);
  append_coloured_field(text, mail.from);
  append_end(text);
  return text;
}

net_header_rec make_header(const GiftMail& mail, std::uint16_t node_number, std::uint32_t length,
                           std::uint32_t daten) {
  net_header_rec header;
  header.tosys = mail.node;
  header.touser = mail.to_user_number;
  header.fromsys = node_number;
  header.fromuser = mail.from_user;
  header.main_type =
      mail.to_user_number != 0 ? net_header_rec::kMainTypeEmail : net_header_rec::kMainTypeEmailByName;
  header.daten = daten;
  header.length = length;
  return header;
}

SendResult write_giftmail(GiftMail& mail, const GiftMailSetting& setting,
                          const std::function<void()>& waiting) {
  struct CloseArt {
    ArtFile& art;
    ~CloseArt() { art.close(); }
  } close_art{mail.infile};
  SendResult result;
  const std::string board_name = join_dos_path(setting.wrenlow_config.net_directory, "PWRENLOW.NET");
  if (!mail.infile.is_open() || mail.file_size < 0) {
    result.failure = mail.infile.failure();
    result.failure.what = "cannot copy the art";
    result.failure.reason = "not open";
    return result;
  }

  HostPath path = resolve_dos_path(board_name, setting.board_dir);
  if (!path.ok) {
    result.failure = FileFailure{"cannot open the outbound file", board_name, "", path.error};
    return result;
  }
  result.failure = FileFailure{"", board_name, path.path, ""};
  bool created = false;
  LockWait wait{setting.outbound_lock_limit, std::chrono::steady_clock::now() + setting.outbound_lock_limit,
                waiting};
  File out = open_locked_outbound(path.path, created, wait, result.failure);
  if (!out.is_open()) return result;
  SignalHold hold;  // from here a hang-up waits until the packet is whole or gone
  result.sent = append_packet(out, mail, setting, result);
  // A file this line made and nobody wrote to goes again, as if never made.
  if (!result.sent && created) remove_if_unused(out, path.path);
  out.close();
  if (result.sent) result.failure = FileFailure{};
  return result;
}

}  // namespace wrenlow
