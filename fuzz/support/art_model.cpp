#include "fuzz/support/art_model.h"

#include <algorithm>

namespace wrenlow::fuzz {

namespace {
constexpr char kCtrlZ = 0x1A;
constexpr std::size_t kRecord = 128;
constexpr std::size_t kLinesAt = 104;
constexpr std::size_t kLine = 64;
}  // namespace

std::string art_as_sent(std::string_view file) {
  if (!kArtTrailerLeftOut) return std::string(file);
  std::string_view art = file;
  auto without_ctrl_z = [&art] {
    while (!art.empty() && art.back() == kCtrlZ) art.remove_suffix(1);
  };
  auto record_last = [&art] { return art.size() >= kRecord && art.substr(art.size() - kRecord).starts_with("SAUCE00"); };
  if (!record_last()) without_ctrl_z();
  if (record_last()) {
    const std::size_t lines = static_cast<unsigned char>(art[art.size() - kRecord + kLinesAt]);
    art.remove_suffix(kRecord);
    const std::size_t block = 5 + lines * kLine;
    if (lines > 0 && art.size() >= block && art.substr(art.size() - block).starts_with("COMNT"))
      art.remove_suffix(block);
    without_ctrl_z();
  }
  std::string sent(art);
  std::replace(sent.begin(), sent.end(), '\0', ' ');
  return sent;
}

std::string with_sauce(std::string_view art, std::size_t comment_lines, unsigned char said_lines,
                       std::size_t padding) {
  std::string file(art);
  file.push_back(kCtrlZ);
  if (comment_lines > 0) {
    file += "COMNT";
    for (std::size_t line = 0; line < comment_lines; ++line)
      file += ("Drawn for a gift, line " + std::to_string(line + 1) + std::string(kLine, ' ')).substr(0, kLine);
  }
  // SAUCE00, title, author, group, date, then sizes and types, mostly NULs.
  std::string record = "SAUCE00";
  record += std::string("A gift").append(35 - 6, ' ');
  record += std::string("Wrenlow").append(20 - 7, ' ');
  record += std::string(20, ' ');
  record += "20261225";
  record += std::string(4, '\0');                                  // file size
  record += std::string("\x01\x01\x50\x00\x19\x00", 6);            // character, ANSi, 80 by 25
  record += std::string(4, '\0');
  record.push_back(static_cast<char>(said_lines));
  record += std::string("\x01", 1);                                // flags
  record += std::string("IBM VGA").append(22 - 7, '\0');
  file += record;
  file.append(padding, kCtrlZ);
  return file;
}

}  // namespace wrenlow::fuzz
