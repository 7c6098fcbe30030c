#pragma once
// The lines gift mail writes to the sysop's WRENLOW.LOG and to WWIV 5's own
// sysop log: one for each gift sent and one for each gift that could not be,
// saying why. Every byte that
// came from outside is shown printable, so a line is always one line.

#include <cstdint>
#include <string>
#include <string_view>

#include "giftmail/chain_file.h"
#include "platform/clock.h"
#include "platform/file_failure.h"

namespace wrenlow {

/// What happened to one gift, without when and who: "sent Flowers to
/// \"SYSOP\" @12, 299 bytes in NET\\PWRN0003.NET", `addressee` being whom
/// and where as the network names them ("\"SYSOP\" @12", "user #2 @12",
/// "\"Joe\" at 21:2/100"), with " on fsxnet" after it when a `network` is
/// named, on a board of several, and `file` the gift's file as the board
/// names it; or "could not send Flowers: <what> <board name> (<host path>):
/// <reason>", the host path and reason left out when empty (and the host
/// path when it is the board name, as for a chain file given by path). An
/// `anonymous` gift is "sent Flowers anonymously to ...": the line still
/// names the real sender, for the sysop alone.
std::string gift_sent_event(std::string_view kind, std::string_view addressee, std::string_view network,
                            std::uint64_t packet_bytes, std::string_view file, bool anonymous = false);
std::string gift_failed_event(std::string_view kind, const FileFailure& failure);
/// "could not start: <what> <board name> (<host path>): <reason>": a visit
/// the door ended at once (a caller record it cannot use); the host path is
/// left out when it is the board name.
std::string visit_refused_event(const FileFailure& failure);
/// The line WRENLOW.LOG gets for `event`: "<when> user #12 (RED DRAGON)
/// <event>"; "user ?" when `caller` is null (the caller record could not be
/// read).
std::string gift_log_line(const LocalTime& moment, const ChainCaller* caller, std::string_view event);

/// The line the board's own sysop log gets for `event`: "Wrenlow: <event>".
std::string board_log_line(std::string_view event);

/// "user #12 (RED DRAGON)", or "user ?" when `caller` is null: who did
/// something, for a board log line that must say so.
std::string caller_named(const ChainCaller* caller);

/// "was refused the set-up: ...": a caller who is not the sysop started the
/// door before the sysop set it up.
std::string set_up_refused_event();

/// "stopped at start-up: <report>": the door would not serve, for `report`.
std::string start_stopped_event(std::string_view report);

/// "stopped on an unexpected error: <what>".
std::string unexpected_error_event(std::string_view what);

/// "YYYY-MM-DD HH:MM:SS".
std::string log_timestamp(const LocalTime& moment);

}  // namespace wrenlow
