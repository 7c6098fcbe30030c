#pragma once
// Who a gift goes to and where: the name and destination questions of the
// gift dialogue, on a board served on one network or on several, and the
// question which network when the destination is on more than one.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "config/board_users.h"
#include "giftmail/gift_network.h"
#include "platform/file_failure.h"
#include "platform/terminal.h"

namespace wrenlow {

/// A reason no gift can go out: said on a line of its own, then the pause.
void refuse(Terminal& terminal, std::string_view reason);

struct ChosenDestination {
  const GiftNetwork* network = nullptr;  // the one the gift goes out on
  GiftName name;
  GiftReach reach;
};

/// Asks for the user and the system on `networks` (WRENLOW.CFG's first). On
/// one network, that network's questions. On several, the first network's
/// name question, then one destination question every network reads: the
/// networks that have the destination are the choice, one taken as it is,
/// several offered in a numbered menu; Enter is this board on the first
/// network. Then the chosen network's rules for names apply, the name asked
/// again until it can carry it. A gift for this board must name one of its
/// `users`: "Unknown user." else, and the name asked again. Nullopt when no
/// gift is to be sent: the caller said so, or a node list or this board's
/// user list could confirm nothing. `log_failure` hears of every such file
/// that could not be read, a gift sent or not.
std::optional<ChosenDestination> ask_destination(Terminal& terminal, const GiftNetworks& networks,
                                                 const BoardUserFiles& users, const std::string& board_dir,
                                                 const std::function<void(const FileFailure&)>& log_failure);

}  // namespace wrenlow
