#pragma once
// What the Windows half shares between its files: names for the wide API,
// Win32 errors in the words the POSIX half uses, and the end of the process
// at a console event.

#include <windows.h>

#include <span>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace wrenlow::win32 {

/// A path or text from the board's files for the wide API: UTF-8 when it is
/// valid UTF-8 (config.json), else the system's ANSI code page, as the
/// narrow API would take it.
std::wstring wide(std::string_view text);

/// A name from the wide API as UTF-8, which wide() takes back unchanged.
std::string narrow(std::wstring_view text);

/// `error` (a GetLastError value) as a FileError, worded as on Linux where
/// Linux has the same failure, so a sysop's log reads the same on both.
FileError file_error(DWORD error);

/// Every byte to `handle`, going on after short writes; false, with the
/// system's `error`, when a write fails or takes nothing.
bool write_all(HANDLE handle, std::span<const unsigned char> bytes, DWORD& error);
bool write_all(HANDLE handle, std::string_view bytes, DWORD& error);

/// Registers `restore` to run before the process ends at a console event;
/// a later call replaces it.
void restore_before_ending(void (*restore)());

/// While `console_input` is set (nullptr ends it), a Ctrl-C event is no end
/// but the key Ctrl-C put into that console input, as a POSIX terminal
/// without signal keys gives it: a console that raises the event for a
/// typed Ctrl-C all the same (Wine's on a terminal) still hands the key on.
void ctrl_c_as_key(HANDLE console_input);

}  // namespace wrenlow::win32
