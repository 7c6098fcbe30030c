#pragma once
// The local screen of a DOS board. Here the only screen is the caller's, so
// clearing the local one does nothing, and it must never reach the caller.

namespace wrenlow {

inline void clrscr() {}
inline void clreol() {}

}  // namespace wrenlow
