#pragma once
// The art as the preview must show it and a packet must carry it, written
// out from the rules rather than from the door's code: the bytes WWIV's
// readers act on as look-alike glyphs, and what WWIV's reader and its
// network software need after the date line.

#include <cstddef>
#include <string>
#include <string_view>

namespace wrenlow::testing {

/// `art` (the art file without its SAUCE trailer) as the preview shows it:
/// NUL as a space, 0x01 and 0x02 as 0xE9, 0x04 and a 0x03 before no digit
/// as 0xFE, 0x1A as '>'.
std::string art_as_shown(std::string_view art);

/// The same as a packet carries it after the date line: each colour code as
/// the SGR sequence of WWIV's default colour, an LF without a CR before it as
/// CR LF, a CR without an LF after it as ESC [ 255 D; and in front, ESC [ 0 m
/// unless the art is empty, or begins with no line end and, before its first
/// ESC or colour code or lone CR, holds no `|`, no 0x0F and no line of 80
/// columns (within its first `window` bytes, beyond which it gets one).
std::string art_as_carried(std::string_view art, std::size_t window = 64 * 1024);

/// art_as_carried() without the reset in front, for a network that opens
/// every text after the date line with one (FTN).
std::string art_lines_as_carried(std::string_view art);

}  // namespace wrenlow::testing
