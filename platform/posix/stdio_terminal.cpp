#include "platform/stdio_terminal.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>

#include "platform/files.h"
#include "platform/posix/descriptors.h"
#include "platform/posix/ending_signals.h"

namespace wrenlow {

// ---- Saved terminal state -------------------------------------------------
// File-scope so the signal handler and atexit can restore it.
namespace {

struct SavedMode {
  bool saved = false;
  termios mode{};
};
SavedMode saved_input;
SavedMode saved_output;
unsigned char erase_char = 0;
bool erase_char_set = false;

void restore_terminal() {
  // Output first: when both are one device, the input's copy is the original.
  if (saved_output.saved) tcsetattr(STDOUT_FILENO, TCSAFLUSH, &saved_output.mode);
  if (saved_input.saved) tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_input.mode);
}

void restore_and_die(int signal_number) {
  restore_terminal();
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

// Every byte the caller types is a keystroke of its own, whatever its value,
// and whatever mode the board left the terminal in. Mode switches drain output
// but keep keys typed ahead.
void apply_door_modes() {
  if (saved_input.saved) {
    termios mode = saved_input.mode;
    mode.c_lflag &= ~ICANON;  // a key is ours the moment it is typed
    mode.c_lflag &= ~ECHO;    // the door echoes what it wants seen
    mode.c_lflag &= ~ISIG;    // ^C, ^\ and ^Z are keys, not signals
    mode.c_lflag &= ~IEXTEN;  // ^V and ^O are keys too
    mode.c_iflag &= ~ICRNL;   // Enter must arrive as CR, as a board sends it
    mode.c_iflag &= ~(INLCR | IGNCR);  // CR and LF arrive as typed
    mode.c_iflag &= ~IXON;    // ^S and ^Q are keys, not flow control
    mode.c_iflag &= ~(ISTRIP | INPCK | PARMRK);  // all eight bits of every byte, as sent
    mode.c_cflag &= ~(CSIZE | PARENB);
    mode.c_cflag |= CS8;      // code page 437 needs the eighth bit
    mode.c_cc[VMIN] = 1;      // each read waits for one key, however long
    mode.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSADRAIN, &mode);
  }
  if (saved_output.saved) {
    termios mode{};
    tcgetattr(STDOUT_FILENO, &mode);
    mode.c_oflag &= ~OPOST;  // the door sends its own CR LF; nothing may be added
    mode.c_cflag &= ~(CSIZE | PARENB);
    mode.c_cflag |= CS8;
    tcsetattr(STDOUT_FILENO, TCSADRAIN, &mode);
  }
}

}  // namespace

// ---- StdioTerminal -------------------------------------------------------

StdioTerminal::StdioTerminal() {
  // A caller who hangs up must not kill us mid-write; the next read sees the end.
  std::signal(SIGPIPE, SIG_IGN);

  if (isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved_input.mode) == 0) {
    saved_input.saved = true;
    cc_t erase = saved_input.mode.c_cc[VERASE];
    if (erase != _POSIX_VDISABLE) {
      erase_char = erase;
      erase_char_set = true;
    }
  }
  if (isatty(STDOUT_FILENO) && tcgetattr(STDOUT_FILENO, &saved_output.mode) == 0)
    saved_output.saved = true;

  if (saved_input.saved || saved_output.saved) {
    std::atexit(restore_terminal);
    struct sigaction action{};
    action.sa_handler = restore_and_die;
    sigemptyset(&action.sa_mask);
    for (int signal_number : posix::kEndingSignals) sigaction(signal_number, &action, nullptr);
    apply_door_modes();
  }
}

StdioTerminal::~StdioTerminal() {
  finish();
  // A board may stop relaying the moment the door has ended (WWIV 5 does), so
  // the last screen needs a moment on its way. Through a pipe it is already
  // with the board.
  if (saved_output.saved && !output_broken_) {
    tcdrain(STDOUT_FILENO);
    timespec moment{0, 250'000'000};
    while (nanosleep(&moment, &moment) != 0 && errno == EINTR) {
    }
  }
  restore_terminal();
}

bool StdioTerminal::read_byte(unsigned char& byte) {
  // Once nothing reaches the caller, the caller is gone: the visit ends here
  // rather than going on unseen through keys still in the pipe.
  if (output_broken_) return false;
  for (;;) {
    ssize_t got = ::read(STDIN_FILENO, &byte, 1);
    if (got == 1) break;
    if (got < 0 && errno == EINTR) continue;
    // A board may hand over its socket non-blocking: wait, that is no hang-up.
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && posix::wait_until_ready(STDIN_FILENO, POLLIN))
      continue;
    return false;
  }
  if (erase_char_set && saved_input.saved && byte == erase_char) byte = '\b';
  return true;
}

void StdioTerminal::send(std::string_view bytes) {
  // Once the caller is gone nothing more is sent; the next read finds out.
  if (!output_broken_ && !posix::write_all(STDOUT_FILENO, bytes)) output_broken_ = true;
}

}  // namespace wrenlow
