#pragma once
// The caller stream and the caller's keys. Every screen talks to the caller
// through a Terminal; the POSIX one drives the real descriptors, the memory one
// lets tests script keys and read back every byte sent.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>


namespace wrenlow {

/// Thrown by every read once the caller's input has ended for good: the caller
/// is gone, and the visit must end without writing anything more to any file.
class CallerGone : public std::runtime_error {
 public:
  CallerGone() : std::runtime_error("caller input ended") {}
};

/// A typed line as the text it stands for: a NUL typed into it ends it, as it
/// ends a C string, so it can never reach a NUL-separated record.
inline std::string until_nul(std::string line) {
  if (std::size_t nul = line.find('\0'); nul != std::string::npos) line.resize(nul);
  return line;
}

/// What the caller stream is turned into on its way out, a piece at a time,
/// where the board hands it on as the door writes it.
class StreamTranslation {
 public:
  virtual ~StreamTranslation() = default;
  /// Appends what `piece` becomes to `out`; a piece may end inside a code.
  virtual void translate(std::string_view piece, std::string& out) = 0;
  /// What the stream ends with: anything held back, and what sets the
  /// caller's terminal back.
  virtual std::string finish() = 0;
};

class Terminal {
 public:
  virtual ~Terminal() = default;

  /// Queue bytes for the caller. Each LF goes out as CR LF; nothing else is
  /// translated, unless a translation is set. Errors on the way to the
  /// caller are ignored.
  void write(std::string_view bytes);
  void write_byte(unsigned char byte) { write(std::string_view(reinterpret_cast<const char*>(&byte), 1)); }

  /// Every write goes through `translation` before its line ends are
  /// written; none where the board translates the stream itself. Set once,
  /// before the first write.
  void set_translation(std::unique_ptr<StreamTranslation> translation) { translation_ = std::move(translation); }

  /// Send everything queued so far.
  void flush();
  /// The stream ends: send what is queued and what the translation ends with.
  void finish();

  /// One keystroke byte, no echo. Flushes first so the caller sees the prompt.
  /// Enter comes as CR whichever way the caller's client sends it (CR, CR LF,
  /// CR NUL or LF alone), and a NUL is never a keystroke. Throws CallerGone at
  /// the end of input.
  unsigned char getch();

 protected:
  /// Next input byte; false once input has ended.
  virtual bool read_byte(unsigned char& byte) = 0;
  /// Hand bytes to the caller; failures are the implementation's to swallow.
  virtual void send(std::string_view bytes) = 0;

 private:
  void write_line_ends(std::string_view bytes);

  std::string pending_;  // the first pending_used_ bytes are queued
  std::size_t pending_used_ = 0;
  std::unique_ptr<StreamTranslation> translation_;
  std::string translated_piece_;  // one piece of a write, translated
  // The last keystroke was a CR: an LF right after it is the same Enter.
  bool after_cr_ = false;
};

}  // namespace wrenlow
