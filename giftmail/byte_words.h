#pragma once
// Eight bytes at a time, as a little-endian word: which of them are below a
// value, or are one value, each answered in its byte's high bit, exactly and
// with no carry between bytes. The art's scans look for the few bytes they
// must change this way, a word in place of eight compares.

#include <cstdint>

namespace wrenlow::byte_words {

inline constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
inline constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
inline constexpr std::uint64_t kLows = 0x7F7F7F7F7F7F7F7FULL;

/// The high bit of each byte of `word` below `n` (1 to 128).
constexpr std::uint64_t bytes_below(std::uint64_t word, unsigned n) {
  return ~(((word & kLows) + kOnes * (0x80 - n)) | word) & kHighs;
}

/// The high bit of each byte of `word` that is `value`.
constexpr std::uint64_t bytes_of(std::uint64_t word, unsigned char value) {
  return bytes_below(word ^ (kOnes * value), 1);
}

static_assert(bytes_of(0x0A00'0A41'0000'0A0AULL, '\n') == 0x8000'8000'0000'8080ULL);
static_assert(bytes_below(0x0405'0300'FF7F'8001ULL, 5) == 0x8000'8080'0000'0080ULL);

}  // namespace wrenlow::byte_words
