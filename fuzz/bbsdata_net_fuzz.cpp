// The node check over a BBSDATA.NET the fuzzer lays out, up to several of
// check_node's 131,104-byte reads long, built from a small input: records
// whose node numbers follow a pattern, one record that may hold the node
// sought, and a partial record at the end. Reads of the file may come back
// short, as a network share may give them, so a record can be cut across two
// reads. The answer must be a plain scan's over the whole 68-byte records.

#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_board.h"
#include "giftmail/wwivnet/check_node.h"
#include "tools/fixture/board_fixture.h"

using namespace wrenlow;

namespace {

// The lengths read() may return while the node list is read, in turn; empty
// means every read is whole. Linked with --wrap=read, so only this fuzzer's
// reads come here.
std::vector<std::size_t> short_reads;
std::size_t next_short_read = 0;

}  // namespace

extern "C" ssize_t __real_read(int fd, void* into, std::size_t count);
extern "C" ssize_t __wrap_read(int fd, void* into, std::size_t count) {
  if (!short_reads.empty() && count > 0) {
    std::size_t most = short_reads[next_short_read++ % short_reads.size()];
    if (most < count) count = most;
  }
  return __real_read(fd, into, count);
}

namespace {

constexpr std::size_t kRecord = 68;  // a WWIV net_system_list_rec

/// Whether a whole record of `list` begins with `node`, little-endian: the
/// node check's answer, found by looking at every record in turn.
bool scan_lists(const std::string& list, std::uint16_t node) {
  for (std::size_t at = 0; at + kRecord <= list.size(); at += kRecord) {
    const unsigned sysnum = static_cast<unsigned char>(list[at]) | (static_cast<unsigned char>(list[at + 1]) << 8);
    if (sysnum == node) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const auto node = input.ConsumeIntegral<std::uint16_t>();
  // 5,000 records are 340,000 bytes: three reads when each is whole.
  const auto records = input.ConsumeIntegralInRange<std::size_t>(0, 5000);
  const auto first = input.ConsumeIntegral<std::uint16_t>();
  const auto step = input.ConsumeIntegral<std::uint16_t>();
  const auto filler = input.ConsumeIntegral<std::uint8_t>();  // the fields after sysnum
  const auto planted_at = input.ConsumeIntegralInRange<std::size_t>(0, 5000);
  const auto tail = input.ConsumeIntegralInRange<std::size_t>(0, kRecord - 1);
  short_reads.clear();
  for (std::size_t reads = input.ConsumeIntegralInRange<std::size_t>(0, 8); reads > 0; --reads)
    short_reads.push_back(input.ConsumeIntegralInRange<std::size_t>(1, 140000));
  next_short_read = 0;

  std::string list(records * kRecord + tail, static_cast<char>(filler));
  for (std::size_t i = 0; i < records; ++i) {
    const auto sysnum = static_cast<std::uint16_t>(i == planted_at ? node : first + i * step);
    list[i * kRecord] = static_cast<char>(sysnum & 0xFF);
    list[i * kRecord + 1] = static_cast<char>(sysnum >> 8);
  }
  // What is left of the input starts the partial record at the end.
  const std::string rest = input.ConsumeRemainingBytesAsString();
  for (std::size_t i = 0; i < tail && i < rest.size(); ++i) list[records * kRecord + i] = rest[i];

  fixture::BoardFixture board(fuzz::fresh_board_dir());
  board.write_file("NET\\BBSDATA.NET", list);
  const NodeLookup lookup = check_node("NET\\", board.root(), node);
  short_reads.clear();

  if (list.size() < kRecord) {
    fuzz::require(lookup.result == NodeCheck::empty, "a list without a whole record holds no node");
    fuzz::require(lookup.failure.reason == std::to_string(list.size()) + " bytes, no whole 68-byte record",
                  "the reason counts the bytes");
    return 0;
  }
  fuzz::require(lookup.result == (scan_lists(list, node) ? NodeCheck::listed : NodeCheck::not_listed),
                "listed exactly when a whole record holds the node");
  return 0;
}
