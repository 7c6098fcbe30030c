#include "caller/escape_sequence.h"

namespace wrenlow {

namespace {
constexpr unsigned char kEscape = 0x1B;

bool is_csi_parameter(unsigned char byte) { return byte >= 0x30 && byte <= 0x3F; }
bool is_csi_intermediate(unsigned char byte) { return byte >= 0x20 && byte <= 0x2F; }
bool is_final(unsigned char byte) { return byte >= 0x40 && byte <= 0x7E; }
}  // namespace

EscapeSequence::Step EscapeSequence::take(unsigned char byte) {
  const State was = state_;
  state_ = State::none;
  switch (was) {
    case State::none:
      break;
    case State::started:
      if (byte == '[') state_ = State::csi_opened;
      // SS3 takes parameters as CSI does: Shift+F1 comes as ESC O 2 P, or
      // ESC O 1 ; 2 P, from some terminals.
      if (byte == 'O') state_ = State::parameters;
      if (state_ != State::none) return Step::inside;
      break;  // a lone ESC: the byte after it counts
    case State::csi_opened:
      if (byte == '[') {
        state_ = State::linux_function_key;
        return Step::inside;
      }
      [[fallthrough]];
    case State::parameters:
      if (is_csi_parameter(byte) || is_csi_intermediate(byte)) {
        state_ = State::parameters;
        return Step::inside;
      }
      if (is_final(byte)) return Step::sequence_end;
      break;
    case State::linux_function_key:
      if (is_final(byte)) return Step::sequence_end;
      break;
  }
  if (byte == kEscape) {
    state_ = State::started;
    return Step::inside;
  }
  return Step::key;
}

}  // namespace wrenlow
