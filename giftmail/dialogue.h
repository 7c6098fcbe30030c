#pragma once
// The gift-mail dialogue: who sends, to whom, on which node, with what note,
// under which name; then one packet out.

#include <string_view>

#include "config/board_users.h"
#include "giftmail/gift_network.h"
#include "giftmail/packet.h"
#include "platform/terminal.h"

namespace wrenlow {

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
