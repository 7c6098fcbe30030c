#pragma once
// A terminal over strings: scripted keys in, every byte sent to the caller
// kept for inspection. Behaves as a board relaying through a pipe.

#include <string>
#include <string_view>

#include "platform/terminal.h"

namespace wrenlow {

class MemoryTerminal : public Terminal {
 public:
  explicit MemoryTerminal(std::string keys = {}) : keys_(std::move(keys)) {}

  void add_keys(std::string_view keys) { keys_.append(keys); }
  /// Every byte sent to the caller so far (flushed or not).
  const std::string& output() {
    flush();
    return sent_;
  }
  std::string take_output() {
    flush();
    std::string out;
    out.swap(sent_);
    return out;
  }
  bool keys_left() const { return next_ < keys_.size(); }
  std::size_t send_calls() const { return send_calls_; }

 protected:
  bool read_byte(unsigned char& byte) override {
    if (next_ >= keys_.size()) return false;
    byte = static_cast<unsigned char>(keys_[next_++]);
    return true;
  }
  void send(std::string_view bytes) override {
    sent_.append(bytes);
    ++send_calls_;
  }

 private:
  std::string keys_;
  std::size_t next_ = 0;
  std::string sent_;
  std::size_t send_calls_ = 0;
};

}  // namespace wrenlow
