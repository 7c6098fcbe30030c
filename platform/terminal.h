#pragma once
// The caller stream and the caller's keys. Every screen talks to the caller
// through a Terminal; the POSIX one drives the real descriptors, the memory one
// lets tests script keys and read back every byte sent.

#include <cstddef>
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

class Terminal {
 public:
  virtual ~Terminal() = default;

  /// Queue bytes for the caller. Each LF goes out as CR LF; nothing else is
  /// translated. Errors on the way to the caller are ignored.
  void write(std::string_view bytes);
  void write_byte(unsigned char byte) { write(std::string_view(reinterpret_cast<const char*>(&byte), 1)); }

  /// Send everything queued so far.
  void flush();

  /// One keystroke byte, no echo. Flushes first so the caller sees the prompt.
  /// Throws CallerGone at the end of input.
  unsigned char getch();

  /// One whole line with the line input's own echo and editing; the line end
  /// is not stored, and the text ends at a NUL typed into it. At most
  /// max_length bytes are kept and the rest of the line is discarded. CR, LF
  /// and CR LF each end one line. Throws CallerGone.
  std::string read_line(std::size_t max_length);

  /// Which bytes end a line read with our own echo.
  enum class LineEnds { cr_only, cr_or_lf };
  /// Keys into a line of at most max_length bytes: each byte kept is echoed,
  /// BS erases the last one ("\b \b"), bytes past the limit are dropped
  /// unechoed, and the ending byte is neither stored nor echoed. With
  /// cr_or_lf an LF right after the ending CR belongs to it. Throws CallerGone.
  std::string read_echoed_line(std::size_t max_length, LineEnds ends);

 protected:
  /// Next input byte; false once input has ended.
  virtual bool read_byte(unsigned char& byte) = 0;
  /// Hand bytes to the caller; failures are the implementation's to swallow.
  virtual void send(std::string_view bytes) = 0;
  /// How a line read through the system's own line input ended.
  enum class SystemLine { unavailable, ended_by_cr, ended_by_lf, input_ended };
  /// Where a real line discipline exists (a terminal), read one line through
  /// it into `line`; `unavailable` where there is none, and we edit ourselves.
  virtual SystemLine read_line_by_system(std::string& line) {
    (void)line;
    return SystemLine::unavailable;
  }

 private:
  std::string pending_;  // the first pending_used_ bytes are queued
  std::size_t pending_used_ = 0;
  // A CR ended the last line read; an LF that follows at once belongs to it.
  bool swallow_lf_ = false;
};

}  // namespace wrenlow
