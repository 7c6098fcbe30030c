#pragma once
// The art as a packet must carry it for WWIV's software to show it as the
// caller previewed it. Both WWIV 5's network software and its FTN exporter
// skip every CR and LF after the date line, so art that begins with empty
// lines gets an invisible opening. After the first ESC of a message WWIV 5's
// reader writes every byte as it is, colour codes too, and it drops every
// LF and ends a line at every CR; so the art's colour codes go as the SGR
// sequences the caller stream makes of them, a line ended by LF alone gets
// its CR, and a CR that ends no line moves the cursor back instead.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace wrenlow {

/// An SGR reset: it shows nothing, and the reader writes every byte after it
/// as it is.
inline constexpr std::string_view kReaderOpening = "\x1B[0m";

/// A CR that ends no line, as the reader must get it: back to the line's
/// first column.
inline constexpr std::string_view kCursorToLineStart = "\x1B[255D";

/// kReaderOpening, or nothing when WWIV 5's reader shows the art as it is
/// without one. `art_start` is the art's first bytes as sent
/// (glyph_stand_ins.h), all of it when `whole`. It needs none when it is
/// empty, or when it begins with no line end and the reader meets its first
/// ESC (or the end, or what reader_art() makes an ESC) before any `|` or
/// 0x0F, which it would take for a code there, and before any line of 80
/// columns, which it would put an empty line before. Art that `art_start`
/// cannot tell of gets one.
std::string_view reader_opening(std::string_view art_start, bool whole);

/// `chunk` of the art as sent (glyph_stand_ins.h) as the reader must get it,
/// appended to `out`; `before` and `next` are the bytes around it in the art.
/// False, with nothing appended, when it goes as it is.
bool reader_art(std::string_view chunk, std::optional<char> before, std::optional<char> next, std::string& out);

}  // namespace wrenlow
