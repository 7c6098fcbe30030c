#include "config/wwiv5_document.h"

#include <cstdint>

namespace wrenlow {

using nlohmann::json;

namespace {

// ---- The board's bytes, whatever their code page ----------------------------
// WWIV 5 reads its JSON without looking at the encoding, so a board upgraded
// from 4.2x may hold code page 437 bytes that are not UTF-8. Each byte from
// 0x80 up is carried through the parser as one private code point of its own
// (U+10FF80 to U+10FFFF) and turned back into that byte in every text read,
// so CP437 and UTF-8 alike come out byte for byte, and an escape such as
// \u00e9 still means what JSON says.

constexpr std::uint32_t kRawByteBase = 0x10FF00;
constexpr std::size_t kRawByteLength = 4;  // UTF-8 bytes of one such code point

void append_raw_byte(std::string& out, unsigned char byte) {
  const std::uint32_t point = kRawByteBase | byte;
  out.push_back(static_cast<char>(0xF0 | (point >> 18)));
  out.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
  out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
  out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
}

std::string bytes_as_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80)
      out.push_back(c);
    else
      append_raw_byte(out, byte);
  }
  return out;
}

/// The parser counts bytes of the carried text from 1; this is the same
/// place counted in the file's own bytes.
std::size_t file_byte(std::string_view bytes, std::size_t carried_byte) {
  std::size_t carried = 0;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    carried += static_cast<unsigned char>(bytes[at]) < 0x80 ? 1 : kRawByteLength;
    if (carried_byte <= carried) return at + 1;
  }
  return bytes.size() + (carried_byte - carried);
}

// ---- The document ------------------------------------------------------------

/// Where and why a text stops being JSON the parser can hold.
class FailureSpot : public json::json_sax_t {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(json::number_integer_t) override { return true; }
  bool number_unsigned(json::number_unsigned_t) override { return true; }
  bool number_float(json::number_float_t, const json::string_t&) override { return true; }
  bool string(json::string_t&) override { return true; }
  bool binary(json::binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(json::string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& failure) override {
    byte = position;
    too_large = dynamic_cast<const json::out_of_range*>(&failure) != nullptr;
    return false;
  }

  std::size_t byte = 0;
  bool too_large = false;  // a number beyond what a double holds
};

}  // namespace

std::optional<json> parse_wwiv5_document(std::string_view bytes, std::string_view file, std::string& error) {
  const std::string text = bytes_as_utf8(bytes);
  try {
    json document = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (document.is_object()) return document;
    if (!document.is_discarded()) {
      error = std::string(file) + " does not hold a JSON object";
      return std::nullopt;
    }
    FailureSpot spot;
    json::sax_parse(text, &spot);
    error = std::string(file) + " is not valid JSON (" + (spot.too_large ? "a number too large, " : "") +
            "at byte " + std::to_string(file_byte(bytes, spot.byte)) + ")";
  } catch (const json::exception&) {
    error = std::string(file) + " is not valid JSON";
  }
  return std::nullopt;
}

std::string wwiv5_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    auto lead = static_cast<unsigned char>(text[at]);
    if (lead == 0xF4 && at + kRawByteLength <= text.size()) {
      auto b1 = static_cast<unsigned char>(text[at + 1]);
      auto b2 = static_cast<unsigned char>(text[at + 2]);
      auto b3 = static_cast<unsigned char>(text[at + 3]);
      std::uint32_t point = ((lead & 0x07u) << 18) | ((b1 & 0x3Fu) << 12) | ((b2 & 0x3Fu) << 6) | (b3 & 0x3Fu);
      if ((point & ~0xFFu) == kRawByteBase && point >= (kRawByteBase | 0x80)) {
        out.push_back(static_cast<char>(point & 0xFF));
        at += kRawByteLength;
        continue;
      }
    }
    out.push_back(text[at++]);
  }
  return out;
}

}  // namespace wrenlow
