#pragma once
// Bytes that some reader on a gift's way acts on instead of showing their
// glyph: WWIV's readers hide 0x01, 0x02 and 0x04 (and what follows them),
// end a message at 0x1A, and take 0x03 as the start of a colour code; a NUL
// ends the text a board stores. The preview and every packet show each such
// byte as one printable glyph of code page 437 that is like it, so what the
// caller previews is what every recipient reads.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace wrenlow {

inline constexpr unsigned char kNulStandIn = ' ';
inline constexpr unsigned char kFaceStandIn = 0xE9;     // Θ for ☺ (0x01) and ☻ (0x02)
inline constexpr unsigned char kSuitStandIn = 0xFE;     // ■ for ♥ (0x03) and ♦ (0x04)
inline constexpr unsigned char kArrowStandIn = '>';     // for → (0x1A)

/// The stand-in for `byte` when `next` follows it (none at the text's end),
/// or `byte` itself. A 0x03 before a digit is a colour code, not a glyph,
/// and stays.
unsigned char glyph_stand_in(unsigned char byte, std::optional<unsigned char> next);

/// Every byte of `bytes[0, size)` replaced by its stand-in, in place; `next`
/// is the byte after them. Runs at the speed of a word-wide scan where there
/// is nothing to replace.
void stand_in_glyphs(unsigned char* bytes, std::size_t size, std::optional<unsigned char> next);

/// `text` with its stand-ins: a name, a note or a signature line.
std::string with_glyph_stand_ins(std::string_view text);

}  // namespace wrenlow
