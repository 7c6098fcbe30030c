/*
 * One half strips an ANSI editor's trailer from the end of a file, working backwards over a
 * string_view, and hands what is left to testing::art_as_shown. The other half builds such files,
 * with a comment count that may disagree with the comments written.
 */
#include "fuzz/support/art_model.h"

#include <algorithm>

#include "tests/support/editor_art.h"
#include "tests/support/reader_art_model.h"

namespace wrenlow::fuzz {

namespace {
constexpr char kCtrlZ = 0x1A;
constexpr std::size_t kRecord = 128;
constexpr std::size_t kLinesAt = 104;
constexpr std::size_t kLine = 64;
constexpr std::size_t kLookedAt = 20 * 1024;
}  // namespace

std::string art_as_sent(std::string_view file) {
  std::string_view art = file;
  // Only the file's last 20 KiB are looked at: no trailer byte before them.
  const std::size_t first_looked_at = file.size() > kLookedAt ? file.size() - kLookedAt : 0;
  auto without_ctrl_z = [&] {
    while (art.size() > first_looked_at && art.back() == kCtrlZ) art.remove_suffix(1);
  };
  auto record_last = [&] {
    return art.size() >= first_looked_at + kRecord && art.substr(art.size() - kRecord).starts_with("SAUCE00");
  };
  // The record is looked for first because its own last bytes may be 0x1A, and stripping those
  // would shift it off its 128-byte place.
  if (!record_last()) without_ctrl_z();
  if (record_last()) {
    const std::size_t lines = static_cast<unsigned char>(art[art.size() - kRecord + kLinesAt]);
    art.remove_suffix(kRecord);
    // With 2 lines the block is 5 + 2 * 64 = 133 bytes.
    const std::size_t block = 5 + lines * kLine;
    if (lines > 0 && art.size() >= first_looked_at + block && art.substr(art.size() - block).starts_with("COMNT"))
      art.remove_suffix(block);
    without_ctrl_z();
  }
  return testing::art_as_shown(art);
}

std::string with_sauce(std::string_view art, int comment_lines, unsigned char said_lines, std::size_t padding) {
  std::string file = std::string(art) + kCtrlZ;
  if (comment_lines > 0) file += testing::sauce_comments(comment_lines);
  file += testing::sauce_record(said_lines);
  return file.append(padding, kCtrlZ);
}

}  // namespace wrenlow::fuzz
