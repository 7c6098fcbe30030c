#pragma once
// The caller on standard input and output. Where these are a terminal, it is
// put into single-key, unechoed mode for the run and restored on every way out:
// destruction, exit(), and each of the ending signals (platform/signal_hold.h).

#include "platform/terminal.h"

namespace wrenlow {

class PosixTerminal : public Terminal {
 public:
  PosixTerminal();
  ~PosixTerminal() override;
  PosixTerminal(const PosixTerminal&) = delete;
  PosixTerminal& operator=(const PosixTerminal&) = delete;

 protected:
  bool read_byte(unsigned char& byte) override;
  void send(std::string_view bytes) override;

 private:
  bool output_broken_ = false;
};

}  // namespace wrenlow
