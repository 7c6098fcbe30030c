/*
 * Gives a fuzz process one scratch directory, made on the first call and emptied on every call,
 * and ends the process when a check does not hold. Directory setup and the text field check both
 * report through fail. Its abort skips atexit handlers, so a failing run leaves its scratch
 * directory on disk.
 */
#include "fuzz/support/fuzz_board.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace wrenlow::fuzz {

const std::string& fresh_board_dir() {
  static const std::string dir = [] {
    std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string pattern = base + "/wrenlow-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) fail("cannot make the scratch directory");
    // Leave no scratch behind when the run ends.
    static std::string to_remove = pattern;
    // Registered after to_remove is built, so it runs before that string is destroyed.
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(to_remove, ignored);
    });
    return pattern;
  }();
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ignored))
    std::filesystem::remove_all(entry.path(), ignored);
  return dir;
}

void fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

}  // namespace wrenlow::fuzz

namespace wrenlow::fuzz {

void require_text_field(std::span<const std::uint8_t> record, std::size_t offset,
                        std::size_t width, const std::string& text, const char* what) {
  require(text.size() <= width, what);
  for (std::size_t i = 0; i < text.size(); ++i) {
    require(offset + i < record.size(), what);
    require(text[i] != '\0' && static_cast<std::uint8_t>(text[i]) == record[offset + i], what);
  }
  // The text stops at a NUL, at the field's end or at the file's end, nowhere else.
  std::size_t next = offset + text.size();
  // With width 8, offset 10 and text ABC, byte 13 must be 0 unless the record is only 13 bytes
  // long.
  require(text.size() == width || next >= record.size() || record[next] == 0, what);
}

}  // namespace wrenlow::fuzz
