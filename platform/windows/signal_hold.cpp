#include "platform/signal_hold.h"

#include <atomic>

#include "platform/windows/win32.h"

namespace wrenlow {

// ---- The ending events -----------------------------------------------------
// Windows calls the handler on a thread of its own. It waits for the last
// hold to be released, puts the console back and ends the process, as an
// ending signal does on POSIX.
namespace {

CRITICAL_SECTION holds;  // entered by every SignalHold, and by the handler
INIT_ONCE set_up = INIT_ONCE_STATIC_INIT;
std::atomic<void (*)()> restore{nullptr};

// The exit status Windows itself gives a process ended by Ctrl-C.
constexpr UINT kEndedByEvent = 0xC000013AU;

std::atomic<HANDLE> ctrl_c_input{nullptr};

/// Ctrl-C as a key press, the byte 0x03, at the end of `console_input`.
void put_ctrl_c_key(HANDLE console_input) {
  INPUT_RECORD press{};
  press.EventType = KEY_EVENT;
  press.Event.KeyEvent.bKeyDown = TRUE;
  press.Event.KeyEvent.wRepeatCount = 1;
  press.Event.KeyEvent.wVirtualKeyCode = 'C';
  press.Event.KeyEvent.wVirtualScanCode = static_cast<WORD>(MapVirtualKeyW('C', MAPVK_VK_TO_VSC));
  press.Event.KeyEvent.uChar.UnicodeChar = 0x03;
  press.Event.KeyEvent.dwControlKeyState = LEFT_CTRL_PRESSED;
  DWORD written = 0;
  WriteConsoleInputW(console_input, &press, 1, &written);
}

BOOL WINAPI on_console_event(DWORD event) {
  // A log-off may be another user's; it is no reason to end.
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT &&
      event != CTRL_SHUTDOWN_EVENT)
    return FALSE;
  if (HANDLE input = ctrl_c_input.load(); event == CTRL_C_EVENT && input) {
    put_ctrl_c_key(input);
    return TRUE;
  }
  EnterCriticalSection(&holds);
  if (void (*restore_now)() = restore.load()) restore_now();
  TerminateProcess(GetCurrentProcess(), kEndedByEvent);
  return TRUE;
}

BOOL CALLBACK set_up_events(PINIT_ONCE, PVOID, PVOID*) {
  InitializeCriticalSection(&holds);
  SetConsoleCtrlHandler(on_console_event, TRUE);
  return TRUE;
}

void ensure_set_up() { InitOnceExecuteOnce(&set_up, set_up_events, nullptr, nullptr); }

}  // namespace

void win32::restore_before_ending(void (*restore_console)()) {
  ensure_set_up();
  restore.store(restore_console);
}

void win32::ctrl_c_as_key(HANDLE console_input) {
  ensure_set_up();
  ctrl_c_input.store(console_input);
}

// ---- SignalHold ------------------------------------------------------------
// A critical section may be entered again by its owner, so holds nest.

SignalHold::SignalHold() {
  ensure_set_up();
  EnterCriticalSection(&holds);
}

SignalHold::~SignalHold() { LeaveCriticalSection(&holds); }

}  // namespace wrenlow
