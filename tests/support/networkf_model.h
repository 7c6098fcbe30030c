#pragma once
// What WWIV 5's FTN exporter (networkf) makes of a gift's packet text, as
// far as its handling is known: it reads the To name, the subject, the From
// name and the date line; after the date line it skips every CR and LF; the
// message ends at a NUL; it removes every LF and every 0x8D, so a CR ends
// each line. A line that starts with 0x04 is dropped, but for a digit 1 to 9
// after it, which only loses those two bytes; a 0x02 that starts a line and
// a 0x01 that ends one are stripped. 0x03 and the byte after it (a line's CR
// too) are dropped, or with wwiv_heart_color_codes on become the pipe colour
// |0c, which throws, stopping all FTN export, when c is no digit. With
// allow_any_pipe_codes false it drops every `|` and the two bytes after it;
// with both pipe code switches on it takes `|#c` as colour c and throws when
// c is no digit. Nothing is known of `|#` with only wwiv_pipe_color_codes
// off; the model passes it on. The names get the same byte handling as the
// message, the harsher assumption.

#include <string>
#include <string_view>

#include "config/ftn/ftn_network.h"

namespace wrenlow::testing {

struct FtnExport {
  bool stopped = false;  // networkf threw and left its s32765.net in place
  std::string to, subject, from, date;
  std::string text;  // the message after the date line, each line ended by a CR
};

/// The byte handling of one text: 0x8D removed, then the heart and pipe
/// codes. `stopped` is set when networkf would throw on it.
std::string networkf_bytes(std::string_view text, const FtnPipeCodes& pipe_codes, bool& stopped);

/// The line handling of the message: LF removed, then the 0x04, 0x02 and
/// 0x01 rules of each line.
std::string networkf_lines(std::string_view message);

/// The export of a packet's text (main type 7: To name and subject each
/// ended by a NUL, From and date lines each by CR LF, then the message).
FtnExport networkf_export(std::string_view packet_text, const FtnPipeCodes& pipe_codes);

/// A colour the model's networkf makes of `|#c`: WWIV's 0x03 and the digit.
inline std::string networkf_colour(char digit) { return std::string("\x03") + digit; }

}  // namespace wrenlow::testing
