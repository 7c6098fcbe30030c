#pragma once
// Code page 437, the DOS character set the door's art is drawn in.

#include <cstdint>
#include <optional>
#include <string>

namespace wrenlow::wlboard {

/// The Unicode code point a CP437 byte shows as. Bytes below 0x20 and DEL stay
/// themselves: ESC, CR, LF, BS and FF mean something to the terminal.
char32_t cp437_code_point(unsigned char byte);

/// The CP437 byte of the character `code_point` from 0x80 up, when the code
/// page has it.
std::optional<unsigned char> cp437_byte_for(char32_t code_point);

/// Append the UTF-8 encoding of `byte`'s CP437 character.
void append_cp437_as_utf8(unsigned char byte, std::string& out);

}  // namespace wrenlow::wlboard
