#include "caller/line_reader.h"

namespace wrenlow {

namespace {
constexpr unsigned char kBackspace = 0x08;
constexpr unsigned char kEscape = 0x1B;
constexpr unsigned char kDelete = 0x7F;

bool is_printable(unsigned char key) { return (key >= 0x20 && key < kDelete) || key >= 0x80; }
bool is_csi_parameter(unsigned char key) { return key >= 0x30 && key <= 0x3F; }
bool is_csi_intermediate(unsigned char key) { return key >= 0x20 && key <= 0x2F; }
bool is_final(unsigned char key) { return key >= 0x40 && key <= 0x7E; }
}  // namespace

bool LineReader::swallowed_by_escape(unsigned char key) {
  switch (escape_) {
    case Escape::none:
      return false;
    case Escape::started:
      escape_ = key == '[' ? Escape::csi_opened : key == 'O' ? Escape::ss3 : Escape::none;
      return escape_ != Escape::none;  // a lone ESC: the key after it counts
    case Escape::csi_opened:
      if (key == '[') {
        escape_ = Escape::linux_function_key;
        return true;
      }
      [[fallthrough]];
    case Escape::csi:
      escape_ = Escape::csi;
      if (is_csi_parameter(key) || is_csi_intermediate(key)) return true;
      escape_ = Escape::none;
      return is_final(key);
    case Escape::ss3:
    case Escape::linux_function_key:
      escape_ = Escape::none;
      return is_final(key);
  }
  return false;
}

bool LineReader::take(unsigned char key, std::string& echo) {
  // A sequence cut short by another byte ends there, and that byte counts:
  // above all an Enter is never swallowed.
  if (swallowed_by_escape(key)) return false;
  if (key == '\r') return true;
  if (key == kEscape) {
    escape_ = Escape::started;
  } else if (key == kBackspace || key == kDelete) {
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
