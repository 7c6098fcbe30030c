#pragma once
// The caller on standard input and output, untranslated. Where these are a
// terminal (POSIX) or a console (Windows), it is put into single-key,
// unechoed mode for the run and restored on every way out: destruction,
// exit(), and each of the ending signals or console events
// (platform/signal_hold.h). Through pipes, as a board runs the door, a pipe
// that breaks or closes is the caller gone.

#include "platform/terminal.h"

namespace wrenlow {

class StdioTerminal : public Terminal {
 public:
  StdioTerminal();
  ~StdioTerminal() override;
  StdioTerminal(const StdioTerminal&) = delete;
  StdioTerminal& operator=(const StdioTerminal&) = delete;

 protected:
  bool read_byte(unsigned char& byte) override;
  void send(std::string_view bytes) override;

 private:
  bool output_broken_ = false;
};

}  // namespace wrenlow
