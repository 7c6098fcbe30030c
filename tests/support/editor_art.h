#pragma once
// What ANSI editors write after a picture: a Ctrl-Z, an optional comment
// block ("COMNT" and lines of 64 bytes) and a 128-byte SAUCE record.

#include <string>
#include <string_view>

namespace wrenlow::testing {

inline std::string padded_field(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

/// A SAUCE record: "SAUCE00", title 35, author 20, group 20, date 8, file
/// size 4, data type, file type, four 2-byte infos, the comment count (offset
/// 104), flags and a 22-byte font name padded with NULs; `last` is its final
/// byte.
inline std::string sauce_record(unsigned char comments, char last = '\0') {
  using namespace std::string_literals;
  std::string record = "SAUCE00" + padded_field("Flowers for Tansy", 35) + padded_field("Wren", 20) +
                       padded_field("Wrenlow", 20) + "20261225" + "\x10\x02\x00\x00"s + "\x01\x01"s +
                       "\x50\x00\x14\x00\x00\x00\x00\x00"s;
  record.push_back(static_cast<char>(comments));
  record.push_back('\x01');
  std::string font = "IBM VGA";
  font.resize(22, '\0');
  record += font;
  record.back() = last;
  return record;
}

/// "COMNT" and `lines` lines of 64 bytes.
inline std::string sauce_comments(int lines) {
  std::string block = "COMNT";
  for (int i = 0; i < lines; ++i) block += padded_field("comment line " + std::to_string(i + 1), 64);
  return block;
}

/// `art` as an editor saves it: Ctrl-Z, two comment lines and the record.
inline std::string as_saved_by_an_editor(const std::string& art) {
  return art + "\x1A" + sauce_comments(2) + sauce_record(2);
}

}  // namespace wrenlow::testing
