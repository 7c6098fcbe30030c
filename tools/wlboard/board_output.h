#pragma once
// What a WWIV board does to the door's output on its way to the caller:
// colour codes become ANSI colour, form feeds clear the screen, and code page
// 437 becomes UTF-8 where the caller's terminal wants it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace wrenlow::wlboard {

/// DOS text attributes of colour codes 0 to 9: WWIV's new-user defaults.
/// Low three bits foreground, bit 3 bright, bits 4-6 background, bit 7 blink.
inline constexpr std::array<std::uint8_t, 10> kDefaultColours = {7, 11, 14, 5, 31, 2, 12, 9, 6, 3};

/// The SGR sequence that sets a DOS attribute from a reset state, so no
/// earlier attribute leaks into it (ESC[0;1;36m for bright cyan).
std::string sgr_for_dos_attribute(std::uint8_t attribute);

enum class Charset { Utf8, RawCp437 };

/// Translates the door's output stream chunk by chunk. A colour code split
/// across two chunks is translated whole.
class BoardOutput {
 public:
  explicit BoardOutput(Charset charset) : charset_(charset) {}

  /// The terminal bytes for the next chunk of door output.
  std::string translate(std::string_view chunk);
  /// Bytes held back at the end of the stream (a lone trailing 0x03).
  std::string finish();

 private:
  Charset charset_;
  bool colour_code_open_ = false;  // the last chunk ended with 0x03
};

}  // namespace wrenlow::wlboard
