#include "giftmail/glyph_stand_ins.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace wrenlow {

namespace {

constexpr unsigned char kColourCode = 0x03;
constexpr unsigned char kEndOfFile = 0x1A;

bool is_digit(std::optional<unsigned char> byte) { return byte && *byte >= '0' && *byte <= '9'; }

// Eight bytes at a time, as a little-endian word: the high bit of each byte
// that is below 0x05 or is 0x1A, exactly, with no carry between bytes.
constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
constexpr std::uint64_t kLows = 0x7F7F7F7F7F7F7F7FULL;
constexpr std::uint64_t bytes_below(std::uint64_t word, unsigned n) {
  return ~(((word & kLows) + kOnes * (0x80 - n)) | word) & kHighs;
}
constexpr std::uint64_t bytes_of(std::uint64_t word, unsigned char value) {
  return bytes_below(word ^ (kOnes * value), 1);
}
constexpr std::uint64_t flagged(std::uint64_t word) { return bytes_below(word, 5) | bytes_of(word, kEndOfFile); }

// Every byte's stand-in but a colour code's, which depends on what follows.
constexpr std::array<unsigned char, 256> kStandIns = [] {
  std::array<unsigned char, 256> table{};
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<unsigned char>(i);
  table[0x00] = kNulStandIn;
  table[0x01] = table[0x02] = kFaceStandIn;
  table[0x04] = kSuitStandIn;
  table[kEndOfFile] = kArrowStandIn;
  return table;
}();

}  // namespace

unsigned char glyph_stand_in(unsigned char byte, std::optional<unsigned char> next) {
  switch (byte) {
    case 0x00:
      return kNulStandIn;
    case 0x01:
    case 0x02:
      return kFaceStandIn;
    case kColourCode:
      return is_digit(next) ? byte : kSuitStandIn;
    case 0x04:
      return kSuitStandIn;
    case kEndOfFile:
      return kArrowStandIn;
    default:
      return byte;
  }
}

void stand_in_glyphs(unsigned char* bytes, std::size_t size, std::optional<unsigned char> next) {
  auto replace = [&](std::size_t at) {
    const unsigned char byte = bytes[at];
    if (byte != kColourCode) {
      bytes[at] = kStandIns[byte];
      return;
    }
    const std::optional<unsigned char> after = at + 1 < size ? std::optional<unsigned char>(bytes[at + 1]) : next;
    bytes[at] = glyph_stand_in(byte, after);
  };
  std::size_t at = 0;
#if defined(__GNUC__)
  // Sixteen bytes at a time where the compiler has vectors; where any is one
  // to replace, each lane its stand-in, a colour code's by the lane after it.
  using Bytes16 = unsigned char __attribute__((vector_size(16)));
  auto where = [](auto mask, unsigned char value, Bytes16 otherwise) {
    const Bytes16 lanes = reinterpret_cast<Bytes16>(mask);
    return (lanes & value) | (~lanes & otherwise);
  };
  for (; size - at > 16; at += 16) {
    Bytes16 lanes, after;
    std::memcpy(&lanes, bytes + at, sizeof lanes);
    const auto hit = (lanes < 5) | (lanes == kEndOfFile);
    std::uint64_t halves[2];
    std::memcpy(halves, &hit, sizeof halves);
    if ((halves[0] | halves[1]) == 0) continue;
    std::memcpy(&after, bytes + at + 1, sizeof after);
    const auto digit_after = static_cast<Bytes16>(after - static_cast<unsigned char>('0')) < 10;
    Bytes16 out = where(lanes == 0, kNulStandIn, lanes);
    out = where((lanes == 1) | (lanes == 2), kFaceStandIn, out);
    out = where((lanes == 4) | ((lanes == kColourCode) & ~digit_after), kSuitStandIn, out);
    out = where(lanes == kEndOfFile, kArrowStandIn, out);
    std::memcpy(bytes + at, &out, sizeof out);
  }
#endif
  if constexpr (std::endian::native == std::endian::little) {
    for (; size - at >= 8; at += 8) {
      std::uint64_t word;
      std::memcpy(&word, bytes + at, sizeof word);
      for (std::uint64_t hits = flagged(word); hits != 0; hits &= hits - 1)
        replace(at + static_cast<std::size_t>(std::countr_zero(hits)) / 8);
    }
  }
  for (; at < size; ++at) replace(at);
}

std::string with_glyph_stand_ins(std::string_view text) {
  std::string out(text);
  stand_in_glyphs(reinterpret_cast<unsigned char*>(out.data()), out.size(), std::nullopt);
  return out;
}

}  // namespace wrenlow
