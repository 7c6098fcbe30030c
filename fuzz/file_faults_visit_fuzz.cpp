// A whole visit, a preview and up to three gifts, while one of the system's
// file calls fails as a full, broken or locked disk makes it fail: the call
// and which of its turns fails, how, and whether every later turn fails too,
// come from the input, and so does the art, up to a few hundred KiB built
// from a small description (a pattern repeated, bytes laid across the 64 KiB
// chunks the door copies in, an editor's trailer far past the window it is
// looked for in). The same visit without the fault is the reference: its
// preview and packets must carry the art as an art file's rules say, and
// under the fault every gift the caller is told was sent is exactly the
// reference's packet, every other one is told it was not, and the network
// directory holds whole packets only and no temporary file.
//
// Linked with --wrap for each call below, so only this fuzzer's calls come here.

#include <fuzzer/FuzzedDataProvider.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "door/visit.h"
#include "fuzz/support/art_model.h"
#include "fuzz/support/fuzz_board.h"
#include "giftmail/catalogue.h"
#include "platform/clock.h"
#include "platform/dos_path.h"
#include "platform/memory_terminal.h"
#include "tests/support/outbound_dir.h"
#include "tests/support/packet_walk.h"
#include "tests/support/reader_art_model.h"
#include "tools/fixture/board_fixture.h"

using namespace wrenlow;

namespace {

enum Call { kOpen, kRead, kPread, kWrite, kPwrite, kFsync, kFdatasync, kFstat, kRenameat2, kRename, kLink,
            kUnlink, kMkdir, kFchmod, kOpendir, kClose, kNew, kCalls };

/// How the chosen turn fails: with one of these errors, or (for reads and
/// writes) by doing only half of what was asked, as a pipe or share may.
enum class How { eio, enospc, eacces, eintr, short_count };

struct Fault {
  Call call = kCalls;  // none
  unsigned turn = 0;   // of that call, from 1
  How how = How::eio;
  bool lasting = false;  // every later turn fails too
};

Fault fault;
unsigned turns[kCalls] = {};
// Only the door's calls in the visit under test, on this thread; libFuzzer's
// own files and threads go by untouched.
thread_local bool armed = false;

/// Whether this turn of `call` fails, and with which errno (0 for a short count).
bool fails(Call call, int& error) {
  if (!armed || call != fault.call) return false;
  const unsigned turn = ++turns[call];
  // A visit allocates far more often than it calls the system: the turns of
  // an allocation spread over all of it.
  const unsigned failing = call == kNew ? fault.turn * 8 : fault.turn;
  if (turn < failing || (turn > failing && !fault.lasting)) return false;
  switch (fault.how) {
    case How::eio: error = EIO; break;
    case How::enospc: error = ENOSPC; break;
    case How::eacces: error = EACCES; break;
    case How::eintr: error = EINTR; break;
    case How::short_count: error = 0; break;
  }
  return true;
}

/// For the calls that have no short count, a short count's turn fails with EIO.
bool fails_whole(Call call) {
  int error = 0;
  if (!fails(call, error)) return false;
  errno = error == 0 ? EIO : error;
  return true;
}

}  // namespace

