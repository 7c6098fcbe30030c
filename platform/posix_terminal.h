#pragma once
// The caller on standard input and output. Where these are a terminal, it is
// put into single-key, unechoed mode for the run and restored on every way out:
// destruction, exit(), and SIGINT, SIGTERM, SIGHUP.

#include <csignal>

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
  bool read_line_by_system(std::string& line, bool& ended) override;

 private:
  bool output_broken_ = false;
};

/// Holds SIGINT, SIGTERM, SIGHUP and SIGQUIT back while alive, so a file
/// update in progress is finished before the process ends; a held signal acts
/// when the signal mask the door had before comes back.
class SignalHold {
 public:
  SignalHold();
  ~SignalHold();
  SignalHold(const SignalHold&) = delete;
  SignalHold& operator=(const SignalHold&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace wrenlow
