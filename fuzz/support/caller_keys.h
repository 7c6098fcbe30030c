#pragma once
// The caller's keys as the door must take them, for the whole-visit fuzzers
// to walk a visit beside the door and know what each gift must carry.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace wrenlow::fuzz {

/// The caller's keys as the door takes them: CR, CR LF, CR NUL and LF are one
/// Enter (a CR), and a NUL is no key.
class CallerKeys {
 public:
  explicit CallerKeys(std::string_view bytes) : bytes_(bytes) {}

  std::optional<unsigned char> next() {
    while (at_ < bytes_.size()) {
      const auto key = static_cast<unsigned char>(bytes_[at_++]);
      if (key == '\0') continue;
      const bool after_cr = after_cr_;
      after_cr_ = key == '\r';
      if (key != '\n') return key;
      if (!after_cr) return '\r';
    }
    return std::nullopt;
  }

  /// A typed line of at most `most` bytes: printable bytes kept, BS and DEL
  /// take one back, an escape sequence is no text, Enter ends it.
  std::optional<std::string> line(std::size_t most) {
    std::string text;
    // One letter after ESC [ [ is the Linux console's F1 to F5.
    enum { none, started, csi_opened, csi, ss3, linux_function_key } escape = none;
    for (;;) {
      std::optional<unsigned char> key = next();
      if (!key) return std::nullopt;
      const unsigned char c = *key;
      const bool final_byte = c >= 0x40 && c <= 0x7E;
      if (escape == started) {
        escape = c == '[' ? csi_opened : c == 'O' ? ss3 : none;
        if (escape != none) continue;
      } else if (escape == csi_opened && c == '[') {
        escape = linux_function_key;
        continue;
      } else if (escape == csi || escape == csi_opened) {
        escape = csi;
        if (c >= 0x20 && c <= 0x3F) continue;
        escape = none;
        if (final_byte) continue;
      } else if (escape == ss3 || escape == linux_function_key) {
        escape = none;
        if (final_byte) continue;
      }
      if (c == '\r') return text;
      if (c == 0x1B)
        escape = started;
      else if (c == 0x08 || c == 0x7F) {
        if (!text.empty()) text.pop_back();
      } else if ((c >= 0x20 && c < 0x7F) || c >= 0x80) {
        if (text.size() < most) text.push_back(static_cast<char>(c));
      }
    }
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
  bool after_cr_ = false;
};

/// A typed answer without the spaces around it, as the door takes it.
inline std::string_view without_spaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

/// Walks a visit through `keys`: the welcome pause, then the main menu, its
/// preview, help and about screens, until Q or the end of the keys. Each gift
/// key calls `gift` with its digit, which takes the dialogue's keys and is
/// false once they have run out.
void walk_visit(CallerKeys& keys, const std::function<bool(char digit)>& gift);

/// The note and anonymity questions after the destination. Nullopt once the
/// keys have run out.
struct NoteAndName {
  std::string note;  // as typed, or the no-message text
  bool anonymous = false;
};
std::optional<NoteAndName> note_and_name(CallerKeys& keys);

/// A line after the art as a packet carries it: no CR, LF or NUL, colour
/// codes as SGR.
std::string as_sgr(std::string_view line);

/// The note and signature lines of a gift, prefixes included, as a packet
/// carries them.
std::string note_line(std::string_view note);
std::string signature_line(std::string_view signature);

}  // namespace wrenlow::fuzz