extern "C" {
int __real_open(const char* path, int flags, ...);
ssize_t __real_read(int fd, void* into, std::size_t count);
ssize_t __real_pread(int fd, void* into, std::size_t count, off_t offset);
ssize_t __real_write(int fd, const void* from, std::size_t count);
ssize_t __real_pwrite(int fd, const void* from, std::size_t count, off_t offset);
int __real_fsync(int fd);
int __real_fdatasync(int fd);
int __real_fstat(int fd, struct stat* info);
int __real_renameat2(int from_dir, const char* from, int to_dir, const char* to, unsigned flags);
int __real_rename(const char* from, const char* to);
int __real_link(const char* from, const char* to);
int __real_unlink(const char* path);
int __real_mkdir(const char* path, mode_t mode);
int __real_fchmod(int fd, mode_t mode);
DIR* __real_opendir(const char* path);
int __real_close(int fd);

int __wrap_open(const char* path, int flags, ...) {
  mode_t mode = 0;
  if (flags & (O_CREAT | O_TMPFILE)) {
    va_list rest;
    va_start(rest, flags);
    mode = static_cast<mode_t>(va_arg(rest, int));
    va_end(rest);
  }
  if (fails_whole(kOpen)) return -1;
  return __real_open(path, flags, mode);
}

// A short count is half of what was asked, rounded up: never none.
ssize_t __wrap_read(int fd, void* into, std::size_t count) {
  int error = 0;
  if (fails(kRead, error)) {
    if (error != 0) return errno = error, -1;
    count -= count / 2;
  }
  return __real_read(fd, into, count);
}

ssize_t __wrap_pread(int fd, void* into, std::size_t count, off_t offset) {
  int error = 0;
  if (fails(kPread, error)) {
    if (error != 0) return errno = error, -1;
    count -= count / 2;
  }
  return __real_pread(fd, into, count, offset);
}

ssize_t __wrap_write(int fd, const void* from, std::size_t count) {
  int error = 0;
  if (fails(kWrite, error)) {
    if (error != 0) return errno = error, -1;
    count -= count / 2;
  }
  return __real_write(fd, from, count);
}

ssize_t __wrap_pwrite(int fd, const void* from, std::size_t count, off_t offset) {
  int error = 0;
  if (fails(kPwrite, error)) {
    if (error != 0) return errno = error, -1;
    count -= count / 2;
  }
  return __real_pwrite(fd, from, count, offset);
}

int __wrap_fsync(int fd) { return fails_whole(kFsync) ? -1 : __real_fsync(fd); }
int __wrap_fdatasync(int fd) { return fails_whole(kFdatasync) ? -1 : __real_fdatasync(fd); }
int __wrap_fstat(int fd, struct stat* info) { return fails_whole(kFstat) ? -1 : __real_fstat(fd, info); }
int __wrap_renameat2(int from_dir, const char* from, int to_dir, const char* to, unsigned flags) {
  return fails_whole(kRenameat2) ? -1 : __real_renameat2(from_dir, from, to_dir, to, flags);
}
int __wrap_rename(const char* from, const char* to) { return fails_whole(kRename) ? -1 : __real_rename(from, to); }
int __wrap_link(const char* from, const char* to) { return fails_whole(kLink) ? -1 : __real_link(from, to); }
int __wrap_unlink(const char* path) { return fails_whole(kUnlink) ? -1 : __real_unlink(path); }
int __wrap_mkdir(const char* path, mode_t mode) { return fails_whole(kMkdir) ? -1 : __real_mkdir(path, mode); }
int __wrap_fchmod(int fd, mode_t mode) { return fails_whole(kFchmod) ? -1 : __real_fchmod(fd, mode); }
DIR* __wrap_opendir(const char* path) { return fails_whole(kOpendir) ? nullptr : __real_opendir(path); }
// A close that fails has closed the descriptor all the same, as on Linux.
int __wrap_close(int fd) {
  const bool failed = fails_whole(kClose);
  const int error = errno;
  const int closed = __real_close(fd);
  if (!failed) return closed;
  errno = error;
  return -1;
}
// The sanitizer's own allocations and this file's pair up, each with its kind.
const char* __asan_default_options() { return "alloc_dealloc_mismatch=0"; }
}  // extern "C"

