#include "giftmail/glyph_stand_ins.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "giftmail/byte_words.h"

namespace wrenlow {

namespace {

constexpr unsigned char kColourCode = 0x03;
constexpr unsigned char kEndOfFile = 0x1A;

bool is_digit(std::optional<unsigned char> byte) { return byte && *byte >= '0' && *byte <= '9'; }

// Of eight bytes as a word, those below 0x05 and those that are 0x1A.
constexpr std::uint64_t flagged(std::uint64_t word) {
  return byte_words::bytes_below(word, 5) | byte_words::bytes_of(word, kEndOfFile);
}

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
  if (byte == kColourCode) return is_digit(next) ? byte : kSuitStandIn;
  return kStandIns[byte];
}

void stand_in_glyphs(unsigned char* bytes, std::size_t size, std::optional<unsigned char> next) {
  auto replace = [&](std::size_t at) {
    const std::optional<unsigned char> after = at + 1 < size ? std::optional<unsigned char>(bytes[at + 1]) : next;
    bytes[at] = glyph_stand_in(bytes[at], after);
  };
  std::size_t at = 0;
#if defined(__GNUC__)
  // Sixteen bytes at a time where the compiler has vectors; where any is one
  // to replace, each lane its stand-in, a colour code's by the lane after it.
  using Bytes16 = unsigned char __attribute__((vector_size(16)));
  for (; size - at > 16; at += 16) {
    Bytes16 lanes, after;
    std::memcpy(&lanes, bytes + at, sizeof lanes);
    const auto hit = (lanes < 5) | (lanes == kEndOfFile);
    std::uint64_t halves[2];
    std::memcpy(halves, &hit, sizeof halves);
    if ((halves[0] | halves[1]) == 0) continue;
    std::memcpy(&after, bytes + at + 1, sizeof after);
    const auto digit_after = static_cast<Bytes16>(after - static_cast<unsigned char>('0')) < 10;
    // Each mask is all ones in the lanes it picks, which take that stand-in.
    const Bytes16 nul = reinterpret_cast<Bytes16>(lanes == 0);
    const Bytes16 face = reinterpret_cast<Bytes16>((lanes == 1) | (lanes == 2));
    const Bytes16 suit = reinterpret_cast<Bytes16>((lanes == 4) | ((lanes == kColourCode) & ~digit_after));
    const Bytes16 arrow = reinterpret_cast<Bytes16>(lanes == kEndOfFile);
    const Bytes16 out = (lanes & ~(nul | face | suit | arrow)) | (nul & kNulStandIn) | (face & kFaceStandIn) |
                        (suit & kSuitStandIn) | (arrow & kArrowStandIn);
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
