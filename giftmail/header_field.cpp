#include "giftmail/header_field.h"

namespace wrenlow {

namespace {

constexpr char kHeart = '\x03';
constexpr char kHidden = '\x04';
constexpr char kColourPair = '\x0F';
constexpr char kPipe = '|';
constexpr char kEscape = '\x1B';

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

/// How many bytes of a well-formed UTF-8 character begin at `at`; 1 where
/// the bytes there are none, as CP437 text's are not.
std::size_t utf8_length(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
  if (length == 1 || at + length > text.size()) return 1;
  for (std::size_t i = 1; i < length; ++i)
    if (!is_continuation(static_cast<unsigned char>(text[at + i]))) return 1;
  return length;
}

/// ESC [, its parameter and intermediate bytes and its final byte; or ESC
/// and the byte after it.
std::size_t escape_length(std::string_view text, std::size_t at) {
  if (at + 1 >= text.size() || text[at + 1] != '[') return 2;
  std::size_t end = at + 2;
  while (end < text.size() && text[end] >= 0x20 && text[end] <= 0x3F) ++end;
  return end - at + 1;
}

/// The bytes from `at` that the reader shows, or takes, as one.
std::size_t character_length(std::string_view text, std::size_t at) {
  switch (text[at]) {
    case kHeart:
    case kHidden:
      return 2;
    case kColourPair:
    case kPipe:
      return 3;
    case kEscape:
      return escape_length(text, at);
    default:
      return utf8_length(text, at);
  }
}

}  // namespace

std::string cut_header_field(std::string_view field, std::size_t most) {
  if (field.size() <= most) return std::string(field);
  std::size_t kept = 0;
  while (kept < field.size()) {
    const std::size_t next = kept + character_length(field, kept);
    if (next > most) break;
    kept = next;
  }
  return std::string(field.substr(0, kept));
}

}  // namespace wrenlow
