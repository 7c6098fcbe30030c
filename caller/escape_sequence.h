#pragma once
// The escape sequences real terminals send for the keys that have no byte of
// their own: arrows, Home, Insert, Delete, PgUp, PgDn, the function keys.

namespace wrenlow {

/// Follows keystroke bytes, as getch gives them, through escape sequences:
/// ESC [ or ESC O (CSI, SS3), each with parameter and intermediate bytes and
/// a final byte, and the Linux console's F1 to F5, ESC [ [ and one letter. A sequence is cut short by any byte that cannot go on with it;
/// that byte is a key of its own, so an Enter is never lost in one. A lone
/// ESC (the Escape key) is therefore no key: whatever comes after it counts.
class EscapeSequence {
 public:
  enum class Step {
    key,           // no part of a sequence: the byte is a key in its own right
    inside,        // the byte belongs to a sequence that goes on
    sequence_end,  // the byte ended a whole sequence: one key, with no byte of its own
  };

  Step take(unsigned char byte);

 private:
  enum class State { none, started, csi_opened, parameters, linux_function_key };
  State state_ = State::none;
};

}  // namespace wrenlow
