#pragma once
// Gifts a door never finished: the temporary files it leaves in a network
// directory when it is killed, or its board goes down, while writing one.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/served_network.h"
#include "platform/clock.h"
#include "giftmail/event_log.h"

namespace wrenlow {

/// Removes from the directory of each of `networks` (the board's, in
/// `board_dir`) every gift's temporary file that no door is writing any
/// more, never one that a door on another line is still writing; each one
/// removed, or found and not removable, is a line in `log`, timed `now`.
void remove_leftover_gifts(const std::vector<ServedNetwork>& networks, const std::string& board_dir,
                           const LocalTime& now, EventLog& log);

/// The log's words for a leftover removed, `bytes` long, or one that could
/// not be, and why: "removed NET\\wrenlow-a1b2c3.tmp, 13 bytes of a gift a
/// door left unfinished", "could not remove NET\\wrenlow-a1b2c3.tmp, a gift a
/// door left unfinished: Permission denied"; `file` as the board names it.
std::string leftover_removed_event(std::string_view file, std::uint64_t bytes);
std::string leftover_kept_event(std::string_view file, std::string_view reason);

}  // namespace wrenlow
