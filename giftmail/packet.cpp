#include "giftmail/packet.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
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

/// The exclusive lock on `fd`, tried at once and then again until the wait's
/// deadline. Nothing is held back meanwhile, so a hang-up ends the door while
/// it waits.
bool lock_exclusive(int fd, LockWait& wait, std::string& reason) {
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) {
      reason = system_reason(errno);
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

/// `fd` is still the file at `path`, not one taken away or replaced since.
bool still_at(int fd, const std::string& path) {
  struct stat opened {};
  struct stat at_path {};
  return ::fstat(fd, &opened) == 0 && opened.st_nlink > 0 && ::stat(path.c_str(), &at_path) == 0 &&
         opened.st_dev == at_path.st_dev && opened.st_ino == at_path.st_ino;
}

/// Remove the file `fd` this line created and nobody wrote to, if it is
/// still the one at `path`. Lines waiting for it find it gone once they hold
/// the lock, and make their own.
void remove_if_unused(int fd, const std::string& path) {
  if (::lseek(fd, 0, SEEK_END) == 0 && still_at(fd, path)) ::unlink(path.c_str());
}

/// The outbound file at `path`, opened for writing and locked for this line
/// alone; `created` tells whether this call made it. Once locked, it must still
/// be the file at `path`: the network software may have taken the file away,
/// or another line removed the one it had made, while this line waited.
/// -1 with the failure's `what` and `reason` filled when it cannot be had.
int open_locked_outbound(const std::string& path, bool& created, LockWait& wait, FileFailure& failure) {
  for (;;) {
    created = true;
    int fd = open_regular_file(path, O_WRONLY | O_CREAT | O_EXCL);
    if (fd < 0 && errno == EEXIST) {
      // There already, or a link the sysop made to where it should go.
      created = false;
      fd = open_regular_file(path, O_WRONLY | O_CREAT);
    }
    if (fd < 0) {
      failure.what = "cannot open the outbound file";
      failure.reason = open_failure_reason(path, errno);
      return -1;
    }
    if (!lock_exclusive(fd, wait, failure.reason)) {
      failure.what = "cannot lock the outbound file";
      if (created) remove_if_unused(fd, path);
      ::close(fd);
      return -1;
    }
    if (still_at(fd, path)) return fd;
    ::close(fd);
  }
}

/// Copy the art from its first byte to its end, however long it is now, as
/// long as the packet's 32-bit length can still count it. On failure
/// `read_failed` tells whether reading the art was what failed.
bool copy_art(int art_fd, int out_fd, std::uint64_t most, std::vector<unsigned char>& chunk,
              std::uint64_t& copied, bool& read_failed, bool& too_large) {
  copied = 0;
  for (;;) {
    ssize_t got = ::pread(art_fd, chunk.data(), chunk.size(), static_cast<off_t>(copied));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      read_failed = true;
      return false;
    }
    if (got == 0) return true;
    copied += static_cast<std::uint64_t>(got);
    if (copied > most) {
      too_large = true;
      return false;
    }
    if (!write_all(out_fd, std::span<const unsigned char>(chunk.data(), static_cast<std::size_t>(got))))
      return false;
  }
}

bool patch_length(int fd, off_t packet_start, std::uint32_t length) {
  std::array<unsigned char, 4> bytes{};
  put_u32(bytes, 0, length);
  off_t at = packet_start + static_cast<off_t>(kLengthOffset);
  for (;;) {
    ssize_t put = ::pwrite(fd, bytes.data(), bytes.size(), at);
    if (put < 0 && errno == EINTR) continue;
    if (put >= 0 && put != static_cast<ssize_t>(bytes.size())) errno = ENOSPC;
    return put == static_cast<ssize_t>(bytes.size());
  }
}

// Devices and some file systems cannot sync; only a real failure counts.
bool sync_data(int fd) { return ::fdatasync(fd) == 0 || errno == EINVAL || errno == EROFS; }

/// Append one packet to the locked outbound file `fd`, or leave it as it was.
/// The outbound file's names are in `result.failure` already; on failure its
/// `what` and `reason` are filled.
bool append_packet(int fd, GiftMail& mail, const GiftMailSetting& setting, SendResult& result) {
  FileFailure& failure = result.failure;
  auto fail_writing = [&failure](int error) {
    failure.what = "cannot write the outbound file";
    failure.reason = system_reason(error);
    return false;
  };
  off_t before = ::lseek(fd, 0, SEEK_END);
  if (before < 0) return fail_writing(errno);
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
  bool ok = write_all(fd, header) && write_all(fd, head) &&
            copy_art(mail.infile.fd(), fd, std::numeric_limits<std::uint32_t>::max() - text_around, chunk,
                     copied, read_failed, too_large) &&
            write_all(fd, tail);
  // The art changed size since it was opened: the header must count what went out.
  if (ok && copied != static_cast<std::uint64_t>(mail.file_size)) {
    length = static_cast<std::uint32_t>(text_around + copied);
    ok = patch_length(fd, before, length);
  }
  if (ok) ok = sync_data(fd);
  if (!ok) {
    const int error = errno;
    if (read_failed || too_large) {
      failure = mail.infile.failure();
      failure.what = "cannot copy the art";
      failure.reason = too_large ? "grew too large for a packet" : system_reason(error);
    } else {
      fail_writing(error);
    }
    // Nothing of a packet that did not land whole may stay in the file.
    while (::ftruncate(fd, before) != 0 && errno == EINTR) {
    }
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
  append_field(text, mail.alias);
  text.push_back('\0');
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
  header.touser = 0;
  header.fromsys = node_number;
  header.fromuser = static_cast<std::uint16_t>(mail.from_user);
  header.main_type = net_header_rec::kMainTypeEmailByName;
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
  int fd = open_locked_outbound(path.path, created, wait, result.failure);
  if (fd < 0) return result;
  SignalHold hold;  // from here a hang-up waits until the packet is whole or gone
  result.sent = append_packet(fd, mail, setting, result);
  // A file this line made and nobody wrote to goes again, as if never made.
  if (!result.sent && created) remove_if_unused(fd, path.path);
  ::close(fd);
  if (result.sent) result.failure = FileFailure{};
  return result;
}

}  // namespace wrenlow
