#pragma once
// What a WWIV board does to the door's output on its way to the caller:
// colour codes become ANSI colour, form feeds clear the screen, and code page
// 437 becomes UTF-8 where the caller's terminal wants it.

#include <string>
#include <string_view>

#include "caller/colour_ansi.h"

namespace wrenlow::wlboard {

enum class Charset { Utf8, RawCp437 };

/// Translates the door's output stream chunk by chunk. A colour code split
/// across two chunks is translated whole.
class BoardOutput {
 public:
  explicit BoardOutput(Charset charset) : charset_(charset) {}

  /// The terminal bytes for the next chunk of door output.
  std::string translate(std::string_view chunk);
  /// The end of the stream: bytes held back (a lone trailing 0x03), then the
  /// colour reset, so the terminal is left in its own colours.
  std::string finish();

 private:
  std::string to_charset(std::string ansi) const;

  Charset charset_;
  ColourToAnsi colour_;
};

}  // namespace wrenlow::wlboard
