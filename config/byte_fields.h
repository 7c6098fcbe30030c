#pragma once
// Little-endian integers and fixed-width NUL-ended text fields inside record
// bytes. Every on-disk record is read and written through these, never by
// laying a struct over the bytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace wrenlow {

inline std::uint16_t get_u16(std::span<const unsigned char> bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

inline std::uint32_t get_u32(std::span<const unsigned char> bytes, std::size_t offset) {
  return static_cast<std::uint32_t>(bytes[offset]) |
         (static_cast<std::uint32_t>(bytes[offset + 1]) << 8) |
         (static_cast<std::uint32_t>(bytes[offset + 2]) << 16) |
         (static_cast<std::uint32_t>(bytes[offset + 3]) << 24);
}

inline void put_u16(std::span<unsigned char> bytes, std::size_t offset, std::uint16_t value) {
  bytes[offset] = static_cast<unsigned char>(value & 0xFF);
  bytes[offset + 1] = static_cast<unsigned char>(value >> 8);
}

inline void put_u32(std::span<unsigned char> bytes, std::size_t offset, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i)
    bytes[offset + i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
}

/// The text of a field of `width` bytes at `offset`: up to its first NUL, or
/// the whole width when it holds none. Never reads past the field.
inline std::string get_text(std::span<const unsigned char> bytes, std::size_t offset,
                            std::size_t width) {
  std::string text;
  for (std::size_t i = 0; i < width && bytes[offset + i] != 0; ++i)
    text.push_back(static_cast<char>(bytes[offset + i]));
  return text;
}

/// Write `text` into a field of `width` bytes, cut to width - 1 so a NUL
/// always ends it, with every byte after the NUL zero.
inline void put_text(std::span<unsigned char> bytes, std::size_t offset, std::size_t width,
                     std::string_view text) {
  std::size_t length = text.size() < width ? text.size() : width - 1;
  for (std::size_t i = 0; i < width; ++i)
    bytes[offset + i] = i < length ? static_cast<unsigned char>(text[i]) : 0;
}

}  // namespace wrenlow
