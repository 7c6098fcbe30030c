/*
 * Adapts art to WWIV's message reader, one chunk at a time. reader_opening judges from the start
 * of the art whether an opening must go in front; reader_art then rewrites lone line feeds, lone
 * carriage returns and colour codes, jumping between them with next_candidate. No state is kept
 * between calls: the caller passes the bytes on either side of a chunk, so a pair split across two
 * chunks is still recognised.
 */
#include "giftmail/wwiv_reader_text.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "giftmail/byte_words.h"
#include "giftmail/glyph_stand_ins.h"
#include "caller/colour_ansi.h"

namespace wrenlow {

namespace {

constexpr char kColourCode = '\x03';
constexpr char kEscape = '\x1B';

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Of eight bytes as a word, those that are 0x03, LF or CR.
constexpr std::uint64_t flagged(std::uint64_t word) {
  using byte_words::bytes_of;
  return bytes_of(word, 0x03) | bytes_of(word, '\n') | bytes_of(word, '\r');
}

/// Where the first byte at or after `at` that may change is, or the end.
std::size_t next_candidate(std::string_view chunk, std::size_t at) {
#if defined(__GNUC__)
  if constexpr (std::endian::native == std::endian::little) {
    // Sixteen bytes at a time where the compiler has vectors.
    using Bytes16 = unsigned char __attribute__((vector_size(16)));
    // `at` must not exceed the chunk's size, or the unsigned subtraction wraps; reader_art goes at
    // most one past a byte inside it.
    for (; chunk.size() - at >= 16; at += 16) {
      Bytes16 lanes;
      std::memcpy(&lanes, chunk.data() + at, sizeof lanes);
      const auto hit = (lanes == kColourCode) | (lanes == '\n') | (lanes == '\r');
      std::uint64_t halves[2];
      std::memcpy(halves, &hit, sizeof halves);
      // A matching lane is all ones, so a first hit in byte 3 has 24 zero bits below it, and 24 /
      // 8 gives 3.
      if (halves[0] != 0) return at + static_cast<std::size_t>(std::countr_zero(halves[0])) / 8;
      if (halves[1] != 0) return at + 8 + static_cast<std::size_t>(std::countr_zero(halves[1])) / 8;
    }
  }
#endif
  if constexpr (std::endian::native == std::endian::little) {
    for (; chunk.size() - at >= 8; at += 8) {
      std::uint64_t word;
      std::memcpy(&word, chunk.data() + at, sizeof word);
      if (const std::uint64_t hits = flagged(word); hits != 0)
        return at + static_cast<std::size_t>(std::countr_zero(hits)) / 8;
    }
  }
  for (; at < chunk.size(); ++at) {
    const char c = chunk[at];
    if (c == kColourCode || c == '\n' || c == '\r') return at;
  }
  return at;
}

}  // namespace

std::string_view reader_opening(std::string_view art_start, bool whole) {
  constexpr std::size_t kColumns = 80;
  if (art_start.empty()) return {};
  if (art_start[0] == '\r' || art_start[0] == '\n') return kReaderOpening;
  std::size_t column = 0;
  for (std::size_t at = 0; at < art_start.size(); ++at) {
    const char c = art_start[at];
    if (c == kEscape || c == kColourCode) return {};
    if (c == '\r') {
      // A CR that ends a partial chunk decides nothing, since its LF may follow in the next one.
      if (at + 1 < art_start.size() ? art_start[at + 1] != '\n' : whole) return {};  // a cursor move
      column = 0;
    } else if (c == '\n') {
      column = 0;
    } else if (c == '|' || c == '\x0F' || ++column == kColumns) {
      return kReaderOpening;
    }
  }
  // With no deciding byte in a partial chunk, the unseen rest might need the opening, so it is
  // given.
  return whole ? std::string_view() : kReaderOpening;
}

bool reader_art(std::string_view chunk, std::optional<char> before, std::optional<char> next, std::string& out) {
  bool changed = false;
  std::size_t copied = 0;  // bytes of `chunk` dealt with in `out`
  auto change = [&](std::size_t at, std::size_t length, std::string_view with) {
    if (!changed) out.reserve(out.size() + chunk.size() + 64);
    changed = true;
    // The unchanged stretch since the last change goes out first, so changes must come in rising
    // order.
    out.append(chunk.substr(copied, at - copied));
    out.append(with);
    copied = at + length;
  };
  std::size_t at = 0;
  // The digit of a colour code whose 0x03 ended the chunk before.
  if (before == kColourCode && !chunk.empty() && is_digit(chunk[0])) {
    // The call before saw this digit as its `next` and wrote the colour sequence already, so the
    // digit is dropped here.
    change(0, 1, {});
    at = 1;
  }
  for (at = next_candidate(chunk, at); at < chunk.size(); at = next_candidate(chunk, at + 1)) {
    const std::optional<char> prior = at > 0 ? std::optional<char>(chunk[at - 1]) : before;
    const std::optional<char> after = at + 1 < chunk.size() ? std::optional<char>(chunk[at + 1]) : next;
    switch (chunk[at]) {
      case '\n':
        if (prior != '\r') change(at, 1, "\r\n");
        break;
      case '\r':
        if (after != '\n') change(at, 1, kCursorToLineStart);
        break;
      default:  // 0x03: glyph_stand_ins() left only colour codes
        if (after && is_digit(*after)) {
          // When the digit lies in the next chunk only the 0x03 is replaced here.
          change(at, at + 1 < chunk.size() ? 2 : 1,
                 sgr_for_dos_attribute(kDefaultColours[static_cast<std::size_t>(*after - '0')]));
          if (at + 1 < chunk.size()) ++at;
        } else {
          change(at, 1, std::string_view(reinterpret_cast<const char*>(&kSuitStandIn), 1));
        }
        break;
    }
  }
  // With nothing changed `out` stays untouched, and the caller uses `chunk` itself.
  if (changed) out.append(chunk.substr(copied));
  return changed;
}

}  // namespace wrenlow
