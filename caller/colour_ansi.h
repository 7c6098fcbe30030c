#pragma once
// WWIV colour codes as ANSI: what a board does to the caller stream on its way
// to the caller. The door does it itself where the board does not (WWIV 5),
// and wlboard does it when it plays the board.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/terminal.h"

namespace wrenlow {

/// DOS text attributes of colour codes 0 to 9: WWIV's new-user defaults.
/// Low three bits foreground, bit 3 bright, bits 4-6 background, bit 7 blink.
inline constexpr std::array<std::uint8_t, 10> kDefaultColours = {7, 11, 14, 5, 31, 2, 12, 9, 6, 3};

/// The SGR sequence that sets a DOS attribute from a reset state, so no
/// earlier attribute leaks into it (ESC[0;1;36m for bright cyan).
std::string sgr_for_dos_attribute(std::uint8_t attribute);

/// Ends a caller stream sent as ANSI: the terminal gets its own colours back
/// instead of keeping the last screen's.
inline constexpr std::string_view kSgrReset = "\x1b[0m";

/// Translates a stream chunk by chunk: each colour code (0x03 and a digit)
/// becomes its SGR sequence and a form feed clears the screen and homes the
/// cursor; every other byte passes unchanged. A code split across two chunks
/// is translated whole.
class ColourToAnsi {
 public:
  /// What colour codes become: their SGR sequences, or nothing at all for a
  /// terminal without ANSI (form feeds then stay form feeds).
  enum class Colours { ansi, left_out };
  explicit ColourToAnsi(Colours colours = Colours::ansi) : colours_(colours) {}

  /// Appends the translation of `chunk` to `out`.
  void translate(std::string_view chunk, std::string& out);
  /// Bytes held back at the end of the stream (a lone trailing 0x03).
  std::string finish();
  Colours colours() const { return colours_; }

 private:
  Colours colours_;
  bool colour_code_open_ = false;  // the last chunk ended with 0x03
};

/// What the board does with the caller stream, and so what colour codes
/// become on their way out.
enum class CallerStream {
  colour_codes,  // the board turns them into colour (WWIV 4.2x): as they are
  ansi,          // handed on untranslated: colour codes and form feeds as ANSI
  plain,         // handed on untranslated to a caller without ANSI: colour codes
                 // left out, form feeds as they are
};

/// `terminal` writes the caller stream as the board's `stream` needs it:
/// with colour as ANSI, the stream ends with the colour reset; a terminal
/// without ANSI has no colour to reset, and gets no escape. Set once,
/// before the first write.
void set_caller_stream(Terminal& terminal, CallerStream stream);

}  // namespace wrenlow
