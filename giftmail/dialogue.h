#pragma once
// The gift-mail dialogue: who sends, to whom, on which node, with what note,
// under which name; then one packet out.

#include <string>
#include <string_view>

#include "giftmail/event_log.h"
#include "config/board_users.h"
#include "giftmail/gift_network.h"
#include "platform/clock.h"
#include "platform/terminal.h"

namespace wrenlow {

/// The board-side facts the dialogue needs besides the networks.
struct GiftMailSetting {
  const Clock& clock;
  std::string board_dir;
  EventLog& log;  // the sysop's WRENLOW.LOG
  /// Host path of the caller's chain file as the door was given it; empty
  /// for CHAIN.TXT in the board directory.
  std::string chain_file{};
  /// The board's own sysop log, which hears of each gift too (WWIV 5); null
  /// where there is none.
  EventLog* board_log = nullptr;
};

/// Runs the whole dialogue for the art file `filename` (an 8.3 name from the
/// catalogue) on the board's `networks`, WRENLOW.CFG's first, to a user on
/// any of them or one of this board's `users`, and returns after the closing
/// pause. A caller record, art file, user list or
/// node list that cannot be read or holds no node is told to the caller and
/// sends nothing; a gift that cannot go out is told, with why where that is
/// known. Every gift sent and every one that could not be goes to the
/// sysop's log.
/// Throws CallerGone when input ends; nothing is sent then.
void network_interface(Terminal& terminal, const GiftMailSetting& setting, const GiftNetworks& networks,
                       const BoardUserFiles& users, std::string_view filename);

}  // namespace wrenlow