// Memory that runs out: the door's allocations, as the exception guard must
// meet them, throw where the fault says.
void* operator new(std::size_t size) {
  if (fails_whole(kNew)) throw std::bad_alloc();
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept { return operator new(size, nothrow); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

namespace {

constexpr std::size_t kChunk = 64 * 1024;

/// The art its description makes: `pattern` repeated to `length` bytes, then
/// each of `laid` written over it at its offset.
std::string art_from(const std::string& pattern, std::size_t length,
                     const std::vector<std::pair<std::size_t, std::string>>& laid) {
  std::string art;
  if (!pattern.empty())
    while (art.size() < length) art += pattern.substr(0, length - art.size());
  for (const auto& [at, bytes] : laid)
    if (at < art.size()) art.replace(at, std::min(bytes.size(), art.size() - at), bytes.substr(0, art.size() - at));
  return art;
}

struct Visit {
  int status = 0;
  std::string output;
  std::vector<testing::WalkedPacket> packets;
  std::vector<std::string> strays;
  std::vector<std::string> strays_after_next_start;  // once a visit without the fault has started
};

std::size_t count_of(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

/// The visit on a fresh standard board, its art `art`, with the fault (if
/// any) armed while the door runs.
Visit visit(const std::string& art, const std::string& keys, bool with_fault) {
  fixture::BoardFixture board(fuzz::fresh_board_dir());
  const net_networks_rec network{"WRENNET", "NET\\", 1};
  board.write_standard_board({network}, {1, 12});
  board.write_wrenlow_cfg(fixture::standard_wl_config(network));
  board.write_art(gift_catalogue[0].filename, art);

  MemoryTerminal terminal(keys);
  FixedClock clock({{2001, 3, 15, 13, 45, 7}, 984663907});
  std::fill(std::begin(turns), std::end(turns), 0u);
  armed = with_fault;
  Visit seen;
  seen.status = run_visit(terminal, board.root(), clock);
  armed = false;
  seen.output = terminal.output();
  const std::string net = resolve_dos_path("NET", board.root()).path;
  auto packets = testing::outbound_packets(net);
  fuzz::require(packets.has_value(), "every outbound file ends at a packet's end");
  seen.packets = std::move(*packets);
  seen.strays = testing::strays(net, {"BBSDATA.NET"});
  if (with_fault) {
    // A while later: a file just made and still empty may be one its
    // writer has yet to mark, and is left alone until then.
    for (const std::string& name : seen.strays)
      std::filesystem::last_write_time(net + "/" + name,
                                       std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    MemoryTerminal next(std::string("xQ"));
    run_visit(next, board.root(), clock);
    seen.strays_after_next_start = testing::strays(net, {"BBSDATA.NET"});
  }
  return seen;
}

bool same_packet(const testing::WalkedPacket& a, const testing::WalkedPacket& b) {
  return a.text == b.text && a.header.tosys == b.header.tosys && a.header.touser == b.header.touser &&
         a.header.fromsys == b.header.fromsys && a.header.fromuser == b.header.fromuser &&
         a.header.main_type == b.header.main_type && a.header.daten == b.header.daten &&
         a.header.length == b.header.length;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  fault.call = static_cast<Call>(input.ConsumeIntegralInRange<int>(0, kCalls));
  fault.turn = input.ConsumeIntegralInRange<unsigned>(1, 64);
  fault.how = static_cast<How>(input.ConsumeIntegralInRange<int>(0, 4));
  // An interrupted call is tried again by whoever made it; no system
  // interrupts every one. Memory runs out for one large allocation: where
  // none at all can be had, not even the last guard can speak.
  fault.lasting = input.ConsumeBool() && fault.how != How::eintr && fault.call != kNew;
  const int gifts = input.ConsumeIntegralInRange<int>(1, 3);
  const std::uint8_t trailer = input.ConsumeIntegral<std::uint8_t>();
  const std::size_t length = input.ConsumeIntegralInRange<std::size_t>(0, 6 * kChunk);
  std::string pattern = input.ConsumeRandomLengthString(64);
  std::vector<std::pair<std::size_t, std::string>> laid;
  while (laid.size() < 4 && input.remaining_bytes() > 0) {
    // Around a chunk's end: the byte before, at, or just after it.
    const std::size_t chunk = input.ConsumeIntegralInRange<std::size_t>(1, 6);
    const int off = input.ConsumeIntegralInRange<int>(-8, 8);
    laid.push_back({static_cast<std::size_t>(static_cast<long>(chunk * kChunk) + off),
                    input.ConsumeRandomLengthString(8)});
  }
  std::string art = art_from(pattern, length, laid);
  // Art as an ANSI editor saves it, its trailer at the end of a long file.
  if (trailer & 1) art = fuzz::with_sauce(art, (trailer >> 1) & 3, static_cast<unsigned char>(trailer >> 3), trailer >> 6);
  const std::string art_sent = fuzz::art_as_sent(art);

  // The welcome's pause, a preview of the gift, then each gift to node 12.
  std::string keys = "xP" + std::string(1, gift_catalogue[0].digit) + "xQ";
  for (int i = 0; i < gifts; ++i) keys += std::string(1, gift_catalogue[0].digit) + "Sue\r12\rnnx";
  keys += "Q";

  const Visit reference = visit(art, keys, false);
  fuzz::require(reference.status == 0, "a visit without faults ends with status 0");
  fuzz::require(reference.strays.empty(), "no temporary file is left behind");
  std::string shown_art;  // as the caller stream carries it: each LF as CR LF, then the pause's line end
  for (char c : art_sent + "\n\r") {
    if (c == '\n') shown_art.push_back('\r');
    shown_art.push_back(c);
  }
  const std::string header = "Now Previewing " + std::string(gift_catalogue[0].description) + "...\x03" "0\r\n\r";
  const std::size_t previewed = reference.output.find(header);
  fuzz::require(previewed != std::string::npos &&
                    reference.output.compare(previewed + header.size(), shown_art.size(), shown_art) == 0,
                "the preview shows the art as the gift sends it");
  fuzz::require(reference.packets.size() == static_cast<std::size_t>(gifts), "one packet a gift");
  const std::string art_carried = testing::art_as_carried(art_sent);
  for (const testing::WalkedPacket& packet : reference.packets) {
    auto gift = testing::split_gift_text(packet, art_carried.size());
    fuzz::require(gift.has_value() && gift->art == art_carried, "the packet carries the art whole, as WWIV's reader needs it");
  }
  if (fault.call == kCalls) return 0;

  const Visit faulted = visit(art, keys, true);
  // A call that does only part of what was asked has not failed: the door
  // goes on with the rest, and the visit is the same to the byte.
  if (fault.how == How::short_count && fault.call >= kRead && fault.call <= kPwrite) {
    fuzz::require(faulted.status == 0 && faulted.output == reference.output, "short counts change nothing the caller sees");
    fuzz::require(faulted.packets.size() == reference.packets.size(), "short counts change no packet");
  }
  fuzz::require(faulted.status == 0 || faulted.status == 1, "a fault ends the visit with status 0 or 1");
  if (fault.call == kNew && faulted.status == 1 && faulted.output.find("Returning to") == std::string::npos)
    fuzz::require(faulted.output.ends_with("\r\n\rWrenlow stopped on an unexpected error; the sysop has been told.\r\n\r"),
                  "memory that runs out ends the visit with one line to the caller");
  // A temporary file stays only where the system would not remove it, or
  // would not say whether it is still the door's; the next start removes it.
  if (fault.call != kUnlink && fault.call != kFstat)
    fuzz::require(faulted.strays.empty(), "no temporary file is left behind");
  fuzz::require(faulted.strays_after_next_start.empty(), "the next start removes what a fault left behind");
  // A fault that ends a gift before its last question leaves the keys to
  // the next prompts; while every question came as often as without it, each
  // packet is the reference's, and otherwise at least a gift from here that
  // carries the art.
  const bool asked_alike = count_of(faulted.output, "Please Enter User Name") ==
                               count_of(reference.output, "Please Enter User Name") &&
                           count_of(faulted.output, "Please Enter Destination") ==
                               count_of(reference.output, "Please Enter Destination");
  for (const testing::WalkedPacket& packet : faulted.packets) {
    if (asked_alike) {
      fuzz::require(same_packet(packet, reference.packets.front()), "a packet sent under a fault is the same packet");
      continue;
    }
    auto gift = testing::split_gift_text(packet, art_carried.size());
    fuzz::require(packet.header.fromsys == 1 && gift.has_value() && gift->art == art_carried,
                  "a packet sent under a fault is a whole gift from this board");
  }
  // The art could say either itself.
  if (art.find("Giftmail") != std::string::npos || art.find("could not be sent") != std::string::npos) return 0;
  const std::size_t told_sent = count_of(faulted.output, "Giftmail Sent");
  const std::size_t told_not = count_of(faulted.output, "Sorry, your gift could not be sent.");
  // Memory that runs out once the packet is out stops the door before it
  // can say so: that one gift is out, the caller told the door stopped.
  const bool guard_spoke = faulted.output.find("Wrenlow stopped on an unexpected error") != std::string::npos;
  fuzz::require(faulted.packets.size() == told_sent || (guard_spoke && faulted.packets.size() == told_sent + 1),
                "every gift told sent is delivered, and only those");
  fuzz::require(told_sent + told_not <= static_cast<std::size_t>(gifts), "a gift is told sent or not once");
  return 0;
}
