#include "fuzz/support/fuzz_board.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace wrenlow::fuzz {

namespace {

std::string& scratch_dir() {
  static std::string dir;
  return dir;
}

void remove_scratch() {
  if (scratch_dir().empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(scratch_dir(), ignored);
}

constexpr std::string_view kScratchPrefix = "wrenlow-fuzz-";

/// Scratch directories of runs that ended without their own clean-up (a
/// crash, a timeout, a kill): named for a process that no longer lives.
void remove_abandoned_scratch(const std::string& base) {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(base, ignored)) {
    std::string name = entry.path().filename().string();
    if (!name.starts_with(kScratchPrefix)) continue;
    std::string rest = name.substr(kScratchPrefix.size());
    std::size_t dash = rest.find('-');
    if (dash == std::string::npos || dash == 0) continue;
    char* end = nullptr;
    long pid = std::strtol(rest.c_str(), &end, 10);
    if (end != rest.c_str() + dash || pid <= 0) continue;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) std::filesystem::remove_all(entry.path(), ignored);
  }
}

}  // namespace

const std::string& fresh_board_dir() {
  static const std::string dir = [] {
    std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    remove_abandoned_scratch(base);
    std::string pattern = base + "/" + std::string(kScratchPrefix) + std::to_string(::getpid()) + "-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) fail("cannot make the scratch directory");
    scratch_dir() = pattern;
    // Leave no scratch behind when the run ends, or when a check stops it.
    std::atexit(remove_scratch);
    return pattern;
  }();
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ignored))
    std::filesystem::remove_all(entry.path(), ignored);
  return dir;
}

void fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  remove_scratch();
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
