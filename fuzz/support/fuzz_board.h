#pragma once
// What the fuzz targets share: a scratch board directory reused from input to
// input, and a way to stop on a broken promise so libFuzzer keeps the input.

#include <string>

namespace wrenlow::fuzz {

/// An empty directory of this process's own (on tmpfs where there is one),
/// emptied again on every call.
const std::string& fresh_board_dir();

/// Report `what` and abort, so the input is kept as a finding.
[[noreturn]] void fail(const char* what);

inline void require(bool holds, const char* what) {
  if (!holds) fail(what);
}

}  // namespace wrenlow::fuzz

#include <cstddef>
#include <cstdint>
#include <span>

namespace wrenlow::fuzz {

/// A text field decoded from `record` (shorter than a whole record when the
/// file was short) holds no NUL, fits its width, and is exactly the bytes at
/// its offset: it never reaches past the field or past the file.
void require_text_field(std::span<const std::uint8_t> record, std::size_t offset,
                        std::size_t width, const std::string& text, const char* what);

}  // namespace wrenlow::fuzz
