#include "platform/stdio_terminal.h"

#include <cstdlib>

#include "platform/windows/win32.h"

namespace wrenlow {

// ---- Saved console state ----------------------------------------------------
// File-scope so the console-event handler and atexit can restore it.
namespace {

struct SavedConsole {
  bool saved = false;
  DWORD mode = 0;
  UINT code_page = 0;
};
SavedConsole saved_input;
SavedConsole saved_output;

HANDLE standard_input() { return GetStdHandle(STD_INPUT_HANDLE); }
HANDLE standard_output() { return GetStdHandle(STD_OUTPUT_HANDLE); }

// Keys read ahead: a pipe is read in large pieces, not a call per key.
unsigned char keys_ahead[4096];
DWORD keys_have = 0;
DWORD keys_next = 0;

// Code page 437, the art's and the board's, for the run.
constexpr UINT kBoardCodePage = 437;

void restore_console() {
  win32::ctrl_c_as_key(nullptr);
  if (saved_output.saved) {
    SetConsoleMode(standard_output(), saved_output.mode);
    SetConsoleOutputCP(saved_output.code_page);
  }
  if (saved_input.saved) {
    SetConsoleMode(standard_input(), saved_input.mode);
    SetConsoleCP(saved_input.code_page);
  }
}

// The first mode the console takes; older consoles know no VT modes.
void set_mode(HANDLE console, DWORD with_vt, DWORD without_vt) {
  if (!SetConsoleMode(console, with_vt)) SetConsoleMode(console, without_vt);
}

// Every key the caller types is a keystroke of its own, whatever mode the
// console was in.
void apply_door_modes() {
  if (saved_input.saved) {
    DWORD mode = saved_input.mode;
    mode &= ~ENABLE_LINE_INPUT;   // a key is ours the moment it is typed
    mode &= ~ENABLE_ECHO_INPUT;   // the door echoes what it wants seen
    mode &= ~ENABLE_PROCESSED_INPUT;  // Ctrl-C is a key, as on a POSIX terminal; Ctrl-Break still ends
    set_mode(standard_input(), mode | ENABLE_VIRTUAL_TERMINAL_INPUT,  // arrows as terminals send them
             mode & ~ENABLE_VIRTUAL_TERMINAL_INPUT);
    SetConsoleCP(kBoardCodePage);
    win32::ctrl_c_as_key(standard_input());
  }
  if (saved_output.saved) {
    // The door sends its own CR LF, and ANSI where it colours the screen.
    DWORD mode = ENABLE_PROCESSED_OUTPUT | (saved_output.mode & ENABLE_WRAP_AT_EOL_OUTPUT);
    set_mode(standard_output(), mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING | DISABLE_NEWLINE_AUTO_RETURN, mode);
    SetConsoleOutputCP(kBoardCodePage);
  }
}

bool save_console(HANDLE handle, SavedConsole& saved, UINT code_page) {
  DWORD mode = 0;
  if (!GetConsoleMode(handle, &mode)) return false;  // a pipe or a file
  saved = SavedConsole{true, mode, code_page};
  return true;
}

}  // namespace

// ---- StdioTerminal ---------------------------------------------------------

StdioTerminal::StdioTerminal() {
  save_console(standard_input(), saved_input, GetConsoleCP());
  save_console(standard_output(), saved_output, GetConsoleOutputCP());
  if (saved_input.saved || saved_output.saved) {
    std::atexit(restore_console);
    win32::restore_before_ending(restore_console);
    apply_door_modes();
  }
}

StdioTerminal::~StdioTerminal() {
  finish();
  restore_console();
}

bool StdioTerminal::read_byte(unsigned char& byte) {
  // Once nothing reaches the caller, the caller is gone: the visit ends here
  // rather than going on unseen through keys read ahead.
  if (output_broken_) return false;
  if (keys_next == keys_have) {
    keys_next = keys_have = 0;
    DWORD got = 0;
    // A closed or broken pipe, or a console read cut off, is the end of input.
    if (!ReadFile(standard_input(), keys_ahead, sizeof keys_ahead, &got, nullptr) || got == 0) return false;
    keys_have = got;
  }
  byte = keys_ahead[keys_next++];
  return true;
}

void StdioTerminal::send(std::string_view bytes) {
  DWORD failure = 0;
  // ERROR_BROKEN_PIPE or ERROR_NO_DATA: the board has closed its end.
  if (!output_broken_ && !win32::write_all(standard_output(), bytes, failure)) output_broken_ = true;
}

}  // namespace wrenlow
