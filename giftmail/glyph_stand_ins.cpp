#include "giftmail/glyph_stand_ins.h"

#include <cstdint>
#include <cstring>

namespace wrenlow {

namespace {

constexpr unsigned char kColourCode = 0x03;
constexpr unsigned char kEndOfFile = 0x1A;

bool is_digit(std::optional<unsigned char> byte) { return byte && *byte >= '0' && *byte <= '9'; }

// Eight bytes at a time: whether any is below 0x05 or is 0x1A. The test for
// "below n" is exact for the word as a whole, whatever byte it flags.
constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
bool word_may_hold_one(std::uint64_t word) {
  const std::uint64_t below_five = (word - kOnes * 5) & ~word & kHighs;
  const std::uint64_t eof = word ^ (kOnes * kEndOfFile);
  const std::uint64_t is_eof = (eof - kOnes) & ~eof & kHighs;
  return (below_five | is_eof) != 0;
}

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
  std::size_t at = 0;
  while (at < size) {
    if (size - at >= 8) {
      std::uint64_t word;
      std::memcpy(&word, bytes + at, sizeof word);
      if (!word_may_hold_one(word)) {
        at += 8;
        continue;
      }
    }
    const std::size_t stop = size - at >= 8 ? at + 8 : size;
    for (; at < stop; ++at) {
      const std::optional<unsigned char> after = at + 1 < size ? std::optional<unsigned char>(bytes[at + 1]) : next;
      bytes[at] = glyph_stand_in(bytes[at], after);
    }
  }
}

std::string with_glyph_stand_ins(std::string_view text) {
  std::string out(text);
  stand_in_glyphs(reinterpret_cast<unsigned char*>(out.data()), out.size(), std::nullopt);
  return out;
}

}  // namespace wrenlow
