#pragma once
// The text fields at the head of a gift's packet, as WWIV's network software
// reads them: each at most 79 bytes (it reads a field into 80 with its NUL,
// and the rest spills into the next field), the title at most 71 (what the
// mailbox keeps of it). A field cut short loses whole characters only.

#include <cstddef>
#include <string>
#include <string_view>

namespace wrenlow {

inline constexpr std::size_t kMostHeaderField = 79;
inline constexpr std::size_t kMostTitle = 71;

/// `field` cut to at most `most` bytes where it is longer, never inside one
/// character as the reader shows it: a heart code (0x03 and its byte), a
/// 0x04 code and its byte, a 0x0F code and its two, a pipe and the two bytes
/// after it (|NN, |#N and the rest of WWIV's pipe codes), an escape sequence
/// (ESC [ to its final byte, or ESC and one byte), a UTF-8 character.
std::string cut_header_field(std::string_view field, std::size_t most);

}  // namespace wrenlow
