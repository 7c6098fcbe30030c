/*
 * Filters each key through escape_, then changes text and echo together so the screen matches the
 * line.
 */
#include "caller/line_reader.h"

namespace wrenlow {

namespace {
constexpr unsigned char kBackspace = 0x08;
constexpr unsigned char kDelete = 0x7F;

bool is_printable(unsigned char key) { return (key >= 0x20 && key < kDelete) || key >= 0x80; }
}  // namespace

bool LineReader::take(unsigned char key, std::string& echo) {
  // Comes first, since the [ and A of an up arrow are printable and would be kept.
  if (escape_.take(key) != EscapeSequence::Step::key) return false;
  if (key == '\r') return true;
  if (key == kBackspace || key == kDelete) {
    // On an empty line pop_back is undefined and the echo would erase the prompt.
    if (!text_.empty()) {
      text_.pop_back();
      echo += "\b \b";
    }
  } else if (is_printable(key) && text_.size() < max_length_) {
    text_.push_back(static_cast<char>(key));
    echo.push_back(static_cast<char>(key));
  }
  return false;
}

}  // namespace wrenlow
