#include "platform/signal_hold.h"

#include <csignal>

#include "platform/posix/ending_signals.h"

namespace wrenlow {

namespace {
// The mask from before the outermost hold; the door has one thread.
int holds = 0;
sigset_t mask_before;
}  // namespace

SignalHold::SignalHold() {
  if (holds++ > 0) return;
  sigset_t set;
  sigemptyset(&set);
  for (int signal_number : posix::kEndingSignals) sigaddset(&set, signal_number);
  sigprocmask(SIG_BLOCK, &set, &mask_before);
}

SignalHold::~SignalHold() {
  if (--holds == 0) sigprocmask(SIG_SETMASK, &mask_before, nullptr);
}

}  // namespace wrenlow
