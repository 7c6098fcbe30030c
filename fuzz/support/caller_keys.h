#pragma once
// The caller's keys as the door must take them, for the whole-visit fuzzers
// to walk a visit beside the door and know what each gift must carry.

#include <cstddef>
#include <cstdint>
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

  /// The key at a single-key prompt (a menu, a yes/no question): the next
  /// byte outside an escape sequence.
  std::optional<unsigned char> key() {
    Escape escape;
    for (;;) {
      std::optional<unsigned char> byte = next();
      if (!byte || escape.step(*byte) == Escape::key) return byte;
    }
  }

  /// The key that ends a pause: a byte, or a whole escape sequence. False
  /// once the keys have run out.
  bool pause() {
    Escape escape;
    for (;;) {
      std::optional<unsigned char> byte = next();
      if (!byte) return false;
      if (escape.step(*byte) != Escape::inside) return true;
    }
  }

  /// Every byte of `bytes` that a typed line could echo, in order: the
  /// printable ones outside escape sequences, so that what a caller typed in
  /// pieces, an arrow key between them, shows whole here.
  static std::string echoable(std::string_view bytes) {
    CallerKeys keys(bytes);
    Escape escape;
    std::string text;
    while (std::optional<unsigned char> key = keys.next())
      if (escape.step(*key) == Escape::key && ((*key >= 0x20 && *key < 0x7F) || *key >= 0x80))
        text.push_back(static_cast<char>(*key));
    return text;
  }

  /// A typed line of at most `most` bytes: printable bytes kept, BS and DEL
  /// take one back, an escape sequence is no text, Enter ends it.
  std::optional<std::string> line(std::size_t most) {
    std::string text;
    Escape escape;
    for (;;) {
      std::optional<unsigned char> key = next();
      if (!key) return std::nullopt;
      const unsigned char c = *key;
      if (escape.step(c) != Escape::key) continue;
      if (c == '\r') return text;
      if (c == 0x08 || c == 0x7F) {
        if (!text.empty()) text.pop_back();
      } else if ((c >= 0x20 && c < 0x7F) || c >= 0x80) {
        if (text.size() < most) text.push_back(static_cast<char>(c));
      }
    }
  }

 private:
  /// Where an escape sequence has got to: a byte that cannot go on with one
  /// ends it and is a key of its own; ESC O takes parameters as ESC [ does
  /// (Shift+F1 as ESC O 2 P); one letter after ESC [ [ is the Linux
  /// console's F1 to F5.
  struct Escape {
    enum Step { key, inside, ended };
    enum { none, started, csi_opened, csi, ss3, linux_function_key } state = none;
    Step step(unsigned char c) {
      const bool final_byte = c >= 0x40 && c <= 0x7E;
      const auto was = state;
      state = none;
      if (was == started && (c == '[' || c == 'O')) {
        state = c == '[' ? csi_opened : ss3;
        return inside;
      }
      if (was == csi_opened && c == '[') {
        state = linux_function_key;
        return inside;
      }
      if (was == csi_opened || was == csi || was == ss3) {
        if (c >= 0x20 && c <= 0x3F) {
          state = csi;
          return inside;
        }
        if (final_byte) return ended;
      }
      if (was == linux_function_key && final_byte) return ended;
      if (c == 0x1B) {
        state = started;
        return inside;
      }
      return key;
    }
  };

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

/// 1 to 65535 in digits alone, as a user number or a node is typed.
inline std::optional<std::uint16_t> number_typed(std::string_view text) {
  if (text.empty()) return std::nullopt;
  unsigned value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
    if (value > 65535) return std::nullopt;
  }
  if (value == 0) return std::nullopt;
  return static_cast<std::uint16_t>(value);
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
