// Wrenlow: a gift-mail door for WWIV boards. Started by the board in its main
// directory, with the caller on standard input and output.

#include <csignal>

#include "door/visit.h"
#include "platform/clock.h"
#include "platform/posix_terminal.h"

int main() {
  using namespace wrenlow;
  // A full disk or a file-size limit must show as a failed write we can undo.
  std::signal(SIGXFSZ, SIG_IGN);
  PosixTerminal terminal;
  SystemClock clock;
  return run_visit(terminal, ".", clock);
}
